// The page's job section in chromium: panels added from the form with a name and a quantity,
// edited and removed; the profile; the plan, the same text as gate-bars --job prints for the
// job's file; kept over a reload; downloaded and uploaded as that file; the printed sheet.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdtemp, readFile, writeFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startServer, startBrowser, openPage, useJobSection } from './harness.mjs';

const gateBars = process.env.BRANKY_GATE_BARS || new URL('../../build/cli/gate-bars', import.meta.url).pathname;
const fields = { Edit1: '2000', Edit2: '1000', Edit3: '300', Edit5: '20', Edit4: '5', SpinEdit1: '10' };

let browser;
let server;
let folder;
before(async () => {
  browser = await startBrowser({ acceptDownloads: true });
  server = await startServer();
  folder = await mkdtemp(join(tmpdir(), 'branky-job-'));
});
after(async () => {
  await browser.close();
  await server.stop();
  await rm(folder, { recursive: true, force: true });
});

async function addPanel(page, values, name, quantity, shapeId = 'RadioButton1') {
  for (const [id, text] of Object.entries(values)) await page.locator(`#${id}`).fill(text);
  await page.locator(`#${shapeId}`).check();
  await page.locator('#JobName').fill(name);
  await page.locator('#JobQuantity').fill(quantity);
  await page.locator('#JobAdd').click();
}
const storedJob = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('branky-job')));
const panelNames = (page) => page.locator('#JobPanels tbody tr td:first-child').allTextContents();
// The sheet as printed and downloaded (on the screen it is a list of its lines).
const resultText = (page) => page.locator('#JobSheet').evaluate((e) => e.textContent);
/// Plans the job in the page's worker and waits for it to end.
async function planJob(page) {
  await page.locator('#JobPlan').click();
  await page.locator('#JobPlanning').waitFor({ state: 'hidden' });
}

// What gate-bars --job prints for the same file, with the page's decimal mark, in the page's Czech.
async function gateBarsText(job, separator) {
  const file = join(folder, 'job.json');
  await writeFile(file, JSON.stringify(job));
  return execFileSync(gateBars, ['--job', file, '--language', 'cs', '--decimal-separator', separator], { encoding: 'utf8' });
}

test('a job built on the page plans as gate-bars --job plans its file, and survives a reload', async () => {
  const page = await openPage(browser.context, server.url);
  await page.evaluate(() => localStorage.removeItem('branky-job'));
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
  assert.equal(await page.locator('#JobPlan').isDisabled(), true);

  await addPanel(page, fields, 'brána', '1');
  await addPanel(page, { ...fields, Edit1: '1800', Edit2: '900', Edit3: '150', SpinEdit1: '12' }, 'plot', '6', 'RadioButton2');
  await page.locator('#JobLeftovers').fill('2500 1800 1800');
  await page.locator('#JobLeftovers').dispatchEvent('change');
  assert.deepEqual(await panelNames(page), ['brána', 'plot']);

  const job = await storedJob(page);
  assert.deepEqual(job.panels[1], {
    name: 'plot', quantity: 6, profile: '20x20', shape: 'inverted-arc',
    width: '1800', endHeight: '900', rise: '150', thickness: '20', allowance: '5', gaps: '12',
  });
  assert.deepEqual(job.profiles, { '20x20': { stockLength: '6000', kerf: '3', leftovers: ['2500', '1800', '1800'] } });

  await planJob(page);
  const separator = await page.locator('#Separator').inputValue();
  const text = await resultText(page);
  if (existsSync(gateBars)) assert.equal(text, await gateBarsText(job, separator));
  assert.match(text, /\nNových tyčí: \d+ \(/);

  // Kept in the browser: after a reload the same panels and profile.
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
  assert.deepEqual(await panelNames(page), ['brána', 'plot']);
  assert.equal(await page.locator('#JobLeftovers').inputValue(), '2500 1800 1800');

  // Edit puts a panel back into the form; saving replaces it. Remove takes it out.
  await page.getByRole('button', { name: 'Upravit: plot' }).click();
  assert.equal(await page.locator('#Edit1').inputValue(), '1800');
  assert.equal(await page.locator('#RadioButton2').isChecked(), true);
  assert.equal(await page.locator('#JobQuantity').inputValue(), '6');
  await page.locator('#JobQuantity').fill('4');
  await page.locator('#JobAdd').click();
  assert.equal((await storedJob(page)).panels[1].quantity, 4);
  await page.getByRole('button', { name: 'Odebrat: brána' }).click();
  assert.deepEqual(await panelNames(page), ['plot']);

  // A quantity that is no whole number is refused with a message.
  await page.locator('#JobQuantity').fill('1,5');
  await page.locator('#JobAdd').click();
  assert.equal(await page.locator('#message').evaluate((d) => d.open), true);
  await page.locator('#message button').click();
  assert.deepEqual(await panelNames(page), ['plot']);
  await page.close();
});

test('the job downloads as the file gate-bars reads, a file uploads, a bad one is refused by name', async () => {
  const page = await openPage(browser.context, server.url);
  await page.locator('#JobClear').click();
  await addPanel(page, fields, 'vrata', '2', 'RadioButton3');
  const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#JobDownload').click()]);
  const file = join(folder, 'downloaded.json');
  await download.saveAs(file);
  assert.equal(download.suggestedFilename(), 'zakazka.json');
  assert.deepEqual(JSON.parse(await readFile(file, 'utf8')), await storedJob(page));
  if (existsSync(gateBars)) execFileSync(gateBars, ['--job', file], { encoding: 'utf8' });  // it reads it

  const upload = join(folder, 'upload.json');
  await writeFile(upload, JSON.stringify({
    profiles: { '16x16': { stockLength: 3000, kerf: 2 } },
    panels: [{ name: 'plot A', quantity: 3, width: 1500, endHeight: 800, rise: 100, thickness: 16, allowance: 0 }],
  }));
  await page.locator('#JobUpload').setInputFiles(upload);
  await page.waitForFunction(() => document.querySelector('#JobSheet').textContent !== '');
  assert.deepEqual(await panelNames(page), ['plot A']);
  assert.equal(await page.locator('#JobProfileName').inputValue(), '16x16');
  assert.match(await resultText(page), /^Pole plot A, počet 3, profil 16x16\n/);
  await page.screenshot({ path: join(tmpdir(), 'branky-job-section.png'), fullPage: true });

  const bad = join(folder, 'bad.json');
  await writeFile(bad, '{"profiles": {"p": {"stockLength": 6000}}, "panels": [{"width": "12a"}]}');
  await page.locator('#JobUpload').setInputFiles(bad);
  await page.waitForFunction(() => document.querySelector('#message').open);
  assert.equal(await page.locator('#messageText').textContent(), 'Soubor bad.json nelze načíst: panels[0].width: není číslo: "12a"');
  await page.locator('#message button').click();
  assert.deepEqual(await panelNames(page), ['plot A']);  // the job stays
  await page.close();
});

test('a panel takes the circular arcs, the max gap and the rail height from the form, and gives them back', async () => {
  const page = await openPage(browser.context, server.url);
  await page.locator('#JobClear').click();
  // A circular arc with a max gap and a rail; then an inverted one with its gap count.
  for (const [id, text] of Object.entries(fields)) await page.locator(`#${id}`).fill(text);
  await page.locator('#RadioButton5').check();
  await page.locator('#MaxGap').fill('150');
  await page.locator('#RailHeight').fill('40');
  await addPanel(page, fields, 'brána', '1', 'RadioButton5');
  assert.equal(await page.locator('#SpinEdit1').inputValue(), '12');  // the max gap set the spin field
  await page.locator('#MaxGap').fill('');
  await addPanel(page, { ...fields, Edit1: '1800', Edit3: '150', SpinEdit1: '12' }, 'plot', '6', 'RadioButton6');
  // A rail height on a roof is not the roof's: not carried.
  await addPanel(page, { ...fields, SpinEdit1: '8' }, 'vrátka', '2', 'RadioButton3');

  const job = await storedJob(page);
  const common = { profile: '20x20', endHeight: '1000', thickness: '20', allowance: '5' };
  assert.deepEqual(job.panels, [
    { name: 'brána', quantity: 1, shape: 'circular-arc', width: '2000', rise: '300', ...common, maxGap: '150', railHeight: '40' },
    { name: 'plot', quantity: 6, shape: 'inverted-circular-arc', width: '1800', rise: '150', ...common, gaps: '12', railHeight: '40' },
    { name: 'vrátka', quantity: 2, shape: 'roof', width: '2000', rise: '300', ...common, gaps: '8' },
  ]);
  assert.deepEqual((await page.locator('#JobPanels tbody tr td:nth-child(7)').allTextContents()),
    ['mezera ≤ 150 mm', '12', '8']);

  // The downloaded file plans in gate-bars as on the page, and its workshop data has the rail.
  const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#JobDownload').click()]);
  const file = join(folder, 'circles.json');
  await download.saveAs(file);
  assert.deepEqual(JSON.parse(await readFile(file, 'utf8')), job);
  await planJob(page);
  const text = await resultText(page);
  assert.match(text, /^Pole brána, počet 1, profil 20x20\n/);
  if (existsSync(gateBars)) {
    const separator = await page.locator('#Separator').inputValue();
    assert.equal(text, execFileSync(gateBars, ['--job', file, '--language', 'cs', '--decimal-separator', separator], { encoding: 'utf8' }));
    const planned = JSON.parse(execFileSync(gateBars, ['--job', file, '--format', 'json'], { encoding: 'utf8' }));
    assert.equal(planned.panels[0].bars.length, 13);  // 12 gaps from the max gap of 150 mm
    assert.equal(planned.panels[0].rail.height, 40);
    assert.equal(planned.panels[1].rail.height, 40);
    assert.equal(planned.panels[2].rail, undefined);
  }

  // Edit puts the max gap and the rail back; a panel without them empties those fields.
  await page.getByRole('button', { name: 'Upravit: brána' }).click();
  assert.equal(await page.locator('#RadioButton5').isChecked(), true);
  assert.equal(await page.locator('#MaxGap').inputValue(), '150');
  assert.equal(await page.locator('#RailHeight').inputValue(), '40');
  assert.equal(await page.locator('#SpinEdit1').inputValue(), '12');
  await page.getByRole('button', { name: 'Upravit: vrátka' }).click();
  assert.equal(await page.locator('#RadioButton3').isChecked(), true);
  assert.equal(await page.locator('#MaxGap').inputValue(), '');
  assert.equal(await page.locator('#RailHeight').inputValue(), '');
  assert.equal(await page.locator('#SpinEdit1').inputValue(), '8');

  // What the job file would refuse is said at once: a rail of 0, a max gap that 22 gaps miss.
  await page.getByRole('button', { name: 'Upravit: plot' }).click();
  for (const [id, text] of [['#RailHeight', '0'], ['#MaxGap', '10']]) {
    await page.locator(id).fill(text);
    await page.locator('#JobAdd').click();
    assert.equal(await page.locator('#message').evaluate((d) => d.open), true, id);
    await page.locator('#message button').click();
    await page.locator(id).fill(id === '#RailHeight' ? '40' : '');
  }
  assert.deepEqual((await storedJob(page)).panels[1], job.panels[1]);
  await page.close();
});

test('a second profile: chosen for the next panels, renamed with its panels, removed only when unused', async () => {
  const page = await openPage(browser.context, server.url);
  await page.locator('#JobClear').click();
  await addPanel(page, fields, 'brána', '1');
  await page.locator('#JobProfileAdd').click();
  await page.locator('#JobProfileName').fill('16x16');
  await page.locator('#JobProfileName').dispatchEvent('change');
  await page.locator('#JobStock').fill('3000');
  await page.locator('#JobStock').dispatchEvent('change');
  await addPanel(page, { ...fields, Edit1: '1500', Edit2: '800' }, 'plot', '3');
  const job = await storedJob(page);
  assert.deepEqual(Object.keys(job.profiles), ['20x20', '16x16']);
  assert.deepEqual(job.panels.map((p) => p.profile), ['20x20', '16x16']);
  assert.deepEqual(job.profiles['16x16'], { stockLength: '3000', kerf: '3' });
  await planJob(page);
  const text = await resultText(page);
  assert.match(text, /\nPlán řezání, profil 20x20: .*\n[^]*\nPlán řezání, profil 16x16: tyče 3000mm/);
  if (existsSync(gateBars)) assert.equal(text, await gateBarsText(job, await page.locator('#Separator').inputValue()));
  // In use: not removed.
  await page.locator('#JobProfileRemove').click();
  assert.equal(await page.locator('#message').evaluate((d) => d.open), true);
  await page.locator('#message button').click();
  assert.deepEqual(Object.keys((await storedJob(page)).profiles), ['20x20', '16x16']);
  await page.close();
});

test('the printed job sheet holds the plan and nothing else', async () => {
  const page = await openPage(browser.context, server.url);
  await page.locator('#JobClear').click();
  await addPanel(page, fields, 'brána', '1');
  await page.evaluate(() => { window.print = () => { window.printed = document.body.className; }; });
  await planJob(page);
  await page.locator('#JobPrint').click();
  assert.match(await page.evaluate(() => window.printed), /print-job/);
  await page.emulateMedia({ media: 'print' });
  const shown = await page.evaluate(() => [...document.querySelectorAll('body *')]
    .filter((e) => e.getClientRects().length > 0 && e.children.length === 0).map((e) => e.id || e.tagName));
  assert.deepEqual(shown, ['JobSheet']);
  await page.screenshot({ path: join(tmpdir(), 'branky-job-print.png') });
  await page.close();
});

test('offline, with the server gone, the kept job is still there and plans', async () => {
  // A browser of its own, so that the service worker starts from nothing.
  const own = await startBrowser();
  const ownServer = await startServer();
  const page = await own.context.newPage();
  try {
    await page.goto(ownServer.url);
    await page.waitForSelector('html[data-ready="true"]');
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 })
      .catch(() => page.reload());
    await addPanel(page, fields, 'brána', '2');
    await useJobSection(page);  // the job module, fetched as the section was used, kept for the kept job
    await ownServer.stop();
    await own.context.setOffline(true);
    await page.goto(ownServer.url);
    await page.waitForSelector('html[data-ready="true"]');
    assert.deepEqual(await panelNames(page), ['brána']);
    await planJob(page);
    assert.match(await resultText(page), /^Pole brána, počet 2, profil 20x20\n/);
  } finally {
    await own.close();
    await ownServer.stop().catch(() => {});
  }
});
