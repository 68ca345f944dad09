// Lengths in inches in the page, through the module's bindings of calc's inch reader and
// writer: the shop's ways of writing a length against their exact millimetres (the double
// nearest to the exact product with 25.4), the refusals, and millimetres shown to a step.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import { startServer, startBrowser, openPage, pageDir } from './harness.mjs';

// [text, millimetres]; the expected values are exact decimal texts of the nearest doubles.
const read = [
  ['5\' 3-7/16"', 1611.3125], ['5\' 3 7/16', 1611.3125], ['36 1/2', 927.1], ['36-1/2', 927.1], ['36 1/2"', 927.1],
  ['36.5', 927.1], ['1/16', 1.5875], ['1/2', 12.7], ['-1/2', -12.7], ['.5', 12.7], ['5\'', 1524], ['5\' 3"', 1600.2],
  ['5\'3.5"', 1612.9], ['5′ 3″', 1600.2], ['3/16', 4.7625], ['1/3', 8.466666666666667],
];
const refused = ['', ' ', 'abc', '"', '\'', '1/0', '1/2/3', '36 12', '36,5', '1e3', '5\'\'', '3" 5\'', '5\' -3"', '--1',
  '36 1/2 1/4', '1 /2', '36 - 1/2', '5\' 3" 1', '0x10', '1.2.3', '1/2""'];
// [millimetres, fraction step, feet, text]
const shown = [
  [1612.9, 16, false, '63 1/2"'], [2000, 16, true, '6\' 6 3/4"'], [1611.3125, 16, false, '63 7/16"'],
  [1611.3125, 16, true, '5\' 3 7/16"'], [1611.3125, 8, false, '63 1/2"−'], [1.5875, 32, false, '1/16"'],
  [0, 16, false, '0"'], [11.1125, 16, false, '7/16"'], [-13.2, 16, false, '-1/2"−'],
  // just past and just short of the half step between 63 7/16 and 63 1/2 (1612.10625 mm exactly)
  [1612.10625, 16, false, '63 1/2"−'], [1612.1062499999998, 16, false, '63 7/16"+'],
];

let browser;
let server;
let page;
before(async () => {
  browser = await startBrowser();
  server = await startServer();
  page = await openPage(browser.context, server.url);
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

// The page's own module, started once more in the page.
const glue = readdirSync(pageDir).find((name) => /^branky\.[0-9a-f]{10}\.js$/.test(name));
const inPage = (f, args) => page.evaluate(async ({ glue, f, args }) => {
  window.inchModule ??= await (await import(`./${glue}`)).default();
  return window.inchModule[f](...args);
}, { glue, f, args });

test('inch texts read to their exact millimetres in the page, and the refusals', async () => {
  for (const [text, millimetres] of read) assert.equal(await inPage('inchToMillimetres', [text]), millimetres, text);
  for (const text of refused) assert.equal(await inPage('inchToMillimetres', [text]), null, JSON.stringify(text));
});

test('millimetres shown in inches to the chosen step, in feet when asked', async () => {
  for (const [millimetres, step, feet, text] of shown) {
    assert.equal(await inPage('inchText', [millimetres, step, feet]), text, `${millimetres} mm, 1/${step}`);
  }
});
