// The workshop panel: the figures calc computes beside the table (clear gap, top line, radius,
// rail, mass and price, each bar's cut angle), the max-gap field that sets the spin field, and
// the gate drawn to scale after every computation, on the page and on the printed sheet.
// page.js calls in at its few hooks; every figure comes from calc through the module.
import { isCircle } from './shapes.js';

import { t, language } from './page_texts.js';
import { inInches, inchStyle } from './units.js';

const $ = (id) => document.getElementById(id);
// In inches the price is per foot, named in the address as gate-bars names it.
const priceKey = inInches() ? 'price-per-foot' : 'price-per-metre';
const inputs = { 'max-gap': $('MaxGap'), 'rail-height': $('RailHeight'), 'mass-per-metre': $('MassPerMetre'),
  [priceKey]: $('PricePerMetre') };
const lengthInputs = [inputs['max-gap'], inputs['rail-height']];
// In inches the price label is per foot, and the lengths take a shop's inch text.
if (inInches()) {
  $('PriceLabel').dataset.t = 'page.price.foot';
  for (const input of lengthInputs) {
    input.maxLength = 20;
    input.inputMode = 'text';
  }
}

let hooks = null;  // { calc, separator, spin, numberFields, showMessage, compute, rememberInAddress }

// The printed sheet: the report stays the window's; the figures and the drawing follow it.
function printUnderReport(lines, svgText) {
  $('reportWorkshopLines').textContent = lines.join('\n');
  placeDrawing($('reportDrawing'), svgText);
}

// An SVG document of our own drawing, parsed as SVG (never as HTML) and put in place.
function placeDrawing(container, svgText) {
  container.querySelector('svg, .drawing-open')?.remove();
  if (!svgText) return;
  const svg = new DOMParser().parseFromString(svgText, 'image/svg+xml').documentElement;
  if (svg.nodeName !== 'svg') return;
  svg.setAttribute('role', 'img');
  svg.setAttribute('aria-label', t('page.drawing.label'));
  const drawing = document.importNode(svg, true);
  if (container.id !== 'Drawing') {
    container.append(drawing);
    return;
  }
  // On the page the drawing fits its box; a tap opens it over the whole screen, large enough
  // to read its labels.
  const open = document.createElement('button');
  open.type = 'button';
  open.className = 'drawing-open';
  open.title = t('page.drawing.open');
  open.append(drawing);
  open.addEventListener('click', () => showDrawingLarge(svg));
  container.append(open);
}

const smallestLabel = 12;  // CSS px
// The drawing over the whole screen, wide enough that its smallest label is 12 px high; it
// scrolls (and pinches) within the screen.
function showDrawingLarge(svg) {
  const view = $('DrawingView');
  const box = view.querySelector('.drawing-scroll');
  const drawing = document.importNode(svg, true);
  drawing.setAttribute('aria-label', t('page.drawing.label'));
  box.replaceChildren(drawing);
  view.showModal();
  const [, , width] = (svg.getAttribute('viewBox') || '').split(/[\s,]+/).map(Number);
  const sizes = [...svg.querySelectorAll('[font-size]')].map((e) => Number(e.getAttribute('font-size'))).filter((n) => n > 0);
  const readable = width > 0 && sizes.length ? Math.ceil(smallestLabel * width / Math.min(...sizes)) : 0;
  drawing.style.width = `${Math.max(box.clientWidth, readable)}px`;
  drawing.style.height = 'auto';
}

function showRows(bars) {
  const body = $('CutAngles').tBodies[0];
  body.replaceChildren(...bars.map((bar) => {
    const row = document.createElement('tr');
    for (const text of [`${bar.number}.`, bar.length, bar.cutAngle]) {
      const cell = document.createElement('td');
      cell.textContent = text;
      row.append(cell);
    }
    return row;
  }));
}

/// After every compute command (and a change of separator): the panel shows the last passing
/// table's figures and drawing, or nothing when the run did not pass.
export function afterCompute() {
  const { calc, separator } = hooks;
  const view = calc.workshopView(inputs['rail-height'].value, inputs['mass-per-metre'].value,
    inputs[priceKey].value, separator(), language, ...inchStyle());
  $('WorkshopResult').hidden = view === null;
  if (view === null) {
    placeDrawing($('Drawing'), '');
    printUnderReport([], '');
    return;
  }
  const lines = [...view.lines];
  if (view.railTooHigh) lines.push(t('page.railTooHigh'));
  $('WorkshopLines').textContent = lines.join('\n');
  showRows(view.bars);
  const svg = calc.svgText(separator(), language, ...inchStyle());
  placeDrawing($('Drawing'), svg);
  printUnderReport([t('page.workshop.print'), ...lines, t('page.cutAngles.print'),
    ...view.bars.map((bar) => `   ${bar.number}.${' '.repeat(bar.number <= 9 ? 10 : 8)}${bar.cutAngle}`)], svg);
}

// The max-gap field sets the spin field to the fewest gaps that keep the clear gap under it.
function applyMaxGap() {
  const { calc, separator, spin, numberFields, showMessage } = hooks;
  if (inputs['max-gap'].value === '') return true;
  const [width, , , thickness] = numberFields.map((f) => f.value);  // the read order: A, B, C, t, p
  const answer = calc.gapsForMaxGap(width, thickness, inputs['max-gap'].value, separator(), ...inchStyle(), language);
  const tooSmall = inInches() ? 'page.maxGap.tooSmall.inches' : 'page.maxGap.tooSmall';
  const refusal = answer.refusal === 'needsWidth' ? t('page.maxGap.needsWidth')
    : answer.refusal === 'notPositive' ? t('page.maxGap.notPositive')
      : answer.tooSmall ? t(tooSmall, ...answer.tooSmall) : answer.failure;
  if (refusal) {
    showMessage(refusal);
    return false;
  }
  spin.value = answer.gaps;
  return true;
}

/// What a job panel takes from this panel, under the job file's keys: the max gap, which then
/// stands instead of the gap count, and for the circular arcs the rail height; each only where
/// set. A value the job file would refuse is said in the message box and gives null.
export function jobPanelOptions(shape) {
  const { calc, showMessage } = hooks;
  const options = {};
  if (inputs['max-gap'].value !== '') {
    if (!applyMaxGap()) return null;
    options.maxGap = inputs['max-gap'].value;
  }
  const rail = inputs['rail-height'].value;
  if (rail !== '' && isCircle(shape)) {
    if (!calc.aboveZero(rail, inInches())) {
      showMessage(t('page.railRefused'));
      return null;
    }
    options.railHeight = rail;
  }
  return options;
}

/// The mass and price per metre for the profile of a job panel, under the job file's keys, each
/// only where set (a price per foot as gate-bars makes it one per metre).
export function profileFigures() {
  const figures = {};
  const price = inputs[priceKey].value;
  if (inputs['mass-per-metre'].value !== '') figures.massPerMetre = inputs['mass-per-metre'].value;
  if (price !== '') figures.pricePerMetre = inInches() ? hooks.calc.priceInOtherUnit(price, false) : price;
  return figures;
}

/// A job panel put back into the form: its max gap (which sets the spin field) and rail height,
/// or these fields emptied when the panel has none.
export function fillFromJobPanel(panel) {
  inputs['max-gap'].value = String(panel.maxGap ?? '');
  inputs['rail-height'].value = String(panel.railHeight ?? '');
  guard(inputs['max-gap']);
  guard(inputs['rail-height']);
  if (inputs['max-gap'].value !== '') applyMaxGap();
}

/// The panel's inputs in the address, under gate-bars' option words.
export function remember(params) {
  for (const [key, input] of Object.entries(inputs)) if (input.value !== '') params.set(key, input.value);
}

/// The panel's inputs in the address, their lengths and price written in the other unit: the
/// unit switch keeps the same gate.
export function rememberInOtherUnit(params, toInches) {
  const { calc } = hooks;
  for (const key of ['max-gap', 'rail-height']) {
    if (inputs[key].value !== '') params.set(key, calc.textInOtherUnit(inputs[key].value, toInches));
  }
  if (inputs['mass-per-metre'].value !== '') params.set('mass-per-metre', inputs['mass-per-metre'].value);
  const price = inputs[priceKey].value;
  if (price !== '') params.set(toInches ? 'price-per-foot' : 'price-per-metre', calc.priceInOtherUnit(price, toInches));
}

export function fillFrom(params) {
  for (const [key, input] of Object.entries(inputs)) {
    input.value = (params.get(key) || '').slice(0, input.maxLength);
    guard(input);
  }
}

export function showShape(shape) {
  $('rowRail').hidden = !isCircle(shape);
}

// A length in inches ("5' 3-7/16\"") is no number: it is read only when used.
function guard(input) {
  if (!hooks || (inInches() && lengthInputs.includes(input))) return;
  const guarded = hooks.calc.guardedText(input.value);
  if (guarded !== input.value) input.value = guarded;
}

export function attach(pageHooks) {
  hooks = pageHooks;
  for (const input of Object.values(inputs)) {
    input.addEventListener('input', () => guard(input));
    input.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter' || event.isComposing) return;
      event.preventDefault();
      if (input === inputs['max-gap'] ? applyMaxGap() : true) hooks.compute();
    });
  }
  // A new maximum gap sets the spin field and computes the shown table again at once, so that
  // the table never stands under a gap count it was not computed for.
  inputs['max-gap'].addEventListener('change', () => {
    const before = hooks.spin.value;
    if (applyMaxGap() && hooks.spin.value !== before && document.body.classList.contains('has-report')) hooks.compute();
  });
  for (const key of ['rail-height', 'mass-per-metre', priceKey]) {
    inputs[key].addEventListener('change', () => {
      if ($('WorkshopResult').hidden) return;
      afterCompute();
      hooks.rememberInAddress();
    });
  }
  for (const input of Object.values(inputs)) guard(input);
}
