// The page's memory: a computed gate kept in the address comes back whole after a reload,
// and a computation that fails leaves nothing for a later separator switch to rewrite.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { startServer, startBrowser, openPage } from './harness.mjs';

const gateBars = process.env.BRANKY_GATE_BARS || new URL('../../build/cli/gate-bars', import.meta.url).pathname;

const fieldIds = ['Edit1', 'Edit2', 'Edit3', 'Edit5', 'Edit4'];  // width, end height, rise, thickness, allowance
const shapeIds = ['RadioButton1', 'RadioButton2', 'RadioButton3', 'RadioButton4'];
const compute = (page) => page.getByRole('button', { name: '--Provést výpočet--' }).click();
const settle = (page) => page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));

/// Everything the user entered and everything the page shows for it.
function pageState(page) {
  return page.evaluate(([fields, shapes]) => {
    const $ = (id) => document.getElementById(id);
    return {
      fields: fields.map((id) => $(id).value),
      gaps: $('SpinEdit1').value,
      shape: shapes.findIndex((id) => $(id).checked),
      separator: $('Separator').value,
      picture: $('Image1').getAttribute('src'),
      lines: $('RichEdit1').textContent,
      total: $('Label13').hidden ? null : $('Label13').textContent,
    };
  }, [fieldIds, shapeIds]);
}

async function enter(page, texts, shapeId, gaps, separator) {
  await page.locator('#Separator').selectOption(separator);
  for (const [i, text] of texts.entries()) await page.locator(`#${fieldIds[i]}`).fill(text);
  await page.locator(`#${shapeId}`).check();
  await page.locator('#SpinEdit1').fill(gaps);
}

let browser, server;
const scriptErrors = [];
before(async () => {
  browser = await startBrowser();
  server = await startServer();
});
after(async () => {
  await server?.stop();
  await browser?.close();
});

describe('the address and the state after a failure', () => {
  test('compute, reload: the same fields, gap count, shape, separator and table', async () => {
    const page = await openPage(browser.context, server.url);
    page.on('pageerror', (e) => scriptErrors.push(e.message));
    // No field, gap count, shape or separator at its default (the browser's Czech gives a comma).
    await enter(page, ['1800.5', '950', '-220', '25.5', '3.25'], 'RadioButton4', '7', '.');
    await compute(page);
    await settle(page);
    const computed = await pageState(page);
    assert.equal(computed.total.startsWith('Délka materiálu je: '), true);
    assert.match(computed.lines, /\d\.\d/);
    assert.equal(computed.lines.split('\n').length, 1 + 8);  // header and 7 + 1 bars

    const hash = new URLSearchParams(new URL(page.url()).hash.slice(1));
    assert.deepEqual(Object.fromEntries(hash), {
      shape: 'inverted-roof', width: '1800.5', 'end-height': '950', rise: '-220', thickness: '25.5', allowance: '3.25',
      gaps: '7',
    });

    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    await settle(page);
    assert.deepEqual(await pageState(page), computed);
    await page.close();
  });

  test('after a failed computation a separator switch rewrites nothing', async () => {
    const page = await openPage(browser.context, `${server.url}?failure`);
    page.on('pageerror', (e) => scriptErrors.push(e.message));
    await enter(page, ['2000', '1000', '300', '20', '5'], 'RadioButton1', '10', '.');
    await compute(page);
    await settle(page);
    const passed = await pageState(page);

    // Bars of 9e307 mm: the total overflows part way through the table.
    await page.locator('#Edit2').fill('9e307');
    await compute(page);
    const dialog = page.getByRole('dialog');
    assert.equal(await dialog.locator('#messageText').textContent(), 'Floating point overflow.');
    await dialog.getByRole('button', { name: 'OK' }).click();
    await settle(page);
    const failed = await pageState(page);
    assert.notEqual(failed.lines, passed.lines);

    for (const separator of [',', '.', ',']) {
      await page.locator('#Separator').selectOption(separator);
      await settle(page);
      const after = await pageState(page);
      assert.equal(after.lines, failed.lines, `after switching to ${separator}`);
      assert.equal(after.total, failed.total, `after switching to ${separator}`);
    }
    // The next passing computation is rewritten again.
    await page.locator('#Edit2').fill('1000');
    await compute(page);
    await page.locator('#Separator').selectOption('.');
    const withPoint = await pageState(page);
    assert.equal(withPoint.lines, passed.lines);
    assert.equal(withPoint.total, passed.total);
    await page.close();
  });

  test('in another language the failure is said in its words, as gate-bars --language says it', { skip: !existsSync(gateBars) && 'no native gate-bars' }, async () => {
    const texts = ['2000', '9e307', '300', '20', '5'];
    for (const language of ['de', 'pl']) {
      const page = await openPage(browser.context, `${server.url}?lang=${language}&units=mm`);
      for (const [i, text] of texts.entries()) await page.locator(`#${fieldIds[i]}`).fill(text);
      await page.locator('#Button1').click();
      const options = ['width', 'end-height', 'rise', 'thickness', 'allowance'].flatMap((name, i) => [`--${name}`, texts[i]]);
      const said = spawnSync(gateBars, [...options, '--language', language], { encoding: 'utf8' }).stderr.trim();
      assert.notEqual(said, 'Floating point overflow.');
      assert.equal(await page.getByRole('dialog').locator('#messageText').textContent(), said);
    }
  });

  test('no script error was raised on the way', () => {
    assert.deepEqual(scriptErrors, []);
  });
});
