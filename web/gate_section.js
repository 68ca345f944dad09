// The gate section ("Brána"): a whole gate from the opening between the posts, one or two leaves,
// its frame and pickets, computed by the module as gate-bars --job computes a job file's gate:
// the drawing, the member list and the punch schedule of each rail, and the gate added to the job.
// The gate is kept as the job file's own gate entry, so the job stays the one format.
import {
  loadJobModule, whenJobModuleLoaded, keptLengths, lengthForEditing, listedLengths, wrappedWhole,
} from './job_section.js';
import { shapes, shapeIndex } from './shapes.js';
import { inInches, inchStyle } from './units.js';

import { t, applyTexts, lengthUnit } from './page_texts.js';

// [id, label's text, starting text, in inches]: the numbers as typed, read by the module's number
// rule, or in inches as inch texts (the job keeps their millimetres); the profiles' names as they
// are. An inch shop's starting gate: a 10' opening, 1 1/2" frame, 3/4" pickets at most 4" apart.
const numberInputs = [
  ['GateOpening', 'page.gate.opening', '3000', '120'],
  ['GateHingeGap', 'page.gate.hingeGap', '10', '3/8'],
  ['GateClosingGap', 'page.gate.centreGap', '15', '5/8'],
  ['GateHeight', 'page.gate.height', '1500', '60'],
  ['GateRise', 'page.gate.rise', '250', '10'],
  ['GateFrameProfile', 'page.gate.frameProfile', '40x40', '1 1/2x1 1/2'],
  ['GateFace', 'page.gate.face', '40', '1 1/2'],
  ['GatePicketProfile', 'page.gate.picketProfile', '20x20', '3/4x3/4'],
  ['GateThickness', 'page.gate.thickness', '20', '3/4'],
  ['GateAllowance', 'page.gate.allowance', '0', '0'],
  ['GatePicketsOrGap', 'page.gate.maxGap', '110', '4'],
  ['GateMiddleRails', 'page.gate.middleRails', '', ''],
];
// The gate's lengths, by the keys of the job file's gate.
const lengthInputs = [['opening', 'GateOpening'], ['hingeGap', 'GateHingeGap'], ['centreGap', 'GateClosingGap'],
  ['latchGap', 'GateClosingGap'], ['height', 'GateHeight'], ['rise', 'GateRise'], ['maxGap', 'GatePicketsOrGap']];

function markup(pictures) {
  const field = ([id, label, value, inches]) =>
    `<label><span data-t="${label}"></span> <input type="text" id="${id}" value="${inInches() ? inches : value}" autocomplete="off"></label>`;
  const shapeButtons = shapes.map(({ text: label }, i) =>
    `<label class="gate-shape"><input type="radio" name="gateShape" value="${i}"${i === 4 ? ' checked' : ''}>` +
    `<svg aria-hidden="true" width="87" height="63" viewBox="0 0 87 63" shape-rendering="crispEdges"><use href="#${pictures[i]}"/></svg><span data-t="${label}"></span></label>`).join('');
  return `<h2 id="GateTitle" data-t="page.gate"></h2>
<div class="gate-inputs">
  <label><span data-t="page.gate.name"></span> <input type="text" id="GateName" autocomplete="off" data-t-placeholder="page.job.namePlaceholder"></label>
  <label><span data-t="page.job.quantity"></span> <input type="text" id="GateQuantity" value="1" inputmode="numeric" autocomplete="off"></label>
  <label><span data-t="page.gate.leaves"></span> <select id="GateLeaves"><option value="2" selected data-t="page.gate.leavesTwo"></option><option value="1" data-t="page.gate.leavesOne"></option></select></label>
  ${numberInputs.slice(0, 5).map(field).join('\n  ')}
  <fieldset class="gate-shapes"><legend data-t="page.gate.topLine"></legend>${shapeButtons}</fieldset>
  ${numberInputs.slice(5, 10).map(field).join('\n  ')}
  <label><span data-t="page.gate.countBy"></span> <select id="GateCountBy"><option value="maxGap" selected data-t="page.gate.byGap"></option><option value="pickets" data-t="page.gate.byCount"></option></select></label>
  ${numberInputs.slice(10).map(field).join('\n  ')}
</div>
<div class="job-row">
  <button type="button" id="GateCompute" data-t="page.gate.compute"></button>
  <button type="button" id="GateAdd" data-t-title="page.gate.add.hint" data-t="page.gate.add"></button>
</div>
<p id="GateStatus" role="status"></p>
<figure id="GateDrawing" hidden><figcaption data-t="page.gate.drawing"></figcaption></figure>
<div id="GateLines" tabindex="0" role="region" data-t-aria-label="page.gate.lines" hidden></div>`;
}

/// form: { calc, separator(), showMessage(text), job: { addGate(gate), profileNames() } }
export function startGateSection(form) {
  const { calc } = form;
  const section = document.getElementById('Gate');
  section.innerHTML = markup(shapes.map((_, i) => calc.shapePicture(i)));
  applyTexts(section);
  const $ = (id) => document.getElementById(id);
  if (inInches()) $('GateMiddleRails').placeholder = t('page.job.railsPlaceholderInches');
  const text = (id) => $(id).value.trim();
  const count = (value) => (/^\d+$/.test(value) ? Number(value) : value);  // a whole number as JSON has it

  function showLeaves() {
    const two = $('GateLeaves').value === '2';
    $('GateClosingGap').labels[0].firstChild.textContent = t(two ? 'page.gate.centreGap' : 'page.gate.latchGap', lengthUnit());
  }
  function showCountBy() {
    $('GatePicketsOrGap').labels[0].firstChild.textContent =
      t($('GateCountBy').value === 'pickets' ? 'page.gate.pickets' : 'page.gate.maxGap', lengthUnit());
  }

  /// The gate as the job file holds it.
  function gateFromForm() {
    const two = $('GateLeaves').value === '2';
    const gate = {
      name: text('GateName') || t('page.gate.defaultName'),
      quantity: count(text('GateQuantity')),
      opening: text('GateOpening'),
      leaves: two ? 2 : 1,
      hingeGap: text('GateHingeGap'),
      [two ? 'centreGap' : 'latchGap']: text('GateClosingGap'),
      height: text('GateHeight'),
      shape: shapes[Number(section.querySelector('input[name="gateShape"]:checked').value)].keyword,
      rise: text('GateRise'),
      frame: { profile: text('GateFrameProfile'), face: text('GateFace') },
      picket: { profile: text('GatePicketProfile'), thickness: text('GateThickness'), allowance: text('GateAllowance') || '0' },
    };
    if ($('GateCountBy').value === 'pickets') gate.pickets = count(text('GatePicketsOrGap'));
    else gate.maxGap = text('GatePicketsOrGap');
    const rails = listedLengths(text('GateMiddleRails'));
    if (rails.length > 0) gate.middleRails = rails;
    return gate;
  }
  /// The gate with its inch texts kept as millimetres, or null once a refused one is said in the
  /// status line; in millimetres as it is.
  async function inMillimetres(gate) {
    if (!inInches()) return gate;
    const name = (id) => $(id).labels[0].firstChild.textContent.trim();
    const lengths = [...lengthInputs.filter(([key]) => key in gate).map(([key, id]) => [name(id), gate[key], (v) => { gate[key] = v; }]),
      [name('GateFace'), gate.frame.face, (v) => { gate.frame.face = v; }],
      [name('GateThickness'), gate.picket.thickness, (v) => { gate.picket.thickness = v; }],
      [name('GateAllowance'), gate.picket.allowance, (v) => { gate.picket.allowance = v; }],
      ...(gate.middleRails ?? []).map((rail, i) => [name('GateMiddleRails'), rail, (v) => { gate.middleRails[i] = v; }])];
    const kept = await keptLengths(lengths.map(([field, typed]) => [field, typed]), (message) => { $('GateStatus').textContent = message; });
    if (kept === null) return null;
    lengths.forEach(([, , put], i) => put(kept[i]));
    return gate;
  }
  /// A job file of this gate alone, its two profiles named as the job has them.
  function gateFile(gate) {
    const profiles = {};
    for (const name of [gate.frame.profile, gate.picket.profile]) profiles[name] = { stockLength: '6000' };
    return JSON.stringify({ profiles, gates: [gate] });
  }

  /// The gate of the form once shown, or null when it cannot be made (said in the status line).
  async function compute() {
    const gate = await inMillimetres(gateFromForm());
    if (gate === null) {
      $('GateDrawing').hidden = true;
      $('GateLines').hidden = true;
      return null;
    }
    let jobCalc;
    try {
      jobCalc = (await loadJobModule()).calc;
    } catch (failure) {
      $('GateStatus').textContent = t('page.gate.moduleFailed', String(failure));
      return null;
    }
    const answer = jobCalc.computeGate(gateFile(gate), form.separator(), form.language, ...inchStyle());
    if (answer.error !== undefined) {
      $('GateStatus').textContent = t('page.gate.refused', answer.error);
      $('GateDrawing').hidden = true;
      $('GateLines').hidden = true;
      return null;
    }
    $('GateStatus').textContent = t('page.gate.computed');
    const drawing = $('GateDrawing');
    drawing.querySelector('svg')?.remove();
    drawing.insertAdjacentHTML('afterbegin', answer.svg);
    const picture = drawing.querySelector('svg');
    picture.setAttribute('role', 'img');
    picture.setAttribute('aria-label', t('page.gate.drawingLabel', gate.name));
    drawing.hidden = false;
    showLines(answer.text);
    return gate;
  }
  // The member list and the punch schedules: each block of lines (blank lines between) a list.
  function showLines(lines) {
    const box = $('GateLines');
    box.replaceChildren();
    for (const block of lines.replace(/\n$/, '').split(/\n\n+/)) {
      const list = document.createElement('ul');
      for (const line of block.split('\n')) {
        const item = document.createElement('li');
        item.textContent = wrappedWhole(line);
        list.append(item);
      }
      box.append(list);
    }
    box.hidden = false;
  }

  $('GateLeaves').addEventListener('change', showLeaves);
  $('GateCountBy').addEventListener('change', showCountBy);
  section.addEventListener('change', compute);
  $('Separator').addEventListener('change', () => { if (!$('GateLines').hidden) compute(); });  // the decimal mark shown
  $('GateCompute').addEventListener('click', compute);
  // A gate of the job, put back into the form to be changed and saved in its place.
  let editing = -1;
  function fill(gate, index) {
    const shown = (value) => (value === undefined ? '' : String(value));
    const length = (value) => (value === undefined ? undefined : lengthForEditing(value));
    const values = {
      GateName: gate.name, GateQuantity: gate.quantity ?? 1, GateLeaves: gate.leaves, GateOpening: length(gate.opening),
      GateHingeGap: length(gate.hingeGap), GateClosingGap: length(gate.centreGap ?? gate.latchGap), GateHeight: length(gate.height),
      GateRise: length(gate.rise), GateFrameProfile: gate.frame.profile, GateFace: length(gate.frame.face),
      GatePicketProfile: gate.picket.profile, GateThickness: length(gate.picket.thickness),
      GateAllowance: length(gate.picket.allowance ?? 0),
      GateCountBy: gate.pickets === undefined ? 'maxGap' : 'pickets', GatePicketsOrGap: gate.pickets ?? length(gate.maxGap),
      GateMiddleRails: (gate.middleRails ?? []).map(lengthForEditing).join(inInches() ? '; ' : ' '),
    };
    for (const [id, value] of Object.entries(values)) $(id).value = shown(value);
    const shape = section.querySelector(`input[name="gateShape"][value="${Math.max(0, shapeIndex(gate.shape))}"]`);
    shape.checked = true;
    showLeaves();
    showCountBy();
    editing = index;
    $('GateAdd').textContent = t('page.gate.save');
    compute();
    $('GateName').focus();
  }
  function end() {
    editing = -1;
    $('GateAdd').textContent = t('page.gate.add');
  }
  form.job.editGatesWith({ fill, end });
  $('GateAdd').addEventListener('click', async () => {
    const gate = await compute();
    if (!gate) return;
    await form.job.addGate(gate, editing);
    end();
  });
  section.hidden = false;
  // The gate in the form is drawn once the job module is there (a kept job, or a section used),
  // so that a first visit does not fetch it.
  whenJobModuleLoaded.then(() => { if ($('GateLines').hidden && $('GateStatus').textContent === '') compute(); });
}
