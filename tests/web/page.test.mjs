// The web page in a real browser: the same tables as gate-bars, the window's guards, the
// spin field, the message, printing, offline use and the phone layout.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startServer, startBrowser, openPage } from './harness.mjs';

const here = new URL('.', import.meta.url).pathname;
const nativeGateBars = process.env.BRANKY_GATE_BARS || join(here, '../../build/cli/gate-bars');
const shotDir = process.env.BRANKY_WEB_SHOTS || join(here, '../../build-wasm/web-test-shots');

const worked = { width: '2000', 'end-height': '1000', rise: '300', thickness: '20', allowance: '5' };
const prompts = {
  width: 'Zde zadejte šířku pole branky (mm)',
  'end-height': 'Zde výšku krajní tyčky (mm)',
  rise: 'Zde napiš velikost převýšení (mm)',
  thickness: 'tlouška tyčky (mm)',
  allowance: 'přídavky na obrábění (mm)',
};
const shapeCaptions = { arc: 'Oblouk.', 'inverted-arc': 'obr. Oblouk.', roof: 'Strěcha.', 'inverted-roof': 'obr.Strěcha.' };
const messageStart = 'Byly španě zadány tyto ůdaje : ';

/// gate-bars' output for these options: the native tool when it is built, else the kept copy.
function gateBarsOutput(options, keptName) {
  if (existsSync(nativeGateBars)) {
    const args = Object.entries(options).flatMap(([k, v]) => (v === true ? [`--${k}`] : [`--${k}`, String(v)]));
    return execFileSync(nativeGateBars, args, { encoding: 'utf8' });
  }
  return readFileSync(join(here, 'expected', keptName), 'utf8');
}

/// The drawing gate-bars writes with --svg: the native tool's, else the kept copy.
function gateBarsDrawing(options, keptName) {
  if (!existsSync(nativeGateBars)) return readFileSync(join(here, 'expected', keptName), 'utf8');
  const file = join(mkdtempSync(join(tmpdir(), 'branky-svg-')), 'gate.svg');
  gateBarsOutput({ ...options, svg: file });
  return readFileSync(file, 'utf8');
}

const field = (page, key) => page.getByLabel(prompts[key], { exact: true });
const spin = (page) => page.getByLabel('Počet mezer mezi tyčkami:', { exact: true });

async function typeGate(page, values, shape, gaps, separator = '.') {
  await page.getByLabel('Oddělovač:').selectOption(separator);
  for (const [key, text] of Object.entries(values)) {
    await field(page, key).fill('');
    await field(page, key).pressSequentially(text);
  }
  await page.getByLabel(shapeCaptions[shape], { exact: true }).check();
  await spin(page).fill('');
  await spin(page).pressSequentially(String(gaps));
}

/// Lets the page finish what it does after a click (it writes the report after the table).
const settle = (page) => page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));

/// What the page shows: the result area's lines and the total beside them.
async function shownTable(page) {
  const lines = await page.locator('#RichEdit1').evaluate((e) => e.textContent);
  const total = await page.locator('#Label13').evaluate((e) => (e.hidden ? null : e.textContent));
  return { lines, total };
}

// One browser for all: starting chromium is the slowest step. Each server is an origin of
// its own, so the offline test's service worker starts from nothing.
let browser;
const scriptErrors = [];
before(async () => { browser = await startBrowser(); });
after(async () => { await browser?.close(); });

describe('the web page', () => {
  let server, page;
  before(async () => {
    server = await startServer();
    browser.context.on('page', (p) => p.on('pageerror', (e) => scriptErrors.push(e.message)));
    await browser.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.url.slice(0, -1) });
    page = await openPage(browser.context, server.url);
    page.on('pageerror', (e) => scriptErrors.push(e.message));
  });
  after(async () => {
    await page?.close();
    await server?.stop();
  });

  test('the worked example gives the lines and total of gate-bars, for every shape', async () => {
    for (const shape of Object.keys(shapeCaptions)) {
      await typeGate(page, worked, shape, 10);
      await page.getByRole('button', { name: '--Provést výpočet--' }).click();
      const expected = gateBarsOutput({ shape, ...worked, gaps: 10, 'decimal-separator': '.' }, `${shape}.txt`)
        .split('\n').filter((l) => l !== '');
      const { lines, total } = await shownTable(page);
      assert.equal(lines, expected.slice(0, -1).join('\n'), shape);
      assert.equal(total, expected.at(-1), shape);
      assert.equal(await page.locator('#Image1 use').getAttribute('href'), { arc: '#O', 'inverted-arc': '#OBRO', roof: '#S', 'inverted-roof': '#OBRS' }[shape]);
      assert.ok(await page.getByRole('button', { name: '--- Vytisknout ---' }).isVisible());
      assert.match(decodeURIComponent(new URL(page.url()).hash), new RegExp(`shape=${shape}&width=2000`));
    }
  });

  test('the comma switch writes the table and the report as gate-bars does with a comma', async () => {
    await typeGate(page, worked, 'inverted-roof', 4, ',');
    await page.getByRole('button', { name: '--Provést výpočet--' }).click();
    const expected = gateBarsOutput({ shape: 'inverted-roof', gaps: 4, ...worked, 'decimal-separator': ',', report: true },
      'inverted-roof-gaps4-comma-report.txt');
    // The window's report is the result area (the table without its total) and ten lines.
    await settle(page);
    const report = await page.locator('#report').evaluate((e) => e.textContent);
    assert.equal(`${report}\n`, expected.replace(/^Délka materiálu je: .*\n/m, ''));
    // Switching back rewrites the same table with points.
    await page.getByLabel('Oddělovač:').selectOption('.');
    assert.match((await shownTable(page)).lines, /\n {3}2\. {10}850\.000 {13}504\.999\n/);
  });

  test('the downloads are the CSV and the drawing of gate-bars', async () => {
    await typeGate(page, worked, 'roof', 4);
    await page.getByRole('button', { name: '--Provést výpočet--' }).click();
    const options = { shape: 'roof', gaps: 4, ...worked };
    const downloaded = async (name) => {
      const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name }).click()]);
      return readFileSync(await download.path(), 'utf8');
    };
    assert.equal(await downloaded('CSV'), gateBarsOutput({ ...options, format: 'csv' }, 'roof-gaps4.csv'));
    assert.equal(await downloaded('SVG'), gateBarsDrawing({ ...options, 'decimal-separator': '.' }, 'roof-gaps4.svg'));
  });

  test('a bookmarked address computes its gate on opening', async () => {
    const bookmarked = `${server.url}#shape=roof&width=2000&end-height=1000&rise=300&thickness=20&allowance=5&gaps=10`;
    const other = await browser.context.newPage();
    await other.goto(bookmarked);
    await other.waitForSelector('html[data-ready="true"]');
    await other.getByLabel('Oddělovač:').selectOption('.');
    const expected = gateBarsOutput({ shape: 'roof', ...worked, gaps: 10, 'decimal-separator': '.' }, 'roof.txt');
    assert.equal((await shownTable(other)).total, expected.trim().split('\n').at(-1));
    assert.ok(await other.getByLabel('Strěcha.', { exact: true }).isChecked());
    await other.close();
  });

  test('empty fields give one message naming exactly those fields, and no table', async () => {
    const cases = [
      { empty: Object.keys(prompts), words: ' ŠÍŘKA  VÝŠKA  PŘVÝŠENÍ  TLOUŠŤKA  PŘÍDAVKY ' },
      { empty: ['allowance', 'thickness'], words: ' TLOUŠŤKA  PŘÍDAVKY ' },
      { empty: ['rise'], words: ' PŘVÝŠENÍ ' },
      { empty: ['width', 'allowance'], words: ' ŠÍŘKA  PŘÍDAVKY ' },
    ];
    for (const { empty, words } of cases) {
      await typeGate(page, worked, 'arc', 10);
      await page.getByRole('button', { name: '--Provést výpočet--' }).click();
      for (const key of empty) await field(page, key).fill('');
      await page.getByRole('button', { name: '--Provést výpočet--' }).click();
      const dialog = page.getByRole('dialog');
      assert.equal(await dialog.locator('#messageText').textContent(), messageStart + words);
      assert.ok(await dialog.evaluate((d) => d.open && d.matches(':modal')));
      await dialog.getByRole('button', { name: 'OK' }).click();
      assert.equal(await dialog.isVisible(), false);
      assert.equal((await shownTable(page)).lines, '');
    }
    // A lone point is a valid 0.
    await typeGate(page, { ...worked, rise: '.' }, 'arc', 10);
    await page.getByRole('button', { name: '--Provést výpočet--' }).click();
    assert.equal(await page.getByRole('dialog').isVisible(), false);
  });

  test('the guards cut typed and pasted text as the window does', async () => {
    const input = field(page, 'width');
    // Each case: the field's text before, where the caret stands (from the start), what is
    // typed or pasted, the text after and where the caret is then.
    const cases = [
      { before: '12', caret: 2, type: 'a', after: '12', caretAfter: 2 },
      { before: '12', caret: 1, type: 'x', after: '1', caretAfter: 1 },
      { before: '', caret: 0, type: '-', after: '', caretAfter: 0 },
      { before: '5', caret: 0, type: '-', after: '-5', caretAfter: 1 },
      { before: '1', caret: 1, type: ',5', after: '15', caretAfter: 2 },
      { before: '1', caret: 1, type: '.5', after: '1.5', caretAfter: 3 },
      { before: '1', caret: 1, type: 'e3', after: '13', caretAfter: 2 },
      { before: '15', caret: 1, type: 'e', after: '1e5', caretAfter: 2 },
      { before: '', caret: 0, type: '.5', after: '.5', caretAfter: 2 },
      { before: '', caret: 0, type: ' ', after: '', caretAfter: 0 },
      { before: '12', caret: 0, type: ' ', after: ' 12', caretAfter: 1 },
      { before: '1.5', caret: 3, type: '.', after: '1.5', caretAfter: 3 },
      { before: '', caret: 0, paste: '1e3', after: '1e3', caretAfter: 3 },
      { before: '', caret: 0, paste: '12abc', after: '12', caretAfter: 2 },
      { before: '', caret: 0, paste: '1,5', after: '1', caretAfter: 1 },
      { before: '', caret: 0, paste: 'abc', after: '', caretAfter: 0 },
      { before: '', caret: 0, paste: '1e400', after: '1e40', caretAfter: 4 },
      { before: '', caret: 0, paste: '-2500', after: '-2500', caretAfter: 5 },
      { before: '', caret: 0, paste: '1234567', after: '123456', caretAfter: 6 },  // the field holds 6
    ];
    for (const c of cases) {
      await input.fill(c.before);
      await input.evaluate((e, at) => e.setSelectionRange(at, at), c.caret);
      if (c.type !== undefined) {
        await input.pressSequentially(c.type);
      } else {
        await page.evaluate((text) => navigator.clipboard.writeText(text), c.paste);
        await input.press('Control+V');
      }
      const label = JSON.stringify(c);
      assert.equal(await input.inputValue(), c.after, label);
      assert.equal(await input.evaluate((e) => e.selectionStart), c.caretAfter, label);
    }
    // Deleting the last digit leaves the field empty, and the command names it.
    await input.fill('7');
    await input.press('Backspace');
    assert.equal(await input.inputValue(), '');
  });

  test('the spin field: typed characters, steps, and the clamp when it is left', async () => {
    const gaps = spin(page);
    const cases = [
      { text: '50', after: '22' },
      { text: '0', after: '1' },
      { text: '-3', after: '1' },
      { text: '007', after: '007' },   // in range: the text stays as typed
      { text: '15', after: '15' },
    ];
    for (const { text, after } of cases) {
      await gaps.fill('');
      await gaps.pressSequentially(text);
      await gaps.press('Tab');
      assert.equal(await gaps.inputValue(), after, text);
    }
    await gaps.fill('');
    await gaps.pressSequentially('1a2');  // the letter is refused as it is typed
    assert.equal(await gaps.inputValue(), '12');
    await gaps.press('ArrowUp');
    assert.equal(await gaps.inputValue(), '13');
    await gaps.fill('22');
    await gaps.press('ArrowUp');
    assert.equal(await gaps.inputValue(), '22');
    await gaps.fill('1');
    await gaps.press('ArrowDown');
    assert.equal(await gaps.inputValue(), '1');
    await gaps.fill('21');
    await page.locator('#SpinDown').click();
    assert.equal(await gaps.inputValue(), '20');
    await page.locator('#SpinUp').click();
    await page.locator('#SpinUp').click();
    assert.equal(await gaps.inputValue(), '22');
  });

  test('printing holds the table at 14 points and the ten report lines; the page keeps its table', async () => {
    await typeGate(page, worked, 'arc', 10);
    await page.getByRole('button', { name: '--Provést výpočet--' }).click();
    const expected = gateBarsOutput({ shape: 'arc', ...worked, gaps: 10, 'decimal-separator': '.', report: true }, 'arc-report.txt');
    await settle(page);
    await page.emulateMedia({ media: 'print' });
    const look = await page.evaluate(() => ({
      reportSize: getComputedStyle(document.getElementById('report')).fontSize,
      formShown: getComputedStyle(document.getElementById('Form1')).display !== 'none',
      // Nothing but the report is printed: not the gate or job sections below the form.
      shownOutside: [...document.querySelectorAll('body *')]
        .filter((e) => e.getClientRects().length > 0 && e.children.length === 0 && !e.closest('#report, #reportWorkshop'))
        .map((e) => e.id || e.tagName),
    }));
    await page.emulateMedia({ media: null });
    assert.equal(look.reportSize, `${(14 * 96) / 72}px`.replace('.666666666666668', '.6667'));
    assert.equal(look.formShown, false);
    assert.deepEqual(look.shownOutside, []);
    const pdf = await page.pdf({ format: 'A4' });
    const pdfPath = join(shotDir, 'report.pdf');
    mkdirSync(shotDir, { recursive: true });
    writeFileSync(pdfPath, pdf);
    const text = execFileSync('pdftotext', ['-enc', 'UTF-8', pdfPath, '-'], { encoding: 'utf8' });
    const squeeze = (s) => s.replace(/\s+/g, ' ').trim();
    for (const line of expected.split('\n').filter((l) => l.trim() !== ''))
      assert.ok(squeeze(text).includes(squeeze(line)), `the PDF lacks "${line}"`);
    assert.ok((await shownTable(page)).lines.startsWith('č.tyčky'));
  });

  test('at 360 x 740 nothing scrolls sideways; screenshots at both widths', async () => {
    mkdirSync(shotDir, { recursive: true });
    await typeGate(page, worked, 'arc', 10);
    await page.getByRole('button', { name: '--Provést výpočet--' }).click();
    await page.setViewportSize({ width: 1024, height: 640 });
    await page.screenshot({ path: join(shotDir, 'web-desktop.png') });
    await page.setViewportSize({ width: 360, height: 740 });
    const widths = await page.evaluate(() => ({ page: document.scrollingElement.scrollWidth, view: innerWidth }));
    assert.ok(widths.page <= widths.view, JSON.stringify(widths));
    await page.screenshot({ path: join(shotDir, 'web-phone.png'), fullPage: true });
    await page.setViewportSize({ width: 1024, height: 768 });
  });

  test('no script error was raised on the way', () => {
    assert.deepEqual(scriptErrors, []);
  });
});

describe('offline', () => {
  test('after one load the page opens and computes with the server gone and the network off', async () => {
    const server = await startServer();
    const page = await browser.context.newPage();
    try {
      await page.goto(server.url);
      await page.waitForSelector('html[data-ready="true"]');
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 })
        .catch(() => page.reload());  // the first load may finish before the worker claims it
      await server.stop();
      await browser.context.setOffline(true);
      await page.goto(`${server.url}`);
      await page.waitForSelector('html[data-ready="true"]');
      await typeGate(page, worked, 'roof', 10);
      await page.getByRole('button', { name: '--Provést výpočet--' }).click();
      assert.equal((await shownTable(page)).total, 'Délka materiálu je: 12555');
      await page.getByLabel('obr. Oblouk.', { exact: true }).check();
      assert.equal(await page.locator('#Image1 use').getAttribute('href'), '#OBRO');
      assert.equal(await page.locator('#OBRO').count(), 1);
    } finally {
      await browser.context.setOffline(false);
      await page.close();
      await server.stop().catch(() => {});
    }
  });
});

describe('a server that does not know WebAssembly', () => {
  test('the module sent as application/octet-stream still gives a working page', async () => {
    const server = await startServer({ '.wasm': 'application/octet-stream' });
    const page = await browser.context.newPage();
    try {
      await page.goto(server.url);
      await page.waitForSelector('html[data-ready="true"]');
      await typeGate(page, worked, 'roof', 10);
      await page.getByRole('button', { name: '--Provést výpočet--' }).click();
      assert.equal((await shownTable(page)).total, 'Délka materiálu je: 12555');
    } finally {
      await page.close();
      await server.stop();
    }
  });
});
