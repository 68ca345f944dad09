// The job section ("Zakázka"): panels gathered from the form with a name and a quantity, the
// profile they are cut from, and the job's cut list and plan as gate-bars --job prints them.
// The job is kept in the browser as the very JSON file gate-bars --job reads, and can be
// downloaded and uploaded as that file.

const storageKey = 'branky-job';
const fieldKeys = ['width', 'endHeight', 'rise', 'thickness', 'allowance'];  // the form's read order
const shapeNames = {
  arc: 'Oblouk', 'inverted-arc': 'obr. Oblouk', roof: 'Střecha', 'inverted-roof': 'obr. Střecha',
  'circular-arc': 'Kruhový oblouk', 'inverted-circular-arc': 'obr. Kruhový oblouk',
};
const newJob = () => ({ profiles: { '20x20': { stockLength: '6000', kerf: '3' } }, panels: [] });

/// form: { calc, numberFields, spin, chosenShape(), setShape(index), separator(), showMessage(text),
///         workshop: { jobPanelOptions(shape), fillFromJobPanel(panel) } }
export function startJobSection(form) {
  const $ = (id) => document.getElementById(id);
  const { calc } = form;
  let job = load();
  let editing = -1;  // the panel being edited, or -1 when a new one is added

  function load() {
    try {
      const stored = JSON.parse(localStorage.getItem(storageKey));
      if (stored && typeof stored.profiles === 'object' && Array.isArray(stored.panels)) return stored;
    } catch { /* a damaged copy: start afresh */ }
    return newJob();
  }
  function save() {
    localStorage.setItem(storageKey, JSON.stringify(job));
  }

  // ---- The profiles: one chosen to edit, and for the panels added next ---------------------------

  let chosen = Object.keys(job.profiles)[0];
  const profileName = () => chosen;
  const profileInputs = {
    stockLength: $('JobStock'), kerf: $('JobKerf'), massPerMetre: $('JobMass'), pricePerMetre: $('JobPrice'),
  };
  function showProfile() {
    if (!(chosen in job.profiles)) [chosen] = Object.keys(job.profiles);
    const choice = $('JobProfileChoice');
    choice.replaceChildren(...Object.keys(job.profiles).map((name) => new Option(name, name)));
    choice.value = chosen;
    const profile = job.profiles[chosen];
    $('JobProfileName').value = chosen;
    for (const [key, input] of Object.entries(profileInputs)) input.value = key in profile ? String(profile[key]) : '';
    $('JobLeftovers').value = (profile.leftovers || []).map(String).join(' ');
  }
  function readProfile() {
    const oldName = chosen;
    const wanted = $('JobProfileName').value.trim();
    const name = wanted && (wanted === oldName || !(wanted in job.profiles)) ? wanted : oldName;
    const profile = {};
    for (const [key, input] of Object.entries(profileInputs)) {
      if (input.value.trim() !== '') profile[key] = input.value.trim();
    }
    const leftovers = $('JobLeftovers').value.split(/[\s;]+/).filter((t) => t !== '');
    if (leftovers.length) profile.leftovers = leftovers;
    // The profiles keep their order; a renamed one keeps its place and its panels.
    job.profiles = Object.fromEntries(Object.entries(job.profiles).map(([key, value]) => (key === oldName ? [name, profile] : [key, value])));
    for (const panel of job.panels) if (panel.profile === oldName) panel.profile = name;
    chosen = name;
    save();
    showProfile();
    showPanels();
  }
  for (const input of [$('JobProfileName'), ...Object.values(profileInputs), $('JobLeftovers')]) {
    input.addEventListener('change', readProfile);
  }
  $('JobProfileChoice').addEventListener('change', () => {
    chosen = $('JobProfileChoice').value;
    showProfile();
  });
  $('JobProfileAdd').addEventListener('click', () => {
    let n = Object.keys(job.profiles).length + 1;
    while (`profil ${n}` in job.profiles) n += 1;
    chosen = `profil ${n}`;
    job.profiles[chosen] = { stockLength: '6000', kerf: '3' };
    save();
    showProfile();
    $('JobProfileName').focus();
  });
  $('JobProfileRemove').addEventListener('click', () => {
    if (Object.keys(job.profiles).length === 1 || job.panels.some((panel) => (panel.profile ?? chosen) === chosen)) {
      form.showMessage('Profil lze odebrat, jen když jej žádné pole nepoužívá a zakázka má i jiný profil.');
      return;
    }
    delete job.profiles[chosen];
    save();
    showProfile();
  });

  // ---- The panels ---------------------------------------------------------------------------------

  function showPanels() {
    const body = $('JobPanels').tBodies[0];
    body.replaceChildren();
    job.panels.forEach((panel, index) => {
      const row = body.insertRow();
      const cells = [panel.name ?? `panel ${index + 1}`, String(panel.quantity ?? 1), panel.profile ?? Object.keys(job.profiles)[0],
        shapeNames[panel.shape ?? 'arc'] ?? panel.shape,
        `${panel.width} × ${panel.endHeight}`, String(panel.rise),
        panel.maxGap === undefined ? String(panel.gaps ?? '10') : `mezera ≤ ${panel.maxGap} mm`];
      for (const text of cells) row.insertCell().textContent = text;
      const actions = row.insertCell();
      for (const [label, act] of [['Upravit', edit], ['Odebrat', remove]]) {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = label;
        button.setAttribute('aria-label', `${label}: ${cells[0]}`);
        button.addEventListener('click', () => act(index));
        actions.append(button);
      }
    });
    $('JobEmpty').hidden = job.panels.length > 0;
    $('JobPlan').disabled = job.panels.length === 0;
  }

  function panelFromForm() {
    const quantity = Number($('JobQuantity').value.trim());
    if (!Number.isInteger(quantity) || quantity < 1 || quantity > 1000) {
      form.showMessage('Počet kusů musí být celé číslo od 1 do 1000.');
      return null;
    }
    const shape = form.chosenShape();
    const options = form.workshop.jobPanelOptions(shape);  // max gap, rail height
    if (!options) return null;
    const panel = {
      name: $('JobName').value.trim() || `pole ${job.panels.length + 1}`,
      quantity,
      profile: profileName(),
      shape: calc.shapeKeyword(shape),
    };
    form.numberFields.forEach((field, i) => { panel[fieldKeys[i]] = field.value; });
    if (options.maxGap === undefined) panel.gaps = calc.spinLeave(form.spin.value);
    return { ...panel, ...options };
  }

  function add() {
    const panel = panelFromForm();
    if (!panel) return;
    if (editing >= 0) job.panels[editing] = panel;
    else job.panels.push(panel);
    endEditing();
    save();
    showPanels();
  }
  function edit(index) {
    const panel = job.panels[index];
    form.numberFields.forEach((field, i) => { field.value = String(panel[fieldKeys[i]] ?? ''); });
    const shape = Object.keys(shapeNames).indexOf(panel.shape ?? 'arc');
    if (shape >= 0) form.setShape(shape);
    form.spin.value = calc.spinLeave(String(panel.gaps ?? '10'));
    form.workshop.fillFromJobPanel(panel);
    $('JobName').value = panel.name ?? '';
    $('JobQuantity').value = String(panel.quantity ?? 1);
    if (panel.profile in job.profiles) {
      chosen = panel.profile;
      showProfile();
    }
    editing = index;
    $('JobAdd').textContent = 'Uložit pole';
    form.numberFields[0].focus();
  }
  function endEditing() {
    editing = -1;
    $('JobAdd').textContent = 'Přidat do zakázky';
    $('JobName').value = '';
    $('JobQuantity').value = '1';
  }
  function remove(index) {
    job.panels.splice(index, 1);
    if (editing === index) endEditing();
    else if (editing > index) editing -= 1;
    save();
    showPanels();
  }
  $('JobAdd').addEventListener('click', add);

  // ---- The plan, the job sheet, the file -----------------------------------------------------------

  function plan() {
    const answer = calc.planJob(JSON.stringify(job), form.separator());
    if (answer.error !== undefined) {
      $('JobResult').textContent = '';
      form.showMessage(answer.error);
      return false;
    }
    $('JobResult').textContent = answer.text;
    $('JobPrint').hidden = false;
    return true;
  }
  $('JobPlan').addEventListener('click', plan);
  $('JobPrint').addEventListener('click', () => {
    if (!plan()) return;
    document.body.classList.add('print-job');
    window.print();
  });
  window.addEventListener('afterprint', () => document.body.classList.remove('print-job'));

  $('JobDownload').addEventListener('click', () => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([`${JSON.stringify(job, null, 2)}\n`], { type: 'application/json' }));
    link.download = 'zakazka.json';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  });
  $('JobUpload').addEventListener('change', async () => {
    const file = $('JobUpload').files[0];
    if (!file) return;
    const text = await file.text();
    $('JobUpload').value = '';
    // The planner reads the file as gate-bars does: a refused file names its fault.
    const answer = calc.planJob(text, form.separator());
    if (answer.error !== undefined) {
      form.showMessage(`${file.name}: ${answer.error}`);
      return;
    }
    job = JSON.parse(text);
    [chosen] = Object.keys(job.profiles);
    endEditing();
    save();
    showProfile();
    showPanels();
    $('JobResult').textContent = answer.text;
    $('JobPrint').hidden = false;
  });
  $('JobClear').addEventListener('click', () => {
    job = newJob();
    [chosen] = Object.keys(job.profiles);
    endEditing();
    save();
    showProfile();
    showPanels();
    $('JobResult').textContent = '';
    $('JobPrint').hidden = true;
  });

  showProfile();
  showPanels();
  $('Job').hidden = false;
}
