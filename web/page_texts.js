// The page's words in the language it shows: the catalogue made from po/*.po at build time and
// fetched by the page's head (brankyStart.texts). The page's own markup carries each text's key:
//   data-t="page.title"            the element's text (its key in the catalogue)
//   data-t-title, data-t-aria-label, data-t-placeholder, data-t-content   that attribute
// A "%s" in a text of the markup is the unit of lengths; scripts fill their own with t().

import { inInches } from './units.js';

const { language, languageKey, texts, textsFile } = window.brankyStart;
let catalogue = {};
// The unit in the labels' brackets: "mm" in every language, else the language's word for inches.
export const lengthUnit = () => (inInches() ? t('page.unit.inches') : 'mm');

/// Resolves once the catalogue is in: nothing is shown in a language before.
export const textsReady = texts.then((read) => { catalogue = read; });

export { language };

/// The text of key with each "%s" replaced by the next value. A key the catalogue lacks shows
/// as itself, so that a test finds it.
export function t(key, ...values) {
  let next = 0;
  return (catalogue[key] ?? key).replace(/%s/g, () => String(values[next++] ?? ''));
}

const attributes = ['title', 'aria-label', 'placeholder', 'content'];

/// Puts the language's texts into root's marked elements (and root itself).
export function applyTexts(root = document) {
  const marked = (selector) => [...(root.matches?.(selector) ? [root] : []), ...root.querySelectorAll(selector)];
  for (const element of marked('[data-t]')) element.textContent = t(element.dataset.t, lengthUnit());
  for (const name of attributes) {
    const data = `data-t-${name}`;
    for (const element of marked(`[${data}]`)) element.setAttribute(name, t(element.getAttribute(data), lengthUnit()));
  }
}

/// Shows the whole page in its language: the marked texts, the title, <html lang>.
export function showPageTexts() {
  applyTexts(document);
  document.title = t('page.title');
  document.documentElement.lang = language;
  delete document.documentElement.dataset.translating;
}

/// Another language: kept in the browser and in the address, then the page is loaded again in it
/// (everything it shows, the module's texts too, comes fresh in the new words).
export function chooseLanguage(code) {
  try {
    localStorage.setItem(languageKey, code);
  } catch { /* the address still carries it */ }
  const address = new URL(location.href);
  address.searchParams.set('lang', code);
  location.replace(address.href);
}

/// On the first visit the texts came before the offline worker: fetched once more through it
/// when it takes the page over, so that it keeps them.
export function keepTextsOffline() {
  if (!('serviceWorker' in navigator) || navigator.serviceWorker.controller) return;
  navigator.serviceWorker.addEventListener('controllerchange', () => { fetch(textsFile).catch(() => {}); }, { once: true });
}
