// The job and gate sections in inches: lengths typed as an inch shop writes them, the job and
// gate sheets in inches byte for byte as gate-bars --units in prints them for the same job file
// in inches, while the kept job holds millimetres (the same job again once the page is in mm);
// a text that is no length in inches refused by its field's name; axe-core clean, nothing wider
// than the phone.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdtemp, readFile, writeFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startServer, startBrowser, openPage, useJobSection, axeViolations, tooWide } from './harness.mjs';

const gateBars = process.env.BRANKY_GATE_BARS || new URL('../../build/cli/gate-bars', import.meta.url).pathname;
const phone = { width: 360, height: 740 };
const shots = process.env.BRANKY_SHOTS;  // a folder for the screenshots, when they are to be looked at

// The job in inches: [page field, inch text, exact millimetres as a decimal (inches × 25.4)].
const profileTyped = [['JobStock', '19\' 8-1/4"', '6000.75'], ['JobKerf', '1/8', '3.175']];
const leftoversTyped = ['98 1/2; 70 7/8', ['2501.9', '1800.225']];
// [name, quantity, shape's radio, form fields (width, end height, rise, thickness, allowance)]
const panelsTyped = [
  ['A', '2', 'RadioButton1', { Edit1: ['78 3/4', '2000.25'], Edit2: ['39 3/8', '1000.125'], Edit3: ['11 13/16', '300.0375'],
    Edit5: ['3/4', '19.05'], Edit4: ['3/16', '4.7625'] }],
  ['B', '1', 'RadioButton3', { Edit1: ['5\' 3-7/16"', '1611.3125'], Edit2: ['36 1/2', '927.1'], Edit3: ['8', '203.2'],
    Edit5: ['3/4', '19.05'], Edit4: ['0', '0'] }],
];
const fieldKeys = { Edit1: 'width', Edit2: 'endHeight', Edit3: 'rise', Edit5: 'thickness', Edit4: 'allowance' };
const shapeKeys = { RadioButton1: 'arc', RadioButton3: 'roof' };
// The same job as gate-bars --units in reads it: the inch texts as typed.
const inchJob = {
  profiles: { '3/4x3/4': { stockLength: profileTyped[0][1], kerf: profileTyped[1][1], leftovers: ['98 1/2', '70 7/8'] } },
  panels: panelsTyped.map(([name, quantity, shape, fields]) => ({
    name, quantity: Number(quantity), profile: '3/4x3/4', shape: shapeKeys[shape],
    ...Object.fromEntries(Object.entries(fields).map(([id, [inches]]) => [fieldKeys[id], inches])), gaps: '10',
  })),
};

let browser;
let server;
let folder;
before(async () => {
  browser = await startBrowser({ acceptDownloads: true });
  server = await startServer();
  folder = await mkdtemp(join(tmpdir(), 'branky-inches-'));
});
after(async () => {
  await browser?.close();
  await server?.stop();
  await rm(folder, { recursive: true, force: true });
});

async function gateBarsRun(job, ...options) {
  const file = join(folder, 'job.json');
  await writeFile(file, JSON.stringify(job));
  return execFileSync(gateBars, ['--job', file, ...options], { encoding: 'utf8' });
}
const storedJob = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('branky-job')));
const sheetText = (page) => page.locator('#JobSheet').evaluate((e) => e.textContent);
const panelCells = (page) => page.locator('#JobPanels tbody tr').evaluateAll((rows) => rows.map((row) => [...row.cells].slice(0, 7).map((c) => c.textContent)));
async function openIn(address) {
  const page = await openPage(browser.context, `${server.url}${address}`);
  await page.setViewportSize(phone);
  return page;
}
async function planJob(page) {
  await page.locator('#JobPlan').click();
  await page.locator('#JobPlanning').waitFor({ state: 'hidden' });
  await page.locator('#JobStatus').filter({ hasText: /./ }).waitFor();
}
async function typeInto(page, id, text) {
  await page.locator(`#${id}`).fill(text);
  await page.locator(`#${id}`).dispatchEvent('change');
}
// The form's fields take the inch texts as they are (the form's own typing rule is not this
// section's).
async function addPanel(page, [name, quantity, shape, fields]) {
  const before = await page.locator('#JobPanels tbody tr').count();
  await page.evaluate((values) => { for (const [id, text] of values) document.getElementById(id).value = text; },
    Object.entries(fields).map(([id, [inches]]) => [id, inches]));
  await page.locator(`#${shape}`).check();
  await page.locator('#JobName').fill(name);
  await page.locator('#JobQuantity').fill(quantity);
  await page.locator('#JobAdd').click();
  await page.waitForFunction((n) => document.querySelectorAll('#JobPanels tbody tr').length === n, before + 1);
}
async function closeMessage(page) {
  const text = await page.locator('#message').evaluate((d) => (d.open ? d.querySelector('#messageText').textContent : null));
  if (text !== null) await page.locator('#message button').click();
  return text;
}

test('a job typed in inches at 360 px: its sheet is gate-bars --units in\'s in two languages, its file millimetres', async () => {
  let page = await openIn('?units=in&fraction=16&feet=0&lang=en');
  await page.evaluate(() => localStorage.removeItem('branky-job'));
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
  await useJobSection(page);
  assert.equal(await page.locator('#JobStock').evaluate((e) => e.labels[0].textContent.trim()), 'Stock length (in)');
  // A new job in an inch shop: 20' bars, a 1/8" saw.
  assert.deepEqual([await page.locator('#JobStock').inputValue(), await page.locator('#JobKerf').inputValue()], ['240"', '1/8"']);

  for (const [id, inches] of profileTyped) await typeInto(page, id, inches);
  await typeInto(page, 'JobLeftovers', leftoversTyped[0]);
  for (const panel of panelsTyped) await addPanel(page, panel);
  assert.equal(await page.locator('#JobStock').inputValue(), '236 1/4"');
  assert.equal(await page.locator('#JobLeftovers').inputValue(), '98 1/2"; 70 7/8"');
  // The price typed per foot, as the workshop panel takes it, is kept per metre: 2 / 0.3048 m.
  assert.equal(await page.locator('#JobPrice').evaluate((e) => e.labels[0].textContent.trim()), 'Price (per ft)');
  await typeInto(page, 'JobPrice', '2');
  assert.equal((await storedJob(page)).profiles['3/4x3/4'].pricePerMetre, String(2500 / 381));
  assert.equal(await page.locator('#JobPrice').inputValue(), '2');
  await typeInto(page, 'JobPrice', '');
  assert.equal('pricePerMetre' in (await storedJob(page)).profiles['3/4x3/4'], false);
  assert.deepEqual(await panelCells(page), [
    ['A', '2', '3/4x3/4', 'Arc', '78 3/4" × 39 3/8"', '11 13/16"', '10'],
    ['B', '1', '3/4x3/4', 'Roof', '63 7/16" × 36 1/2"', '8"', '10'],
  ]);

  // Kept in millimetres: each the double nearest the inch text's exact length.
  const kept = await storedJob(page);
  const profile = kept.profiles['3/4x3/4'];
  assert.deepEqual([profile.stockLength, profile.kerf, ...profile.leftovers].map(Number),
    [...profileTyped.map(([, , mm]) => mm), ...leftoversTyped[1]].map(Number));
  panelsTyped.forEach(([, , , fields], p) => {
    for (const [id, [, mm]] of Object.entries(fields)) assert.equal(Number(kept.panels[p][fieldKeys[id]]), Number(mm), `${p} ${id}`);
  });

  const separator = await page.locator('#Separator').inputValue();
  await planJob(page);
  const sheet = await sheetText(page);
  assert.match(sheet, /stock bars of 236 1\/4", kerf 1\/8", leftovers 98 1\/2", 70 7\/8"\n/);
  if (existsSync(gateBars)) {
    assert.equal(sheet, await gateBarsRun(inchJob, '--units', 'in', '--language', 'en', '--decimal-separator', separator));
    // The same lengths in millimetres to plain gate-bars --job.
    assert.equal(JSON.parse(await gateBarsRun(kept, '--format', 'json')).panels.length, 2);
  }
  const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#JobSheetDownload').click()]);
  const downloaded = join(folder, 'sheet.txt');
  await download.saveAs(downloaded);
  assert.equal(await readFile(downloaded, 'utf8'), sheet);

  assert.deepEqual(await tooWide(page), []);
  assert.deepEqual(await axeViolations(page), []);
  if (shots) {  // the section, and the sheet where it is on the screen (only those lines are laid out)
    await page.locator('#Job').screenshot({ path: join(shots, 'job-inches-360.png') });
    await page.locator('#JobResult').evaluate((e) => e.scrollIntoView());
    await page.screenshot({ path: join(shots, 'job-sheet-inches-360.png') });
  }
  await page.setViewportSize({ width: 1280, height: 900 });
  assert.deepEqual(await axeViolations(page), []);
  await page.setViewportSize(phone);

  // A text that is no length in inches is refused by its field's name; the profile stays.
  await typeInto(page, 'JobKerf', '1/8 mm');
  await page.locator('#message').filter({ hasText: /./ }).waitFor();
  assert.equal(await closeMessage(page), 'Kerf (in): “1/8 mm” is not a length in inches (36 1/2, 5\' 3-7/16")');
  assert.equal(await page.locator('#JobKerf').inputValue(), '1/8"');
  assert.deepEqual(await storedJob(page), kept);
  await page.evaluate(() => { document.getElementById('Edit1').value = '78 3/4 1/2'; });
  await page.locator('#JobAdd').click();
  await page.locator('#message').filter({ hasText: /./ }).waitFor();
  assert.equal(await closeMessage(page), 'WIDTH: “78 3/4 1/2” is not a length in inches (36 1/2, 5\' 3-7/16")');
  assert.deepEqual(await storedJob(page), kept);

  // Edited: the form takes the panel back in inches; saved unchanged, the job is the same.
  await page.getByRole('button', { name: 'Edit: B' }).click();
  assert.equal(await page.locator('#Edit1').inputValue(), '63 7/16"');
  await page.locator('#JobAdd').click();
  await page.waitForFunction(() => document.getElementById('JobAdd').textContent === 'Add to job');
  assert.deepEqual((await storedJob(page)).panels.map((p) => Object.entries(p).map(([k, v]) => [k, Number(v) || v])),
    kept.panels.map((p) => Object.entries(p).map(([k, v]) => [k, Number(v) || v])));

  // German, to 1/32 in feet and inches: the same job's sheet as gate-bars prints it.
  await page.close();
  page = await openIn('?units=in&fraction=32&feet=1&lang=de');
  assert.equal(await page.locator('#JobStock').inputValue(), '19\' 8 1/4"');
  await planJob(page);
  const germanSeparator = await page.locator('#Separator').inputValue();
  if (existsSync(gateBars)) {
    assert.equal(await sheetText(page), await gateBarsRun(inchJob, '--units', 'in', '--fraction', '32', '--feet',
      '--language', 'de', '--decimal-separator', germanSeparator));
  }
  if (shots) await page.locator('#Job').screenshot({ path: join(shots, 'job-inches-feet-360.png') });

  // The page in millimetres: the same job, its lengths in millimetres, planned as plain gate-bars --job.
  await page.close();
  page = await openIn('?units=mm&lang=en');
  assert.equal(await page.locator('#JobStock').evaluate((e) => e.labels[0].textContent.trim()), 'Stock length (mm)');
  assert.deepEqual([await page.locator('#JobStock').inputValue(), await page.locator('#JobKerf').inputValue(),
    await page.locator('#JobLeftovers').inputValue()], ['6000.75', '3.175', '2501.9 1800.225']);
  assert.deepEqual((await panelCells(page)).map((row) => row.slice(4, 6)), [['2000.25 × 1000.125', '300.0375'], ['1611.3125 × 927.1', '203.2']]);
  // A length changed in millimetres is kept as typed; the others keep their texts.
  await typeInto(page, 'JobKerf', '3');
  const inMillimetres = await storedJob(page);
  assert.deepEqual(inMillimetres.profiles['3/4x3/4'], { ...profile, kerf: '3' });
  await planJob(page);
  if (existsSync(gateBars)) {
    assert.equal(await sheetText(page), await gateBarsRun(inMillimetres, '--language', 'en', '--decimal-separator',
      await page.locator('#Separator').inputValue()));
  }
  await page.close();
});

// A double gate typed in inches.
const gateTyped = {
  GateName: 'drive', GateQuantity: '1', GateOpening: '10\' 2"', GateHingeGap: '3/8', GateClosingGap: '5/8',
  GateHeight: '60', GateRise: '10 1/4', GateFrameProfile: '1 1/2x1 1/2', GateFace: '1 1/2',
  GatePicketProfile: '3/4x3/4', GateThickness: '3/4', GateAllowance: '1/8', GatePicketsOrGap: '4', GateMiddleRails: '16; 40 1/2',
};
const gateFile = {
  name: 'drive', quantity: 1, opening: '10\' 2"', leaves: 2, hingeGap: '3/8', centreGap: '5/8', height: '60',
  shape: 'circular-arc', rise: '10 1/4', frame: { profile: '1 1/2x1 1/2', face: '1 1/2' },
  picket: { profile: '3/4x3/4', thickness: '3/4', allowance: '1/8' }, maxGap: '4', middleRails: ['16', '40 1/2'],
};
const gateJob = { profiles: { '1 1/2x1 1/2': { stockLength: '20\'' }, '3/4x3/4': { stockLength: '20\'' } }, gates: [gateFile] };

test('a gate typed in inches: its members, punch schedules and drawing in inches as gate-bars --units in; kept in millimetres', async () => {
  for (const language of ['pl', 'en']) {
    const page = await openIn(`?units=in&fraction=16&feet=0&lang=${language}`);
    await page.evaluate(() => localStorage.removeItem('branky-job'));
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    await page.locator('#GateCompute').waitFor();
    await useJobSection(page);
    for (const [id, text] of Object.entries(gateTyped)) await page.locator(`#${id}`).fill(text);
    await page.locator('#GateLeaves').selectOption('2');
    await page.locator('input[name="gateShape"][value="4"]').check();
    await page.locator('#GateCompute').click();
    await page.waitForFunction(() => !document.getElementById('GateLines').hidden);
    // On the screen a length in inches is not broken where a line wraps: its spaces are no-break ones.
    const shown = await page.locator('#GateLines li').allTextContents();
    assert.ok(shown.some((line) => /\d\u00a0\d+\/\d+"/.test(line)) && shown.every((line) => !/\d \d+\/\d+"/.test(line)));
    const lines = shown.map((line) => line.replaceAll('\u00a0', ' '));
    assert.ok(lines.length > 20, `${lines.length} lines`);
    const separator = await page.locator('#Separator').inputValue();
    if (existsSync(gateBars)) {
      const printed = await gateBarsRun(gateJob, '--units', 'in', '--language', language, '--decimal-separator', separator);
      assert.deepEqual(lines, printed.split('\n').filter((line) => line !== '').slice(0, lines.length));
    }
    assert.ok(lines.every((line) => !/\dmm|\d mm/.test(line)), lines.join('\n'));
    // The drawing's labels in inches too: the opening as typed, to the step.
    const labels = await page.locator('#GateDrawing svg text').allTextContents();
    assert.ok(labels.includes('122"') || labels.some((label) => label.includes('122"')), labels.join(' | '));
    assert.ok(labels.every((label) => !/mm/.test(label)), labels.join(' | '));
    if (language === 'en') {
      assert.equal(await page.locator('#GateOpening').evaluate((e) => e.labels[0].textContent.trim()), 'Opening between posts O (in)');
      assert.deepEqual(await tooWide(page), []);
      assert.deepEqual(await axeViolations(page), []);
      if (shots) await page.locator('#Gate').screenshot({ path: join(shots, 'gate-inches-360.png') });

      // Into the job in millimetres; the job's row and plan in inches, as gate-bars plans the inch file.
      await page.locator('#GateAdd').click();
      await page.locator('#JobPanels tbody tr').first().waitFor();
      const stored = await storedJob(page);
      const gate = stored.gates[0];
      assert.deepEqual([gate.opening, gate.hingeGap, gate.centreGap, gate.height, gate.rise, gate.frame.face,
        gate.picket.thickness, gate.picket.allowance, gate.maxGap, ...gate.middleRails].map(Number),
      [3098.8, 9.525, 15.875, 1524, 260.35, 38.1, 19.05, 3.175, 101.6, 406.4, 1028.7]);
      assert.deepEqual((await panelCells(page))[0].slice(4, 7), ['122" × 60"', '10 1/4"', 'gap ≤ 4"']);
      await planJob(page);
      if (existsSync(gateBars)) {
        const job = await storedJob(page);
        // The page's job has the gate's profiles at 20' stock with a 1/8" saw (a new profile's), as the inch file says.
        const inches = { ...gateJob, profiles: Object.fromEntries(Object.keys(job.profiles).map((name) => [name, { stockLength: '20\'', kerf: '1/8' }])) };
        assert.equal(await sheetText(page), await gateBarsRun(inches, '--units', 'in', '--language', 'en', '--decimal-separator', separator));
      }
      assert.deepEqual(await axeViolations(page), []);
      await page.setViewportSize({ width: 1280, height: 900 });
      assert.deepEqual(await axeViolations(page), []);
      await page.setViewportSize(phone);

      // Edited from the job: the form takes the gate back in inches.
      await page.getByRole('button', { name: 'Edit: drive' }).click();
      assert.equal(await page.locator('#GateOpening').inputValue(), '122"');
      assert.equal(await page.locator('#GateMiddleRails').inputValue(), '16"; 40 1/2"');

      // A text that is no length in inches: refused by the field's name, no figures shown.
      await page.locator('#GateHingeGap').fill('3/8 in');
      await page.locator('#GateCompute').click();
      await page.locator('#GateStatus').filter({ hasText: 'not a length' }).waitFor();
      assert.equal(await page.locator('#GateStatus').textContent(), 'Gap at the hinges (in): “3/8 in” is not a length in inches (36 1/2, 5\' 3-7/16")');
      assert.equal(await page.locator('#GateLines').isHidden(), true);
    }
    await page.close();
  }
});
