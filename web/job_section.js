// The job section ("Zakázka"): panels gathered from the form with a name and a quantity, the
// profile they are cut from, and the job's cut list and plan as gate-bars --job prints them.
// The job is kept in the browser as the very JSON file gate-bars --job reads, read back by the
// module's job reader, and can be downloaded and uploaded as that file. The plan is worked out
// in a worker (plan_worker.js), so that the page answers and can cancel while the planner works.
// The job reader, the planner and the whole gate are a module of their own (branky_job.wasm),
// fetched only once this section or the gate section is used, or a kept job is to be read.
import { download } from './download.js';
import { shapeName, shapeIndex } from './shapes.js';
import { units, inInches, inchStyle } from './units.js';

import { t } from './page_texts.js';

const storageKey = 'branky-job';
const damagedKey = 'branky-job-damaged';  // a kept job the reader refused, until a new one replaces it
const fieldKeys = ['width', 'endHeight', 'rise', 'thickness', 'allowance'];  // the form's read order
const fieldNames = ['page.field.width', 'page.field.endHeight', 'page.field.rise', 'page.field.thickness', 'page.field.allowance'];
// A new profile: 6 m bars and a 3 mm saw, or in an inch shop 20' bars and a 1/8" saw (3.175 mm,
// kept as the text the job file's reader takes to the millimetres nearest 1/8").
const newProfile = () => (inInches() ? { stockLength: '6096', kerf: '3.174999999999999822e0' } : { stockLength: '6000', kerf: '3' });
const newJob = () => ({ profiles: { [inInches() ? '3/4x3/4' : '20x20']: newProfile() }, panels: [] });
const linesPerTask = 400;  // the sheet is put on the page a slice per task, none of them long

let jobModule = null;
let jobModuleLoaded;
/// Resolved once the job module has first been started, for whatever use.
export const whenJobModuleLoaded = new Promise((resolve) => { jobModuleLoaded = resolve; });
/// The job module, { calc, code (compiled, for the planning worker) }, fetched and started at the
/// first call; a failed fetch is tried again at the next.
export function loadJobModule() {
  jobModule ??= (async () => {
    const file = 'branky_job.wasm';
    const fromBytes = () => fetch(file).then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b));
    const code = typeof WebAssembly.compileStreaming === 'function'
      ? WebAssembly.compileStreaming(fetch(file)).catch(fromBytes) : fromBytes();
    const { default: createBranky } = await import('./branky_job.js');
    const compiled = await code;
    const calc = await new Promise((resolve, reject) => {
      createBranky({
        instantiateWasm(imports, receive) {
          WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled), reject);
          return {};
        },
      }).then(resolve, reject);
    });
    document.documentElement.dataset.jobModule = 'ready';
    jobModuleLoaded();
    return { calc, code: compiled };
  })();
  jobModule.catch(() => { jobModule = null; });
  return jobModule;
}
const failedModuleText = (failure) => t('page.job.moduleFailed', String(failure));

// ---- Lengths in the page's unit ------------------------------------------------------------------
//
// The kept job (and the file downloaded and uploaded) holds millimetres whatever the page's unit,
// so that it means the same to gate-bars --job and after the unit is changed. In inches a length
// is shown in inches and a typed inch text kept as the millimetre text that the job file's
// reader takes to the millimetres nearest its exact length, as gate-bars --units in does; a
// length shown and not changed keeps the text it has.

let firstCalc = null;  // the first module: inch texts of millimetres, and inch texts read
// How a length typed in inches is kept: the exact digits of its millimetres ("6.00075e3").
const fieldTextShape = /^-?\d(\.\d+)?e-?\d+$/;
/// A kept length as the page shows it: in inches to the page's step (with its + or − mark when
/// it is not on a step); in millimetres as kept, a length typed in inches in its shortest digits.
export function lengthShown(text) {
  const value = String(text ?? '').trim();
  const millimetres = Number(value);
  if (value === '' || !Number.isFinite(millimetres)) return value;
  if (inInches()) return firstCalc.inchText(millimetres, units.denominator, units.feet);
  return fieldTextShape.test(value) ? String(millimetres) : value;
}
/// A kept length shown with its unit: "110 mm", "4\"".
export const lengthWithUnit = (text) => (inInches() ? lengthShown(text) : `${lengthShown(text)} mm`);
/// A kept length put back into a field to be changed: in inches a text that reads back to the
/// same millimetres when one does at the page's step or a finer one, else the shortest decimal
/// inches that do.
export function lengthForEditing(text) {
  const value = String(text ?? '').trim();
  const millimetres = Number(value);
  if (!inInches() || value === '' || !Number.isFinite(millimetres)) return lengthShown(value);
  for (const step of [units.denominator, 32]) {
    const shown = firstCalc.inchText(millimetres, step, units.feet);
    if (firstCalc.inchToMillimetres(shown) === millimetres) return shown;
  }
  return firstCalc.textInOtherUnit(value, true);
}
/// The kept texts of lengths typed on the page ([[name, text]]), or null once one that is no
/// length in inches is said in the message box, naming its field; in millimetres as typed.
export async function keptLengths(typed, showMessage) {
  if (!inInches()) return typed.map(([, text]) => text);
  let calc;
  try {
    ({ calc } = await loadJobModule());
  } catch (failure) {
    showMessage(failedModuleText(failure));
    return null;
  }
  const kept = [];
  for (const [name, text] of typed) {
    const millimetres = text.trim() === '' ? '' : calc.millimetreText(text);
    if (millimetres === null) {
      showMessage(t('page.job.notInches', name, text.trim()));
      return null;
    }
    kept.push(millimetres);
  }
  return kept;
}
/// The lengths of a list field ("2500 1800"; in inches "98 1/2; 70 7/8", the spaces being part
/// of an inch text).
export const listedLengths = (text) => text.split(inInches() ? /;/ : /[\s;]+/).map((item) => item.trim()).filter((item) => item !== '');
/// A sheet's line as the screen shows it: in inches each length kept on one line where the line
/// wraps (5'\u00a03\u00a07/16"), as a length in millimetres is one word; printed and downloaded
/// the sheet keeps gate-bars' bytes.
export const wrappedWhole = (line) => (inInches() ? line.replace(/(\d'?) (?=\d)/g, '$1\u00a0') : line);
// The name of a field in a refusal: its label's words.
const labelOf = (input) => (input.labels?.[0]?.querySelector('span') ?? input.labels?.[0])?.textContent.trim() ?? input.id;

/// form: { calc (the first module), numberFields, spin, chosenShape(), setShape(index),
///         separator(), showMessage(text),
///         workshop: { jobPanelOptions(shape), fillFromJobPanel(panel), profileFigures() } }
export async function startJobSection(form) {
  const $ = (id) => document.getElementById(id);
  const { calc } = form;  // the first module's: shape keywords, the spin rule
  firstCalc = calc;
  // The labels of the lengths carry the page's unit already (applyTexts); in inches the price is per foot, as the workshop panel's; the job keeps it per metre.
  if (inInches()) $('JobPrice').labels[0].querySelector('span').textContent = t('page.job.priceFoot');
  if (inInches()) $('JobLeftovers').placeholder = t('page.job.leftoversPlaceholderInches');
  let saving = true;  // off only while a refused job could not be put aside
  let keptUnread = false;  // the kept job could not be read (no job module): not saved over
  let job = await load();
  let editing = -1;  // the panel being edited, or -1 when a new one is added
  // Used: the job module is fetched while the user is still on the way to a button that needs it.
  for (const id of ['Job', 'Gate']) {
    for (const event of ['focusin', 'pointerdown']) $(id).addEventListener(event, () => loadJobModule().catch(() => {}));
  }
  /// The job reader's answer for jobText ({error} or {}), or null, said in the message box, when
  /// the job module could not be fetched.
  async function readJob(jobText) {
    try {
      return (await loadJobModule()).calc.readJobIn(jobText, form.language);
    } catch (failure) {
      form.showMessage(failedModuleText(failure));
      return null;
    }
  }

  // ---- What the browser keeps ------------------------------------------------------------------

  // The kept job is read as an uploaded file is; one the reader refuses is put aside whole, and
  // the page starts a new job beside it.
  async function load() {
    const text = localStorage.getItem(storageKey);
    if (text !== null) {
      let answer;
      try {
        answer = (await loadJobModule()).calc.readJobIn(text, form.language);
      } catch (failure) {  // not read, so kept as it is: a new job beside it is not saved
        keptUnread = true;
        $('JobStatus').textContent = failedModuleText(failure);
        return newJob();
      }
      if (answer.error === undefined) return withPanels(JSON.parse(text));
      try {
        localStorage.setItem(damagedKey, text);
        localStorage.removeItem(storageKey);
      } catch {
        saving = false;
      }
      try {
        localStorage.setItem(`${damagedKey}-reason`, answer.error);
      } catch { /* the text is what matters */ }
    }
    return newJob();
  }
  // A job of gates or pieces alone may have no panels in its file; the page keeps the list.
  function withPanels(read) {
    read.panels ??= [];
    return read;
  }
  const itemCount = () => job.panels.length + (job.gates?.length ?? 0) + (job.pieces?.length ?? 0);
  /// The job's file: an empty list is left out once something else is in the job.
  function jobFile() {
    if (itemCount() === 0) return JSON.stringify(job);
    const file = { ...job };
    for (const key of ['panels', 'gates', 'pieces']) if (file[key]?.length === 0) delete file[key];
    return JSON.stringify(file);
  }
  function showDamaged() {
    const text = localStorage.getItem(damagedKey) ?? (saving ? null : localStorage.getItem(storageKey));
    $('JobDamaged').hidden = text === null;
    if (text === null) return;
    $('JobDamagedText').textContent = t('page.job.damaged', localStorage.getItem(`${damagedKey}-reason`) || '')
      + (saving ? '' : t('page.job.damagedFull'));
  }
  $('JobDamagedDownload').addEventListener('click', () => {
    const text = localStorage.getItem(damagedKey) ?? localStorage.getItem(storageKey) ?? '';
    download('zakazka-poskozena.json', 'application/json', text);
  });
  // A new job or another one loaded: the refused text is let go.
  function dropDamaged() {
    localStorage.removeItem(damagedKey);
    localStorage.removeItem(`${damagedKey}-reason`);
    saving = true;
    keptUnread = false;
    showDamaged();
  }
  function save() {
    if (planning) {  // a plan under way is of the job as it was
      stopPlanning();
      $('JobStatus').textContent = t('page.job.changed');
    }
    if (!saving || keptUnread) return;
    loadJobModule().catch(() => {});  // the next start reads the kept job with it: kept offline too
    try {
      localStorage.setItem(storageKey, jobFile());
    } catch {
      form.showMessage(t('page.job.noRoom'));
    }
  }

  // ---- The profiles: one chosen to edit, and for the panels added next ---------------------------

  let chosen = Object.keys(job.profiles)[0];
  const profileName = () => chosen;
  const profileInputs = {
    stockLength: $('JobStock'), kerf: $('JobKerf'), massPerMetre: $('JobMass'), pricePerMetre: $('JobPrice'),
  };
  const lengthKeys = ['stockLength', 'kerf'];
  let shownProfile = {};  // what each length's field shows of its kept text: { shown: kept }
  let shownPrice = {};  // in inches, the price per foot shown of the kept price per metre
  function showProfile() {
    if (!(chosen in job.profiles)) [chosen] = Object.keys(job.profiles);
    const choice = $('JobProfileChoice');
    choice.replaceChildren(...Object.keys(job.profiles).map((name) => new Option(name, name)));
    choice.value = chosen;
    const profile = job.profiles[chosen];
    $('JobProfileName').value = chosen;
    shownProfile = {};
    const show = (text) => {
      const shown = lengthShown(text);
      shownProfile[shown] ??= String(text);
      return shown;
    };
    shownPrice = {};
    const showPrice = (text) => {
      if (!inInches()) return String(text);
      const shown = firstCalc.priceInOtherUnit(String(text), true);
      shownPrice[shown] ??= String(text);
      return shown;
    };
    for (const [key, input] of Object.entries(profileInputs)) {
      const value = profile[key];
      input.value = !(key in profile) ? '' : lengthKeys.includes(key) ? show(value) : key === 'pricePerMetre' ? showPrice(value) : String(value);
    }
    $('JobLeftovers').value = (profile.leftovers || []).map(show).join(inInches() ? '; ' : ' ');
  }
  // A length as its field holds it: its kept text when the field still shows it, else as typed.
  const typedLength = (text) => shownProfile[text] ?? text;
  async function readProfile() {
    const oldName = chosen;
    const wanted = $('JobProfileName').value.trim();
    const name = wanted && (wanted === oldName || !(wanted in job.profiles)) ? wanted : oldName;
    const profile = {};
    for (const [key, input] of Object.entries(profileInputs)) {
      if (input.value.trim() !== '') profile[key] = input.value.trim();
    }
    if (inInches() && 'pricePerMetre' in profile) {  // typed per foot, kept per metre
      profile.pricePerMetre = shownPrice[profile.pricePerMetre] ?? firstCalc.priceInOtherUnit(profile.pricePerMetre, false);
    }
    const leftovers = listedLengths($('JobLeftovers').value);
    if (leftovers.length) profile.leftovers = leftovers;
    // The lengths typed anew, each with where its kept text goes.
    const typed = [...lengthKeys.filter((key) => key in profile && !(profile[key] in shownProfile))
      .map((key) => [labelOf(profileInputs[key]), profile[key], (kept) => { profile[key] = kept; }]),
    ...(profile.leftovers ?? []).map((text, i) => [labelOf($('JobLeftovers')), text, (kept) => { profile.leftovers[i] = kept; }])
      .filter(([, text]) => !(text in shownProfile))];
    for (const key of lengthKeys) if (key in profile) profile[key] = typedLength(profile[key]);
    if (profile.leftovers) profile.leftovers = profile.leftovers.map(typedLength);
    if (inInches()) {  // read from inches; a refused one leaves the profile as it was
      const kept = await keptLengths(typed.map(([field, text]) => [field, text]), form.showMessage);
      if (kept === null || chosen !== oldName) {
        showProfile();
        return;
      }
      typed.forEach(([, , put], i) => put(kept[i]));
    }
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
    while (t('page.job.profileNew', n) in job.profiles) n += 1;
    chosen = t('page.job.profileNew', n);
    job.profiles[chosen] = newProfile();
    save();
    showProfile();
    $('JobProfileName').focus();
  });
  $('JobProfileRemove').addEventListener('click', () => {
    const uses = [...job.panels.map((panel) => panel.profile), ...(job.pieces ?? []).map((piece) => piece.profile),
      ...(job.gates ?? []).flatMap((gate) => [gate.frame.profile, gate.picket.profile])];
    if (Object.keys(job.profiles).length === 1 || uses.some((profile) => (profile ?? chosen) === chosen)) {
      form.showMessage(t('page.job.profileInUse'));
      return;
    }
    delete job.profiles[chosen];
    save();
    showProfile();
  });

  // ---- The panels ---------------------------------------------------------------------------------

  const headings = [...$('JobPanels').tHead.rows[0].cells].map((cell) => cell.textContent);
  function showPanels() {
    const body = $('JobPanels').tBodies[0];
    body.replaceChildren();
    job.panels.forEach((panel, index) => {
      addRow([panel.name ?? `panel ${index + 1}`, String(panel.quantity ?? 1), panel.profile ?? Object.keys(job.profiles)[0],
        shapeName(panel.shape ?? 'arc'),
        `${lengthShown(panel.width)} × ${lengthShown(panel.endHeight)}`, lengthShown(panel.rise),
        panel.maxGap === undefined ? String(panel.gaps ?? '10') : t('page.job.gapAtMost', lengthWithUnit(panel.maxGap))],
      [[t('page.job.edit'), edit], [t('page.job.remove'), remove]], index);
    });
    // Gates and pieces beside the panels (changed in the gate section, or in the file).
    (job.gates ?? []).forEach((gate, index) => {
      addRow([gate.name ?? `gate ${index + 1}`, String(gate.quantity ?? 1), `${gate.frame.profile} / ${gate.picket.profile}`,
        t(gate.leaves === 2 ? 'page.job.gateTwo' : 'page.job.gateOne', shapeName(gate.shape)),
        `${lengthShown(gate.opening)} × ${lengthShown(gate.height)}`, lengthShown(gate.rise),
        gate.maxGap === undefined ? t('page.job.picketCount', gate.pickets) : t('page.job.gapAtMost', lengthWithUnit(gate.maxGap))],
      [[t('page.job.edit'), (i) => gateEditor?.fill(job.gates[i], i)], [t('page.job.remove'), (i) => removeItem('gates', i)]], index);
    });
    (job.pieces ?? []).forEach((piece, index) => {
      addRow([piece.name ?? `piece ${index + 1}`, String(piece.quantity ?? 1), piece.profile ?? Object.keys(job.profiles)[0],
        t('page.job.piece'), lengthShown(piece.length), '', ''], [[t('page.job.remove'), (i) => removeItem('pieces', i)]], index);
    });
    function addRow(cells, acts, index) {
      const row = body.insertRow();
      cells.forEach((text, i) => {
        const cell = row.insertCell();
        cell.textContent = text;
        cell.dataset.label = headings[i];  // shown before the value where the row is a card
      });
      const actions = row.insertCell();
      for (const [label, act] of acts) {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = label;
        button.setAttribute('aria-label', `${label}: ${cells[0]}`);
        button.addEventListener('click', () => act(index));
        actions.append(button);
      }
    }
    $('JobEmpty').hidden = itemCount() > 0;
    $('JobPlan').disabled = itemCount() === 0;
  }
  function removeItem(key, index) {
    job[key].splice(index, 1);
    if (key === 'gates') gateEditor?.end();  // the gate being edited may have moved
    save();
    showPanels();
  }
  let gateEditor = null;  // the gate section's { fill(gate, index), end() }
  /// A gate from the gate section, as the job file holds it, added or put in place of gate index;
  /// a profile it names that the job has not yet is added with the stock of a new job's profile.
  async function addGate(gate, index = -1) {
    const added = [...new Set([gate.frame.profile, gate.picket.profile])].filter((name) => !(name in job.profiles));
    for (const name of added) job.profiles[name] = newProfile();
    const before = job.gates ?? [];
    job.gates = index >= 0 && index < before.length ? before.with(index, gate) : [...before, gate];
    const answer = await readJob(jobFile());
    if (answer === null || answer.error !== undefined) {
      job.gates = before;
      for (const name of added) delete job.profiles[name];
      if (answer !== null) form.showMessage(t('page.job.gateAddRefused', answer.error));
      return;
    }
    save();
    showProfile();
    showPanels();
    $('JobStatus').textContent = t('page.job.gateAdded', gate.name);
  }

  function panelFromForm() {
    const quantity = Number($('JobQuantity').value.trim());
    if (!Number.isInteger(quantity) || quantity < 1 || quantity > calc.mostCopies) {
      form.showMessage(t('page.job.quantityRefused'));
      return null;
    }
    const shape = form.chosenShape();
    const options = form.workshop.jobPanelOptions(shape);  // max gap, rail height
    if (!options) return null;
    const panel = {
      name: $('JobName').value.trim() || t('page.job.panelNamed', job.panels.length + 1),
      quantity,
      profile: profileName(),
      shape: calc.shapeKeyword(shape),
    };
    form.numberFields.forEach((field, i) => { panel[fieldKeys[i]] = field.value; });
    if (options.maxGap === undefined) panel.gaps = calc.spinLeave(form.spin.value);
    return { ...panel, ...options };
  }
  /// The panel of the form with its inch texts kept as millimetres, or null once a refused one
  /// is said.
  async function inMillimetres(panel) {
    const lengths = [...fieldKeys.map((key, i) => [key, t(fieldNames[i])]),
      ...[['maxGap', 'MaxGap'], ['railHeight', 'RailHeight']].filter(([key]) => key in panel)
        .map(([key, id]) => [key, $(id) ? labelOf($(id)) : key])];
    const kept = await keptLengths(lengths.map(([key, name]) => [name, String(panel[key])]), form.showMessage);
    if (kept === null) return null;
    lengths.forEach(([key], i) => { panel[key] = kept[i]; });
    return panel;
  }

  async function add() {
    const typed = panelFromForm();
    const panel = typed && inInches() ? await inMillimetres(typed) : typed;
    if (!panel) return;
    if (editing >= 0) job.panels[editing] = panel;
    else job.panels.push(panel);
    await carryFigures(job.profiles[panel.profile]);
    endEditing();
    save();
    showProfile();
    showPanels();
  }
  // The workshop panel's mass and price per metre go into the profile that has none yet.
  async function carryFigures(profile) {
    const carried = Object.entries(form.workshop.profileFigures()).filter(([key]) => !(key in profile));
    if (carried.length === 0) return;
    for (const [key, value] of carried) profile[key] = value;
    const answer = await readJob(jobFile());
    if (answer !== null && answer.error === undefined) return;
    for (const [key] of carried) delete profile[key];
    if (answer !== null) form.showMessage(t('page.job.figuresRefused', answer.error));
  }
  function edit(index) {
    const panel = job.panels[index];
    form.numberFields.forEach((field, i) => { field.value = lengthForEditing(panel[fieldKeys[i]]); });
    const shape = shapeIndex(panel.shape ?? 'arc');
    if (shape >= 0) form.setShape(shape);
    form.spin.value = calc.spinLeave(String(panel.gaps ?? '10'));
    form.workshop.fillFromJobPanel(inInches() ? {
      ...panel,
      ...Object.fromEntries(['maxGap', 'railHeight'].filter((key) => key in panel).map((key) => [key, lengthForEditing(panel[key])])),
    } : panel);
    $('JobName').value = panel.name ?? '';
    $('JobQuantity').value = String(panel.quantity ?? 1);
    if (panel.profile in job.profiles) {
      chosen = panel.profile;
      showProfile();
    }
    editing = index;
    $('JobAdd').textContent = t('page.job.save');
    form.numberFields[0].focus();
  }
  function endEditing() {
    editing = -1;
    $('JobAdd').textContent = t('page.job.add');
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

  // The sheet as gate-bars prints it, for print and download; on the screen each line is an item
  // of a list that wraps, a blank line between the sheet's parts.
  let sheet = '';
  let showing = 0;  // which sheet the slices being put on the page belong to
  function showSheet(text) {
    sheet = text;
    $('JobSheet').textContent = text;
    const result = $('JobResult');
    result.replaceChildren();
    result.hidden = text === '';
    $('JobPrint').hidden = text === '';
    $('JobSheetDownload').hidden = text === '';
    const lines = text.replace(/\n$/, '').split('\n');
    const mine = ++showing;
    let list = null;
    // A list's height until it is first laid out: a line each (a longer line wraps; once laid
    // out, the list keeps its own height).
    const close = () => {
      if (list !== null) list.style.containIntrinsicSize = `auto ${list.childElementCount * 1.3}em`;
      list = null;
    };
    const slice = (from) => {
      if (mine !== showing) return;
      const part = document.createDocumentFragment();
      for (const line of lines.slice(from, from + linesPerTask)) {
        if (line === '') {
          close();
          continue;
        }
        if (list !== null && list.childElementCount === 100) {  // short lists: only those on the screen are laid out
          list.classList.add('goes-on');
          close();
        }
        if (list === null) {
          list = document.createElement('ul');
          part.append(list);
        }
        const item = document.createElement('li');
        item.textContent = wrappedWhole(line);
        list.append(item);
      }
      if (from + linesPerTask >= lines.length) close();
      result.append(part);
      if (from + linesPerTask < lines.length) setTimeout(() => slice(from + linesPerTask), 0);
    };
    if (text !== '') slice(0);
  }

  // One worker per plan: Cancel ends it, and a failure cannot reach the next plan.
  let planning = null;  // { worker, timer, done(answer) }
  function stopPlanning() {
    if (!planning) return;
    planning.worker?.terminate();
    clearInterval(planning.timer);
    planning = null;
    $('JobPlanning').hidden = true;
    $('JobPlan').disabled = itemCount() === 0;
  }
  /// Plans the job as it is now; true once its sheet is shown, false when it was refused, failed
  /// (each said in the message box) or was cancelled (nothing said, nothing changed).
  function plan() {
    stopPlanning();
    const jobText = jobFile();
    const separator = form.separator();
    const started = performance.now();
    $('JobPlanning').hidden = false;
    $('JobPlan').disabled = true;
    $('JobElapsed').textContent = '0 s';
    showProgress(0);
    $('JobStatus').textContent = t('page.job.planningShort');
    return new Promise((resolve) => {
      const mine = {
        worker: null,
        timer: setInterval(() => { $('JobElapsed').textContent = `${Math.floor((performance.now() - started) / 1000)} s`; }, 1000),
      };
      planning = mine;
      const finish = (answer) => {
        if (planning !== mine) return;
        stopPlanning();
        if (answer.text !== undefined) {
          showSheet(answer.text);
          $('JobStatus').textContent = t('page.job.planned');
          resolve(true);
          return;
        }
        $('JobStatus').textContent = '';
        form.showMessage(answer.error !== undefined ? t('page.job.planRefused', answer.error)
          : t('page.job.planFailed', answer.failure));
        resolve(false);
      };
      mine.done = resolve;
      loadJobModule().then(({ code }) => {
        if (planning !== mine) return;
        const worker = new Worker(new URL('./plan_worker.js', import.meta.url), { type: 'module' });
        mine.worker = worker;
        worker.onmessage = ({ data }) => (data.progress !== undefined ? showProgress(data.progress) : finish(data));
        worker.onerror = (event) => {
          event.preventDefault();
          finish({ failure: event.message || t('page.job.workerFailed') });
        };
        worker.onmessageerror = () => finish({ failure: t('page.job.answerUnread') });
        const [denominator, feet] = inchStyle();
        worker.postMessage({ code, jobText, separator, language: form.language, denominator, feet });
      }, (failure) => finish({ failure: String(failure) }));
    });
  }
  // The share of the work budget spent: the planner stops at the latest when it is all spent.
  function showProgress(share) {
    const bar = $('JobProgress');
    bar.value = share;
    bar.setAttribute('aria-valuetext', `${Math.round(share * 100)} %`);
  }
  $('JobPlan').addEventListener('click', plan);
  $('JobCancel').addEventListener('click', () => {
    const cancelled = planning;
    stopPlanning();
    $('JobStatus').textContent = t('page.job.cancelled');
    cancelled?.done(false);
    $('JobPlan').focus();
  });
  $('JobPrint').addEventListener('click', () => {
    document.body.classList.add('print-job');
    window.print();
  });
  window.addEventListener('afterprint', () => document.body.classList.remove('print-job'));
  $('JobSheetDownload').addEventListener('click', () => download('zakazka.txt', 'text/plain', sheet));

  $('JobDownload').addEventListener('click', () => {
    download('zakazka.json', 'application/json', `${JSON.stringify(JSON.parse(jobFile()), null, 2)}\n`);
  });
  // The page's own button, in the page's words, in place of the browser's file control.
  $('JobUploadButton').addEventListener('click', () => $('JobUpload').click());
  $('JobUpload').addEventListener('change', async () => {
    const file = $('JobUpload').files[0];
    if (!file) return;
    const text = await file.text();
    $('JobUpload').value = '';
    // Read as gate-bars reads it: a refused file names its fault.
    const answer = await readJob(text);
    if (answer === null) return;
    if (answer.error !== undefined) {
      form.showMessage(t('page.job.fileRefused', file.name, answer.error));
      return;
    }
    job = withPanels(JSON.parse(text));
    [chosen] = Object.keys(job.profiles);
    endEditing();
    dropDamaged();
    save();
    showProfile();
    showPanels();
    showSheet('');
    if (itemCount() > 0) plan();
  });
  $('JobClear').addEventListener('click', () => {
    job = newJob();
    [chosen] = Object.keys(job.profiles);
    endEditing();
    dropDamaged();
    save();
    showProfile();
    showPanels();
    showSheet('');
    $('JobStatus').textContent = '';
  });

  showDamaged();
  showProfile();
  showPanels();
  $('Job').hidden = false;
  return { addGate, editGatesWith: (editor) => { gateEditor = editor; } };
}
