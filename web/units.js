// The unit the page's lengths are typed and shown in: millimetres, or inches to a step of 1/8,
// 1/16 or 1/32 inch, optionally as feet and inches. Chosen as the language is: the address's
// units= (with fraction= and feet=), else the choice kept in the browser, else inches for a
// browser whose first language is US English and millimetres for every other.
//
// Every section reads the one `units` object; a new choice is kept and the page loaded again in
// it, as a new language is, so that nothing on the page is left in the old unit.

const unitsKey = 'branky-units';
const steps = [8, 16, 32];

/// { unit: 'mm' | 'in', denominator: 8 | 16 | 32, feet: boolean }
function sound(choice) {
  if (!choice || (choice.unit !== 'mm' && choice.unit !== 'in')) return null;
  const denominator = steps.includes(Number(choice.denominator)) ? Number(choice.denominator) : 16;
  return { unit: choice.unit, denominator, feet: choice.unit === 'in' && choice.feet === true };
}

function fromAddress() {
  const query = new URLSearchParams(location.search);
  return sound({ unit: query.get('units'), denominator: query.get('fraction'), feet: query.get('feet') === '1' });
}

function kept() {
  try {
    return sound(JSON.parse(localStorage.getItem(unitsKey)));
  } catch {
    return null;  // none kept, or not readable: the default
  }
}

function byBrowser() {
  const first = (navigator.languages?.[0] ?? navigator.language ?? '').toLowerCase();
  return { unit: first === 'en-us' ? 'in' : 'mm', denominator: 16, feet: false };
}

/// The page's unit, fixed for as long as the page is open.
export const units = Object.freeze(fromAddress() ?? kept() ?? byBrowser());

/// The lengths are typed and shown in inches.
export const inInches = () => units.unit === 'in';

/// The unit as the module's bindings take it, [denominator, feet]: a step of 0 is millimetres.
export const inchStyle = () => (inInches() ? [units.denominator, units.feet] : [0, false]);

/// Another unit (or step, or feet form): kept in the browser and in the address, then the page
/// is loaded again in it. beforeLeaving(address) may add to the address what the page must keep.
export function chooseUnits(choice, beforeLeaving = () => {}) {
  const next = sound(choice);
  if (!next) return;
  try {
    localStorage.setItem(unitsKey, JSON.stringify(next));
  } catch { /* the address still carries it */ }
  const address = new URL(location.href);
  address.searchParams.set('units', next.unit);
  if (next.unit === 'in') {
    address.searchParams.set('fraction', String(next.denominator));
    address.searchParams.set('feet', next.feet ? '1' : '0');
  } else {
    address.searchParams.delete('fraction');
    address.searchParams.delete('feet');
  }
  beforeLeaving(address);
  location.replace(address.href);
}
