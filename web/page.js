// The page's controls, wired to calc as the window wires them. Every rule (the number rule,
// the guards, the spin field, the compute command, the table, the report) is calc's, reached
// through the WebAssembly module; this file only moves texts between it and the page.
import createBranky from './branky.js';
import * as workshop from './workshop_panel.js';
import { startJobSection } from './job_section.js';
import { download } from './download.js';
import { t, textsReady, showPageTexts, language, chooseLanguage, keepTextsOffline } from './page_texts.js';
import { units, inInches, inchStyle, chooseUnits } from './units.js';

// The module's code is compiled by the page's head (brankyStart) while the page loads.
const { code, separatorKey, separator: startSeparator } = window.brankyStart;
const calcReady = createBranky({
  instantiateWasm(imports, receive) {
    code.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
      .catch(window.brankyFailed);
    return {};
  },
});
calcReady.catch(window.brankyFailed);

const $ = (id) => document.getElementById(id);
const numberFields = ['Edit1', 'Edit2', 'Edit3', 'Edit5', 'Edit4'].map($);  // the read order
const spin = $('SpinEdit1');
const shapeButtons = ['RadioButton1', 'RadioButton2', 'RadioButton3', 'RadioButton4', 'RadioButton5', 'RadioButton6'].map($);
const shapeTexts = ['page.shape.arc', 'page.shape.invertedArc', 'page.shape.roof', 'page.shape.invertedRoof',
  'page.shape.circularArc', 'page.shape.invertedCircularArc'];

let calc = null;
let lastLines = [];

// In inches a field takes a shop's length ("5' 3-7/16\""): room for it, and the keyboard with
// the space, the marks and the slash.
if (inInches()) {
  document.documentElement.dataset.units = 'in';  // the wider fields, the table's fixed-width font
  for (const field of numberFields) {
    field.maxLength = 20;
    field.inputMode = 'text';
  }
}

// ---- The decimal separator: the browser's language, or the user's choice -----------------

const separatorChoice = $('Separator');
separatorChoice.value = startSeparator;
const separator = () => separatorChoice.value;

// ---- The language: the page's words, and the module's texts in them --------------------------

textsReady.then(() => {
  showPageTexts();
  showPicture();
});
const languageChoice = $('Language');
languageChoice.value = language;
languageChoice.addEventListener('change', () => {
  if (calc && document.body.classList.contains('has-report')) rememberInAddress();  // the gate stays on the page
  chooseLanguage(languageChoice.value);
});

// ---- The unit of lengths: millimetres, or inches to a step, in feet and inches when asked -----

const unitChoice = $('Units');
const stepChoice = $('Step');
const feetChoice = $('Feet');
unitChoice.value = units.unit;
stepChoice.value = String(units.denominator);
feetChoice.checked = units.feet;
$('StepChoice').hidden = !inInches();
$('FeetChoice').hidden = !inInches();
function changeUnits() {
  const choice = { unit: unitChoice.value, denominator: Number(stepChoice.value), feet: feetChoice.checked };
  chooseUnits(choice, (address) => {
    // The computed gate stays on the page, its texts written in the unit it opens in. Any other
    // gate the address holds goes: in its old unit it would open the page in that unit again.
    address.hash = calc && document.body.classList.contains('has-report') ? addressOfGate(choice.unit === 'in') : '';
  });
}
for (const control of [unitChoice, stepChoice, feetChoice]) control.addEventListener('change', changeUnits);

// ---- Messages -------------------------------------------------------------------------------

function beep() {
  try {
    const audio = new AudioContext();
    const tone = audio.createOscillator();
    tone.frequency.value = 800;
    tone.connect(audio.destination);
    tone.start();
    tone.stop(audio.currentTime + 0.12);
    tone.onended = () => audio.close();
  } catch { /* no sound, no harm */ }
}

function showMessage(text) {
  $('messageText').textContent = text;
  $('message').showModal();
}

// ---- The number fields' guards ---------------------------------------------------------------

// Runs on every change, typed or pasted: a text that is no number is cut back from its end
// until it is one or empty; only then does the caret move, to the end.
function guard(field) {
  if (inInches()) return;  // a length in inches is read only by the compute command
  const guarded = calc.guardedText(field.value);
  if (guarded === field.value) return;
  field.value = guarded;
  field.setSelectionRange(guarded.length, guarded.length);
}
for (const field of numberFields) field.addEventListener('input', () => calc && guard(field));

// Enter in any number field (a phone keyboard's Go key) computes, as the button does; the
// spin field is first set straight as when the focus leaves it for the button. The default
// is stopped so that the same key press cannot also press the message's OK.
for (const field of [...numberFields, spin]) {
  field.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || event.isComposing) return;
    event.preventDefault();
    if (!calc) return;
    if (field === spin) spin.value = calc.spinLeave(spin.value);
    compute();
  });
}

// ---- The gap-count spin field ----------------------------------------------------------------

function step(direction) {
  spin.value = calc.spinStep(spin.value, direction);
}
// Digits, the signs and the current separator are typed; anything else is refused.
spin.addEventListener('beforeinput', (event) => {
  if (event.inputType !== 'insertText' || event.data === null) return;
  const allowed = [...event.data].every((c) => /[0-9+-]/.test(c) || c === separator());
  if (!allowed) {
    event.preventDefault();
    beep();
  }
});
spin.addEventListener('keydown', (event) => {
  if (!calc) return;
  if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
    event.preventDefault();
    step(event.key === 'ArrowUp' ? 1 : -1);
  }
});
spin.addEventListener('blur', () => {
  if (!calc) return;
  const after = calc.spinLeave(spin.value);
  if (after !== spin.value) spin.value = after;
});
// A pressed arrow steps at once, and held it steps again after 400 ms, then every 100 ms. A
// click with no press before it (a screen reader, voice control, a script) steps once; the
// click that ends a press (detail 1 or more) has already stepped.
for (const [id, direction] of [['SpinUp', 1], ['SpinDown', -1]]) {
  const button = $(id);
  let timer = null;
  const stop = () => { clearTimeout(timer); clearInterval(timer); timer = null; };
  button.addEventListener('pointerdown', (event) => {
    if (!calc || event.button !== 0) return;
    event.preventDefault();
    step(direction);
    timer = setTimeout(() => { timer = setInterval(() => step(direction), 100); }, 400);
  });
  for (const end of ['pointerup', 'pointerleave', 'pointercancel']) button.addEventListener(end, stop);
  button.addEventListener('click', (event) => {
    if (calc && event.detail === 0) step(direction);
  });
}

// ---- The shape pictures ----------------------------------------------------------------------

const chosenShape = () => shapeButtons.findIndex((b) => b.checked);
function showPicture() {
  const shape = chosenShape();
  $('Image1').querySelector('title').textContent = t(shapeTexts[shape]);
  workshop.showShape(shape);
  // The pictures are symbols in the page, named as the window's bitmaps.
  calcReady.then((module) => { $('Image1').querySelector('use').setAttribute('href', `#${module.shapePicture(shape)}`); });
}
for (const button of shapeButtons) button.addEventListener('change', showPicture);

// ---- Compute, print, downloads -----------------------------------------------------------

// The total label; in inches its length ("509 3/4\"+") is kept on one line where the label wraps.
function showTotal(text) {
  const length = inInches() ? text.match(/-?\d[\d'\s/]*"[+−]?$/) : null;
  if (!length) {
    $('Label13').textContent = text;
    return;
  }
  const whole = document.createElement('span');
  whole.className = 'length';
  whole.textContent = length[0];
  $('Label13').replaceChildren(text.slice(0, length.index), whole);
}

function showState(view) {
  // A passing table in the page's language; the window's Czech one is the module's own.
  const presented = language === 'cs' && !inInches() ? null : calc.presentedTable(separator(), language, ...inchStyle());
  if (presented) Object.assign(view, presented);
  lastLines = view.lines;
  $('RichEdit1').textContent = view.lines.join('\n');
  if (view.total) showTotal(view.total);
  $('Label13').hidden = !view.totalShown;
  $('Button2').hidden = !view.printShown;
  $('downloads').hidden = !view.printShown;
  document.body.classList.toggle('has-report', view.printShown);
  reportIsCurrent = false;
  setTimeout(writeReport, 0);  // after the table is on the screen
}

// The printed report: the result area's lines and the ten report lines under them.
let reportIsCurrent = false;
function writeReport() {
  if (reportIsCurrent) return;
  const shown = !$('Button2').hidden;
  $('report').textContent = shown ? [...lastLines, ...calc.reportLines(separator(), language, ...inchStyle())].join('\n') : '';
  reportIsCurrent = true;
}
window.addEventListener('beforeprint', () => calc && writeReport());

// The gate in the address's hash, its lengths in the page's unit; in inches the hash says so
// (units=in), so that the address opens the same gate in a page kept in millimetres.
// toInches given: its lengths written in that unit instead (the unit switch).
function addressOfGate(toInches = inInches()) {
  const params = new URLSearchParams();
  const converted = toInches !== inInches();
  params.set('shape', calc.shapeKeyword(chosenShape()));
  numberFields.forEach((field, i) => params.set(calc.fieldKey(i), converted ? calc.textInOtherUnit(field.value, toInches) : field.value));
  params.set('gaps', spin.value);
  if (converted) workshop.rememberInOtherUnit(params, toInches);
  else workshop.remember(params);
  if (toInches) params.set('units', 'in');
  return `#${params}`;
}

function rememberInAddress() {
  history.replaceState(null, '', addressOfGate());
}

const fieldNames = ['page.field.width', 'page.field.endHeight', 'page.field.rise', 'page.field.thickness', 'page.field.allowance'];
const refusals = { noSpan: 'page.refused.noSpan', semicircle: 'page.refused.semicircle' };
function compute() {
  const view = calc.compute(...numberFields.map((f) => f.value), chosenShape(), spin.value, separator(), inInches(), language);
  // The window's message in Czech; in another language the page names the failing fields itself.
  if (view.message && language !== 'cs') view.message = t('page.badFields', view.failedFields.map((i) => t(fieldNames[i])).join(', '));
  if (view.refusal) view.failure = t(refusals[view.refusal]);
  showState(view);
  workshop.afterCompute();
  if (view.failure) {
    showMessage(view.failure);
  } else if (view.message) {
    beep();
    showMessage(view.message);
  } else {
    rememberInAddress();
  }
}
$('Button1').addEventListener('click', compute);
$('Button2').addEventListener('click', () => {
  writeReport();
  window.print();
});

const fileName = () => `branky-${calc.shapeKeyword(chosenShape())}`;
$('DownloadCsv').addEventListener('click', () => download(`${fileName()}.csv`, 'text/csv', calc.csvText(...inchStyle())));
$('DownloadSvg').addEventListener('click', () => download(`${fileName()}.svg`, 'image/svg+xml', calc.svgText(separator(), language, ...inchStyle())));

separatorChoice.addEventListener('change', () => {
  localStorage.setItem(separatorKey, separator());
  if (calc) {
    showState(calc.rewrite(separator()));
    workshop.afterCompute();
  }
});

// ---- The address: a computed gate can be bookmarked or sent --------------------------------

function fillFromAddress() {
  const params = new URLSearchParams(location.hash.slice(1));
  // The fields' names in the address are gate-bars' option words (calc's field table).
  const keys = numberFields.map((_, i) => calc.fieldKey(i));
  if (!keys.some((key) => params.has(key))) return;
  // Written by a page in the other unit: opened in that unit, as it was computed.
  const written = params.get('units') === 'in' ? 'in' : 'mm';
  if (written !== units.unit) {
    chooseUnits({ ...units, unit: written });
    return;
  }
  numberFields.forEach((field, i) => {
    field.value = (params.get(keys[i]) || '').slice(0, field.maxLength);
    guard(field);
  });
  const shape = shapeButtons.findIndex((_, i) => calc.shapeKeyword(i) === params.get('shape'));
  if (shape >= 0) shapeButtons[shape].checked = true;
  showPicture();
  if (params.has('gaps')) spin.value = calc.spinLeave(params.get('gaps'));
  workshop.fillFrom(params);
  compute();
}
window.addEventListener('hashchange', () => calc && fillFromAddress());

// ---- Start ---------------------------------------------------------------------------------

Promise.all([calcReady, textsReady]).then(([module]) => {
  calc = module;
  $('Label11').textContent = calc.authorLine();
  const address = calc.webAddress();
  $('Label12').href = address;
  $('Label12').textContent = address.replace(/^[a-z]+:\/\//i, '').toUpperCase();
  for (const field of numberFields) guard(field);  // what was typed while the module loaded
  workshop.attach({ calc, separator, spin, numberFields, showMessage, compute, rememberInAddress });
  $('Button1').disabled = false;
  fillFromAddress();
  // A kept job is read before the job section shows (by the job module, fetched for it).
  return startJobSection({
    calc, language, numberFields, spin, chosenShape, separator, showMessage, workshop,
    setShape: (index) => { shapeButtons[index].checked = true; showPicture(); },
  });
}).then((job) => {
  // The gate section comes once the form is usable, not in the way of the first paint.
  import('./gate_section.js').then(({ startGateSection }) => startGateSection({ calc, language, separator, showMessage, job }));
  document.documentElement.dataset.ready = 'true';
  performance.mark('branky-ready');
  // The offline copies are fetched once the form is usable, not in the way of its start.
  if ('serviceWorker' in navigator) {
    keepTextsOffline();
    navigator.serviceWorker.register('sw.js');
  }
});
