// The page's gate section in chromium: a double arched gate entered on a phone shows its drawing,
// its members and the punch schedule of each rail, as gate-bars --job computes the same gate,
// and goes into the job, whose plan is gate-bars --job's; axe-core clean, nothing wider than the phone.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtemp, writeFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startServer, startBrowser, openPage, useJobSection, axeViolations, tooWide } from './harness.mjs';

const gateBars = process.env.BRANKY_GATE_BARS || new URL('../../build/cli/gate-bars', import.meta.url).pathname;
const phone = { width: 360, height: 740 };
// The worked double gate, arched across both leaves, with a middle rail.
const typed = {
  GateName: 'vjezd', GateQuantity: '2', GateOpening: '3000', GateHingeGap: '10', GateClosingGap: '15',
  GateHeight: '1500', GateRise: '250', GateFrameProfile: '40x40', GateFace: '40',
  GatePicketProfile: '20x20', GateThickness: '20', GateAllowance: '3', GatePicketsOrGap: '110', GateMiddleRails: '400',
};
const fileGate = {
  name: 'vjezd', quantity: 2, opening: '3000', leaves: 2, hingeGap: '10', centreGap: '15', height: '1500',
  shape: 'arc', rise: '250', frame: { profile: '40x40', face: '40' },
  picket: { profile: '20x20', thickness: '20', allowance: '3' }, maxGap: '110', middleRails: ['400'],
};

let browser;
let server;
let folder;
before(async () => {
  browser = await startBrowser();
  server = await startServer();
  folder = await mkdtemp(join(tmpdir(), 'branky-gate-'));
});
after(async () => {
  await browser?.close();
  await server?.stop();
  await rm(folder, { recursive: true, force: true });
});

async function gateBarsRun(job, ...options) {
  const file = join(folder, 'job.json');
  await writeFile(file, JSON.stringify(job));
  return execFileSync(gateBars, ['--job', file, '--language', 'cs', '--decimal-separator', ',', ...options], { encoding: 'utf8' });
}

test('a double arched gate entered at 360 px: drawing, members, punch schedule as gate-bars; into the job', async () => {
  const page = await openPage(browser.context, server.url);
  await page.setViewportSize(phone);
  await page.evaluate(() => localStorage.removeItem('branky-job'));
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
  await page.locator('#GateCompute').waitFor();
  await useJobSection(page);
  await page.locator('#Separator').selectOption(',');

  for (const [id, text] of Object.entries(typed)) await page.locator(`#${id}`).fill(text);
  await page.locator('#GateLeaves').selectOption('2');
  await page.locator('#GateCountBy').selectOption('maxGap');
  await page.locator('input[name="gateShape"][value="0"]').check();
  await page.locator('#GateCompute').click();

  assert.equal(await page.locator('#GateStatus').textContent(), 'Brána je spočítaná.');
  assert.equal(await page.locator('#GateDrawing svg').isVisible(), true);
  const shownWidth = await page.locator('#GateDrawing svg').evaluate((svg) => svg.getBoundingClientRect().width);
  assert.ok(shownWidth > 200 && shownWidth <= 360, `${shownWidth}`);

  // The same gate alone in a job file: gate-bars prints its members and punch schedules, then the job's plan.
  const gateJob = { profiles: { '40x40': { stockLength: '6000' }, '20x20': { stockLength: '6000' } }, gates: [fileGate] };
  const lines = await page.locator('#GateLines li').allTextContents();
  assert.ok(lines.length > 20, `${lines.length} lines`);
  const printed = await gateBarsRun(gateJob);
  assert.deepEqual(lines, printed.split('\n').filter((line) => line !== '').slice(0, lines.length));
  // In the page's Czech, as gate-bars --language cs prints it.
  const gateLines = lines.filter((line) => /^(Křídlo \d|  (Levý|Pravý) sloupek|  Horní pás|Děrování, křídlo)/.test(line));
  assert.equal(gateLines.filter((line) => line.startsWith('Křídlo ')).length, 2);
  assert.equal(gateLines.filter((line) => line.startsWith('Děrování, křídlo ')).length, 2);
  assert.ok(lines.some((line) => /^  Horní pás: tyčka 1 na /.test(line)));
  assert.ok(lines.some((line) => /^  Střední pás ve výšce 400mm: tyčka 1 na /.test(line)));

  assert.deepEqual(await tooWide(page), []);
  assert.deepEqual(await axeViolations(page), []);

  // Into the job: a row beside the panels, the file's own gate entry, planned as gate-bars plans it.
  await page.locator('#GateAdd').click();
  assert.deepEqual(await page.locator('#JobPanels tbody tr td:first-child').allTextContents(), ['vjezd']);
  const stored = JSON.parse(await page.evaluate(() => localStorage.getItem('branky-job')));
  assert.deepEqual(stored.gates, [fileGate]);
  assert.equal(stored.panels, undefined);
  assert.equal(await page.locator('#JobPlan').isDisabled(), false);
  await page.locator('#JobPlan').click();
  await page.locator('#JobPlanning').waitFor({ state: 'hidden' });
  assert.equal(await page.locator('#JobSheet').evaluate((e) => e.textContent), await gateBarsRun(stored));
  assert.deepEqual(await axeViolations(page), []);

  // Edited from the job: the form takes the gate back, and saving puts it in its place.
  await page.locator('#JobPanels button[aria-label="Upravit: vjezd"]').click();
  for (const [id, text] of Object.entries(typed)) assert.equal(await page.locator(`#${id}`).inputValue(), text, id);
  assert.equal(await page.locator('input[name="gateShape"][value="0"]').isChecked(), true);
  await page.locator('#GateOpening').fill('3200');
  await page.locator('#GateAdd').click();
  const edited = JSON.parse(await page.evaluate(() => localStorage.getItem('branky-job')));
  assert.deepEqual(edited.gates, [{ ...fileGate, opening: '3200' }]);
  assert.equal(await page.locator('#GateAdd').textContent(), 'Přidat bránu do zakázky');
  await page.close();
});

test('a gate that cannot be made says why and shows no figures; the figures follow the page\'s decimal mark', async () => {
  const page = await openPage(browser.context, server.url);
  await page.locator('#GateCompute').waitFor();
  await useJobSection(page);
  await page.locator('#GateClosingGap').fill('5000');
  await page.locator('#GateCompute').click();
  assert.match(await page.locator('#GateStatus').textContent(), /^Bránu nelze spočítat: /);
  assert.equal(await page.locator('#GateDrawing').isHidden(), true);
  assert.equal(await page.locator('#GateLines').isHidden(), true);
  await page.locator('#GateClosingGap').fill('15');
  await page.locator('#Separator').selectOption('.');
  await page.locator('#GateCompute').click();
  assert.match((await page.locator('#GateLines li').allTextContents())[1], /^Otvor 3000mm, rozpětí 2980\.00mm, /);
  await page.locator('#Separator').selectOption(',');
  assert.match((await page.locator('#GateLines li').allTextContents())[1], /^Otvor 3000mm, rozpětí 2980,00mm, /);
  await page.close();
});

test('an uploaded job of a panel, a gate and a piece lists all three; a removed gate leaves the others in the file', async () => {
  const page = await openPage(browser.context, server.url);
  await page.locator('#GateCompute').waitFor();
  await useJobSection(page);
  const job = {
    profiles: { '40x40': { stockLength: '6000' }, '20x20': { stockLength: '6000' } },
    panels: [{ name: 'plot', profile: '20x20', width: '2000', endHeight: '1000', rise: '300', thickness: '20', allowance: '5', gaps: '10' }],
    gates: [fileGate],
    pieces: [{ name: 'sloupek', profile: '40x40', length: '2000', quantity: 2 }],
  };
  await page.locator('#JobUpload').setInputFiles({ name: 'zakazka.json', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify(job)) });
  await page.locator('#JobStatus').filter({ hasText: 'Zakázka je spočítaná.' }).waitFor();
  assert.deepEqual(await page.locator('#JobPanels tbody tr td:first-child').allTextContents(), ['plot', 'vjezd', 'sloupek']);
  assert.equal(await page.locator('#JobSheet').evaluate((e) => e.textContent), await gateBarsRun(job));
  await page.locator('#JobPanels button[aria-label="Odebrat: vjezd"]').click();
  const stored = JSON.parse(await page.evaluate(() => localStorage.getItem('branky-job')));
  assert.deepEqual(stored, { profiles: job.profiles, panels: job.panels, pieces: job.pieces });
  await page.close();
});
