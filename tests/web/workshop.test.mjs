// The page's circular arcs and workshop panel in chromium: the new shapes give gate-bars'
// table, the panel gives gate-bars' --workshop figures and cut angles, the max-gap field sets
// the spin field, the drawing is gate-bars' SVG on the page and on the printed sheet, the
// panel's inputs live in the address, a circle that cannot stand is refused in the message
// box, and the panel holds at 360 px and offline.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { startServer, startBrowser, openPage, useJobSection } from './harness.mjs';

const here = new URL('.', import.meta.url).pathname;
const nativeGateBars = process.env.BRANKY_GATE_BARS || join(here, '../../build/cli/gate-bars');
const shotDir = join(here, '../../build-wasm/web-test-shots');
const worked = { Edit1: '2000', Edit2: '1000', Edit3: '300', Edit5: '20', Edit4: '5' };
const workedOptions = ['--width', '2000', '--end-height', '1000', '--rise', '300', '--thickness', '20', '--allowance', '5'];

// gate-bars' output for the same gate, when the native program is built.
function gateBars(args) {
  if (!existsSync(nativeGateBars)) return null;
  return execFileSync(nativeGateBars, args, { encoding: 'utf8', env: { LC_ALL: 'C' } });
}

async function typeGate(page, { shape, gaps = '4', fields = worked, panel = {} }) {
  for (const [id, text] of Object.entries(fields)) await page.locator(`#${id}`).fill(text);
  await page.getByLabel(shape, { exact: true }).check();
  await page.locator('#SpinEdit1').fill(gaps);
  for (const [id, text] of Object.entries(panel)) await page.locator(`#${id}`).fill(text);
  await page.locator('#Separator').selectOption('.');
}
const compute = (page) => page.getByRole('button', { name: '--Provést výpočet--' }).click();
const tableText = (page) => page.locator('#RichEdit1').evaluate((e) => e.textContent);
const panelLines = (page) => page.locator('#WorkshopLines').evaluate((e) => e.textContent);
const angleRows = (page) => page.locator('#CutAngles tbody tr').evaluateAll(
  (rows) => rows.map((r) => [...r.cells].map((c) => c.textContent)));

let browser;
let server;
let page;
const scriptErrors = [];
before(async () => {
  browser = await startBrowser();
  server = await startServer();
  page = await openPage(browser.context, server.url);
  page.on('pageerror', (e) => scriptErrors.push(e.message));
});
after(async () => {
  await page?.close();
  await browser?.close();
  await server?.stop();
});

describe('the circular arcs and the workshop panel', () => {
  test('both circular arcs give gate-bars\' table and --workshop figures, the cut angle beside each bar', async () => {
    for (const [label, keyword] of [['Kruhový oblouk.', 'circular-arc'], ['obr. Kruhový oblouk.', 'inverted-circular-arc']]) {
      await typeGate(page, { shape: label, panel: { RailHeight: '40', MassPerMetre: '0.785', PricePerMetre: '30' } });
      await compute(page);
      const table = await tableText(page);
      assert.ok(table.includes(keyword === 'circular-arc' ? '1229.93' : '770.068'), table);
      const expected = gateBars([...workedOptions, '--shape', keyword, '--gaps', '4', '--decimal-separator', '.',
        '--workshop', '--rail-height', '40', '--mass-per-metre', '0.785', '--price-per-metre', '30']);
      const lines = await panelLines(page);
      const rows = await angleRows(page);
      assert.equal(rows.length, 5);
      assert.deepEqual(rows.map((r) => r[0]), ['1.', '2.', '3.', '4.', '5.']);
      assert.equal(rows[2][2], '0.0°');
      assert.equal(rows[0][1], '1000.00');  // the table's own length field, not 999.999
      if (expected !== null) {
        const [tablePart, workshopPart] = expected.split('\nDílenské údaje:\n');
        assert.equal(`${table}\n`, tablePart.split('\n').slice(0, -2).join('\n') + '\n');
        for (const line of workshopPart.split('\n').filter((l) => l && !l.startsWith('   ') && !l.startsWith('Úhly')))
          assert.ok(lines.split('\n').includes(line), `the panel lacks "${line}":\n${lines}`);
        const angles = workshopPart.split('\n').filter((l) => l.startsWith('   ')).map((l) => l.trim().split(/\s+/)[1]);
        assert.deepEqual(rows.map((r) => r[2]), angles);
      }
      if (keyword === 'circular-arc') assert.ok(lines.includes('Poloměr oblouku = 1783.5mm'), lines);
    }
  });

  test('the drawing under the table is gate-bars\' SVG, a circle for the circular arc', async () => {
    await typeGate(page, { shape: 'Kruhový oblouk.', gaps: '8' });
    await compute(page);
    const drawn = await page.locator('#Drawing svg').evaluate((svg) => ({
      bars: svg.querySelectorAll('rect.bar').length,
      arc: svg.querySelector('path.top-line')?.getAttribute('d'),
      width: svg.getBoundingClientRect().width,
      markup: new XMLSerializer().serializeToString(svg),
    }));
    assert.equal(drawn.bars, 9);
    assert.equal(drawn.arc, 'M 10,-1000 A 1783.5,1783.5 0 0,1 1990,-1000');
    assert.ok(drawn.width > 300);
    const expected = gateBars([...workedOptions, '--shape', 'circular-arc', '--gaps', '8', '--decimal-separator', '.',
      '--svg', '-']);
    if (expected !== null) {
      // The same drawing: every bar rectangle and the top line as gate-bars writes them.
      for (const element of expected.match(/<(rect class="bar"|path class="top-line")[^>]*>/g))
        assert.ok(drawn.markup.includes(element.replace(/"\/>$/, '"')), `the page's drawing lacks ${element}`);
    }
    // A roof is drawn too, and redrawn after every compute.
    await typeGate(page, { shape: 'Strěcha.', gaps: '3' });
    await compute(page);
    assert.equal(await page.locator('#Drawing rect.bar').count(), 4);
    assert.equal(await page.locator('#Drawing path.top-line').count(), 0);
    mkdirSync(shotDir, { recursive: true });
    await typeGate(page, { shape: 'Kruhový oblouk.', gaps: '8' });
    await compute(page);
    await page.locator('#Drawing').screenshot({ path: join(shotDir, 'web-drawing.png') });
  });

  test('a roof bar under the ridge shows the angles of both slopes', async () => {
    await typeGate(page, { shape: 'Strěcha.', gaps: '2' });
    await compute(page);
    assert.deepEqual((await angleRows(page)).map((r) => r[2]), ['16.9°', '±16.9°', '-16.9°']);
    assert.ok((await panelLines(page)).includes('Sklon střechy = 16.9°'));
    assert.equal(await page.locator('#rowRail').isVisible(), false);  // a rail is rolled for circles only
  });

  test('the max-gap field sets the spin field, decided exactly; too small a gap is said in the message box', async () => {
    await typeGate(page, { shape: 'Oblouk.', gaps: '4' });
    for (const [maxGap, gaps] of [['178', '10'], ['177.99', '11'], ['2000', '1']]) {
      await page.locator('#MaxGap').fill(maxGap);
      await page.locator('#MaxGap').press('Tab');
      assert.equal(await page.locator('#SpinEdit1').inputValue(), gaps, `max gap ${maxGap}`);
    }
    await page.locator('#MaxGap').fill('120');
    await page.locator('#MaxGap').press('Enter');  // sets the spin field and computes
    assert.equal(await page.locator('#SpinEdit1').inputValue(), '15');
    assert.ok((await panelLines(page)).includes('Světlá mezera mezi tyčkami = 112.0mm'));
    await page.locator('#MaxGap').fill('50');
    await page.locator('#MaxGap').press('Tab');
    assert.ok(await page.locator('#message').evaluate((d) => d.open));
    assert.match(await page.locator('#messageText').textContent(), /^Ani 22 mezer nedá světlou mezeru nejvýš 50.0 mm: nechají 70.0 mm\.$/);
    await page.locator('#message button').click();
    assert.equal(await page.locator('#SpinEdit1').inputValue(), '15');  // unchanged
    await page.locator('#MaxGap').fill('');
  });

  test('a max gap typed under a shown table computes it again at once; a job panel takes the mass and price', async () => {
    await typeGate(page, { shape: 'Oblouk.', gaps: '4', panel: { MassPerMetre: '0.785', PricePerMetre: '30' } });
    await compute(page);
    assert.match(await tableText(page), /\n {3}5\. /);
    await page.locator('#MaxGap').fill('120');
    await page.locator('#MaxGap').press('Tab');
    assert.equal(await page.locator('#SpinEdit1').inputValue(), '15');
    const table = await tableText(page);
    assert.match(table, /\n {3}16\. /);  // 15 gaps, 16 bars: the table follows the field
    assert.ok((await panelLines(page)).includes('Světlá mezera mezi tyčkami = 112.0mm'));
    // Into the job: the profile had no mass or price, now it has the panel's; one it had stays.
    await page.locator('#JobClear').click();
    await useJobSection(page);  // the job reader checks the figures carried
    await page.locator('#JobAdd').click();
    const profile = () => page.evaluate(() => Object.values(JSON.parse(localStorage.getItem('branky-job')).profiles)[0]);
    assert.deepEqual(await profile(), { stockLength: '6000', kerf: '3', massPerMetre: '0.785', pricePerMetre: '30' });
    assert.equal(await page.locator('#JobMass').inputValue(), '0.785');
    await page.locator('#MassPerMetre').fill('2');
    await page.locator('#JobAdd').click();
    assert.equal((await profile()).massPerMetre, '0.785');
    await page.locator('#JobClear').click();
    for (const id of ['MaxGap', 'MassPerMetre', 'PricePerMetre']) await page.locator(`#${id}`).fill('');
  });

  test('a circle higher than a semicircle is refused in the message box, and the panel is emptied', async () => {
    await typeGate(page, { shape: 'Kruhový oblouk.', fields: { ...worked, Edit3: '991' } });
    await compute(page);
    assert.ok(await page.locator('#message').evaluate((d) => d.open));
    assert.match(await page.locator('#messageText').textContent(), /^Kruhový oblouk smí převýšit nejvýš polovinu rozpětí/);
    await page.locator('#message button').click();
    assert.equal(await page.locator('#WorkshopResult').isVisible(), false);
    assert.equal(await page.locator('#Drawing svg').count(), 0);
  });

  test('the panel\'s inputs are kept in the address and come back from it', async () => {
    await typeGate(page, { shape: 'obr. Kruhový oblouk.', gaps: '6',
      panel: { RailHeight: '30', MassPerMetre: '1.13', PricePerMetre: '45', MaxGap: '' } });
    await compute(page);
    const address = new URL(page.url()).hash;
    for (const part of ['shape=inverted-circular-arc', 'rail-height=30', 'mass-per-metre=1.13', 'price-per-metre=45', 'gaps=6'])
      assert.ok(address.includes(part), address);
    const other = await browser.context.newPage();
    try {
      await other.goto(`${server.url}${address}`);
      await other.waitForSelector('html[data-ready="true"]');
      assert.equal(await other.locator('#RailHeight').inputValue(), '30');
      assert.equal(await other.locator('#RadioButton6').isChecked(), true);
      const lines = await panelLines(other);
      assert.ok(lines.includes('Výška madla = 30'), lines);
      assert.ok(lines.includes('Cena materiálu = '), lines);
    } finally {
      await other.close();
    }
  });

  test('the printed sheet holds the report, the workshop figures and the drawing', async () => {
    await typeGate(page, { shape: 'Kruhový oblouk.', panel: { RailHeight: '40', MassPerMetre: '', PricePerMetre: '' } });
    await compute(page);
    // The whole line: the last test's report, still there for a moment, says OBRÁCENÝ KRUHOVÝ OBLOUK.
    await page.waitForFunction(() => document.getElementById('report').textContent.includes('Provedení tvaru = KRUHOVÝ OBLOUK'));
    await page.emulateMedia({ media: 'print' });
    const look = await page.evaluate(() => ({
      workshopShown: getComputedStyle(document.getElementById('reportWorkshop')).display !== 'none',
      drawingBars: document.querySelectorAll('#reportDrawing rect.bar').length,
      report: document.getElementById('report').textContent,
      workshop: document.getElementById('reportWorkshopLines').textContent,
    }));
    await page.emulateMedia({ media: null });
    assert.ok(look.workshopShown);
    assert.equal(look.drawingBars, 5);
    // The report itself stays the window's: gate-bars --report without the total line under
    // the table (the printed report has it among its ten lines); the figures follow it.
    const report = gateBars([...workedOptions, '--shape', 'circular-arc', '--gaps', '4', '--decimal-separator', '.', '--report']);
    if (report !== null) assert.equal(`${look.report}\n`, report.replace(/^Délka materiálu je: .*\n/m, ''));
    assert.ok(look.report.includes('Provedení tvaru = KRUHOVÝ OBLOUK'));
    assert.ok(look.workshop.includes('Poloměr oblouku = 1783.5mm'));
    assert.ok(look.workshop.includes('   2.          16.1°'));
    const pdf = await page.pdf({ format: 'A4' });
    mkdirSync(shotDir, { recursive: true });
    writeFileSync(join(shotDir, 'workshop-report.pdf'), pdf);
    const text = execFileSync('pdftotext', ['-enc', 'UTF-8', join(shotDir, 'workshop-report.pdf'), '-'], { encoding: 'utf8' });
    assert.ok(text.includes('Délka madla před ohnutím'), text);
  });

  test('at 360 px the panel fits without sideways scrolling, its fields thumb-sized; screenshot', async () => {
    await typeGate(page, { shape: 'Kruhový oblouk.', gaps: '10', panel: { RailHeight: '40', MassPerMetre: '0.785' } });
    await compute(page);
    await page.setViewportSize({ width: 360, height: 740 });
    try {
      const widths = await page.evaluate(() => ({ page: document.scrollingElement.scrollWidth, view: innerWidth }));
      assert.ok(widths.page <= widths.view, JSON.stringify(widths));
      for (const id of ['MaxGap', 'RailHeight', 'MassPerMetre', 'PricePerMetre']) {
        const box = await page.locator(`#${id}`).boundingBox();
        assert.ok(box.width >= 48 && box.height >= 48, `${id}: ${JSON.stringify(box)}`);
      }
      const drawing = await page.locator('#Drawing svg').boundingBox();
      assert.ok(drawing.width <= 360 && drawing.width > 250, JSON.stringify(drawing));
      // A tap opens the drawing over the screen, every label at least 12 px high.
      await page.locator('#Drawing .drawing-open').click();
      assert.ok(await page.locator('#DrawingView').evaluate((d) => d.open));
      const smallest = await page.locator('#DrawingView svg').evaluate((svg) => Math.min(...[...svg.querySelectorAll('text')]
        .map((t) => Number(t.closest('[font-size]').getAttribute('font-size')) * svg.getScreenCTM().a)));
      assert.ok(smallest >= 12 - 1e-9, `labels of ${smallest} px`);
      await page.screenshot({ path: join(shotDir, 'web-phone-drawing.png') });
      await page.getByRole('button', { name: 'Zavřít výkres' }).click();
      assert.equal(await page.locator('#DrawingView').evaluate((d) => d.open), false);
      mkdirSync(shotDir, { recursive: true });
      await page.locator('#Workshop').screenshot({ path: join(shotDir, 'web-phone-workshop.png') });
    } finally {
      await page.setViewportSize({ width: 1024, height: 768 });
    }
  });

  test('offline, the panel and the drawing still come', async () => {
    const own = await startServer();
    const other = await browser.context.newPage();
    try {
      await other.goto(own.url);
      await other.waitForSelector('html[data-ready="true"]');
      await other.evaluate(() => navigator.serviceWorker.ready);
      await other.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 })
        .catch(() => other.reload());
      await own.stop();
      await browser.context.setOffline(true);
      await other.goto(`${own.url}#shape=circular-arc&width=2000&end-height=1000&rise=300&thickness=20&allowance=5&gaps=4`);
      await other.waitForSelector('html[data-ready="true"]');
      await other.waitForSelector('#Drawing svg');
      assert.ok((await panelLines(other)).includes('1783'));
    } finally {
      await browser.context.setOffline(false);
      await other.close();
      await own.stop().catch(() => {});
    }
  });

  test('no script error was raised on the way', () => {
    assert.deepEqual(scriptErrors, []);
  });
});
