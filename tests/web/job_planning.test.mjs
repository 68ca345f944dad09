// A real job on a phone: 5 designs x 200 copies planned in the worker while the page answers
// (no main-thread task of 100 ms or more), with progress and a Cancel that changes nothing, the
// sheet the same as gate-bars --job prints; nothing wider than the screen and axe-core clean
// with the job computed. And a kept job the reader refuses: the page opens, says so, offers the
// text for download and keeps it until a new job replaces it.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startServer, startBrowser, openPage, axeViolations, tooWide } from './harness.mjs';

const gateBars = process.env.BRANKY_GATE_BARS || new URL('../../build/cli/gate-bars', import.meta.url).pathname;
const jobFile = new URL('../reference/jobs/five_designs_200.json', import.meta.url).pathname;
// A job that plans until the whole work budget is spent, four times over (each profile has a
// budget of its own): seconds in the page on a fast machine too, time to see progress and cancel.
const outOfWork = JSON.parse(readFileSync(new URL('../reference/jobs/out_of_work.json', import.meta.url), 'utf8'));
const slowJob = { profiles: {}, panels: [] };
for (const copy of ['a', 'b', 'c', 'd']) {
  for (const [name, profile] of Object.entries(outOfWork.profiles)) slowJob.profiles[`${name}-${copy}`] = profile;
  const [first] = Object.keys(outOfWork.profiles);
  slowJob.panels.push(...outOfWork.panels.map((panel) => ({ ...panel, name: `${panel.name}${copy}`, profile: `${panel.profile ?? first}-${copy}` })));
}
const slowJobFile = join(mkdtempSync(join(tmpdir(), 'branky-slow-job-')), 'slow.json');
writeFileSync(slowJobFile, JSON.stringify(slowJob, null, 1));
const phone = { width: 360, height: 740 };
const desktop = { width: 1280, height: 800 };

let browser;
let server;
before(async () => {
  browser = await startBrowser({ acceptDownloads: true });
  server = await startServer();
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

const storedJob = (page) => page.evaluate(() => localStorage.getItem('branky-job'));
const sheetText = (page) => page.locator('#JobSheet').evaluate((e) => e.textContent);
const planningShown = (page) => page.locator('#JobPlanning').isVisible();


describe('a job of 5 designs x 200 copies at 360 px', () => {
  let page;
  before(async () => {
    await browser.context.addInitScript(() => {
      window.longTasks = [];
      new PerformanceObserver((list) => { for (const e of list.getEntries()) window.longTasks.push(e.duration); })
        .observe({ type: 'longtask' });
    });
    page = await openPage(browser.context, server.url);
    await page.setViewportSize(phone);
  });
  after(async () => page?.close());

  test('progress, Cancel that leaves the job, then the plan of gate-bars with no long task', { timeout: 600000 }, async () => {
    await page.locator('#JobClear').click();
    await page.locator('#JobUpload').setInputFiles(slowJobFile);
    await page.locator('#JobPlanning').waitFor({ state: 'visible' });
    const stored = await storedJob(page);
    assert.deepEqual(JSON.parse(stored), JSON.parse(readFileSync(slowJobFile, 'utf8')));
    assert.equal(await page.locator('#JobProgress').isVisible(), true);
    await page.waitForFunction(() => document.getElementById('JobElapsed').textContent !== '0 s');
    await page.locator('#JobCancel').click();
    assert.equal(await planningShown(page), false);
    assert.equal(await page.locator('#JobStatus').textContent(), 'Výpočet zrušen.');
    assert.equal(await storedJob(page), stored);
    assert.equal(await sheetText(page), '');
    assert.equal(await page.locator('#JobPlan').isEnabled(), true);

    // The 5 x 200 job planned to the end; the page answers all the while.
    await page.evaluate(() => {
      window.longTasks = [];
      // Each value the progress bar takes, and whether the plan was on the page by then.
      window.progressSeen = [];
      const bar = document.getElementById('JobProgress');
      new MutationObserver(() => window.progressSeen.push({ value: bar.value, planShown: !document.getElementById('JobResult').hidden }))
        .observe(bar, { attributes: true, attributeFilter: ['value'] });
    });
    await page.locator('#JobUpload').setInputFiles(jobFile);
    await page.locator('#JobPlanning').waitFor({ state: 'visible' });
    assert.deepEqual(JSON.parse(await storedJob(page)), JSON.parse(readFileSync(jobFile, 'utf8')));
    const typed = '1234';
    await page.locator('#JobName').pressSequentially(typed);  // typing goes on during the plan
    assert.equal(await page.locator('#JobName').inputValue(), typed);
    await page.locator('#JobName').fill('');
    await page.locator('#JobResult').waitFor({ state: 'visible', timeout: 600000 });
    // The share of the work budget spent rose above 0 before the plan showed.
    const seen = await page.evaluate(() => window.progressSeen);
    assert.ok(seen.some(({ value, planShown }) => value > 0 && !planShown), JSON.stringify(seen));
    assert.ok(seen.every(({ value }) => value >= 0 && value <= 1), JSON.stringify(seen));
    await page.waitForTimeout(1500);  // every slice of the sheet on the page
    const longest = await page.evaluate(() => Math.max(0, ...window.longTasks));
    console.log(`longest main-thread task while the job was planned and shown: ${longest.toFixed(0)} ms`);
    assert.ok(longest < 100, `a task of ${longest} ms`);
    const text = await sheetText(page);
    assert.match(text, /\nNových tyčí: \d+ /);
    if (existsSync(gateBars)) {
      const separator = await page.locator('#Separator').inputValue();
      assert.equal(text, execFileSync(gateBars, ['--job', jobFile, '--language', 'cs', '--decimal-separator', separator], { encoding: 'utf8', maxBuffer: 1 << 26 }));
    }
    // The list on the screen holds every line of the sheet.
    const items = await page.locator('#JobResult li').count();
    assert.equal(items, text.split('\n').filter((line) => line !== '').length);
    assert.equal(await page.locator('#JobResult').getAttribute('tabindex'), '0');
  });

  test('nothing wider than the screen, axe-core clean at 360 px and 1280 px with the job computed', { timeout: 120000 }, async () => {
    assert.notEqual(await sheetText(page), '');
    for (const size of [phone, desktop]) {
      await page.setViewportSize(size);
      if (size === phone) {
        assert.deepEqual(await tooWide(page), []);
        // Every control of the job section (each panel's Upravit and Odebrat too) 48 px, 8 px apart.
        const boxes = await page.locator('#Job').evaluate((job) => [...job.querySelectorAll('input, select, button')]
          .filter((e) => e.getClientRects().length > 0)
          .map((e) => { const r = e.getBoundingClientRect(); return { id: e.id || e.getAttribute('aria-label'), left: r.left, top: r.top, right: r.right, bottom: r.bottom }; }));
        assert.ok(boxes.length >= 20, `${boxes.length} controls`);
        for (const [i, a] of boxes.entries()) {
          assert.ok(a.right - a.left >= 48 && a.bottom - a.top >= 48, JSON.stringify(a));
          for (const b of boxes.slice(i + 1)) {
            const gap = Math.max(b.left - a.right, a.left - b.right, b.top - a.bottom, a.top - b.bottom);
            assert.ok(gap >= 8 - 0.01, `${a.id} and ${b.id} are ${gap} px apart`);
          }
        }
      }
      await page.screenshot({ path: join(tmpdir(), `branky-job-${size.width}.png`), fullPage: size === desktop });
      await page.locator('#Job').screenshot({ path: join(tmpdir(), `branky-job-section-${size.width}.png`) });
      assert.deepEqual(await axeViolations(page), [], `${size.width} px`);
    }
    await page.setViewportSize(phone);
  });
});

test('a worker that cannot start is said in the message box, and the job stays', async () => {
  // A browser of its own, with no service worker to answer in the server's place.
  const own = await startBrowser({ serviceWorkers: 'block' });
  const page = await own.context.newPage();
  try {
    await page.route(/plan_worker\./, (route) => route.fulfill({ status: 404, body: '' }));
    await page.goto(server.url);
    await page.waitForSelector('html[data-ready="true"]');
    await page.locator('#JobClear').click();
    await page.locator('#JobUpload').setInputFiles(new URL('../reference/jobs/gate_and_fence.json', import.meta.url).pathname);
    await page.locator('#message').waitFor({ state: 'visible' });
    assert.match(await page.locator('#messageText').textContent(), /^Výpočet zakázky selhal \(.+\)\. Zkuste to znovu/);
    assert.equal(await planningShown(page), false);
    assert.equal(await page.locator('#JobPanels tbody tr').count(), 2);
    await page.locator('#message button').click();
  } finally {
    await own.close();
  }
});

test('a job module that cannot be fetched is said, and the kept job is not saved over', async () => {
  const own = await startBrowser({ serviceWorkers: 'block' });
  const page = await own.context.newPage();
  const keptFile = new URL('../reference/jobs/gate_and_fence.json', import.meta.url).pathname;
  const kept = readFileSync(keptFile, 'utf8');
  try {
    await page.route(/branky_job\./, (route) => route.fulfill({ status: 404, body: '' }));
    await page.goto(server.url);
    await page.waitForSelector('html[data-ready="true"]');
    await page.evaluate((t) => localStorage.setItem('branky-job', t), kept);
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    assert.match(await page.locator('#JobStatus').textContent(), /^Výpočty zakázky se nenačetly \(.+\)\. /);
    await page.locator('#JobStock').fill('5000');
    await page.locator('#JobStock').dispatchEvent('change');
    assert.equal(await storedJob(page), kept);
    await page.locator('#JobUpload').setInputFiles(keptFile);
    await page.locator('#message').waitFor({ state: 'visible' });
    assert.match(await page.locator('#messageText').textContent(), /^Výpočty zakázky se nenačetly \(.+\)\. /);
    await page.locator('#message button').click();
    assert.equal(await storedJob(page), kept);
  } finally {
    await own.close();
  }
});

describe('a kept job the reader refuses', () => {
  const good = { profiles: { p: { stockLength: 6000 } }, panels: [{ width: 2000, endHeight: 1000, rise: 300, thickness: 20, allowance: 5 }] };
  const withPanel = (change) => JSON.stringify({ ...good, panels: [{ ...good.panels[0], ...change }] });
  const cases = {
    'not JSON': '{"profiles": {',
    'profiles null': JSON.stringify({ ...good, profiles: null }),
    'profiles empty': JSON.stringify({ ...good, profiles: {} }),
    'profiles a list': JSON.stringify({ ...good, profiles: [] }),
    'profiles a text': JSON.stringify({ ...good, profiles: 'p' }),
    'a panel null': JSON.stringify({ ...good, panels: [null] }),
    'panels missing': JSON.stringify({ profiles: good.profiles }),
    'a wrong type': withPanel({ width: true }),
    'a quantity out of range': withPanel({ quantity: 1001 }),
    'an older page\'s key': JSON.stringify({ ...good, version: 1 }),
  };
  for (const [name, text] of Object.entries(cases)) {
    test(name, async () => {
      const page = await openPage(browser.context, server.url);
      try {
        await page.evaluate((t) => { localStorage.clear(); localStorage.setItem('branky-job', t); }, text);
        await page.reload();
        await page.waitForSelector('html[data-ready="true"]');
        // The page opens as usual and says so; the text is offered whole.
        assert.equal(await page.locator('#Job').isVisible(), true);
        assert.equal(await page.locator('#JobDamaged').isVisible(), true);
        assert.match(await page.locator('#JobDamaged').textContent(), /Uloženou zakázku se nepodařilo přečíst \(.+\)/);
        const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#JobDamagedDownload').click()]);
        assert.equal(readFileSync(await download.path(), 'utf8'), text);
        assert.equal(await page.evaluate(() => navigator.serviceWorker.ready.then(() => true)), true);
        // A panel added meanwhile does not take the text's place, over a reload too.
        await page.locator('#Edit1').fill('2000');
        for (const [id, v] of [['Edit2', '1000'], ['Edit3', '300'], ['Edit5', '20'], ['Edit4', '5']]) await page.locator(`#${id}`).fill(v);
        await page.locator('#JobAdd').click();
        await page.reload();
        await page.waitForSelector('html[data-ready="true"]');
        assert.equal(await page.locator('#JobPanels tbody tr').count(), 1);
        assert.equal(await page.locator('#JobDamaged').isVisible(), true);
        // A new job lets it go.
        await page.locator('#JobClear').click();
        assert.equal(await page.locator('#JobDamaged').isVisible(), false);
        await page.reload();
        await page.waitForSelector('html[data-ready="true"]');
        assert.equal(await page.locator('#JobDamaged').isVisible(), false);
      } finally {
        await page.close();
      }
    });
  }

  test('a kept job with no panel yet is no damage', async () => {
    const page = await openPage(browser.context, server.url);
    try {
      await page.evaluate((t) => { localStorage.clear(); localStorage.setItem('branky-job', t); },
        JSON.stringify({ profiles: { '16x16': { stockLength: '3000', kerf: '2' } }, panels: [] }));
      await page.reload();
      await page.waitForSelector('html[data-ready="true"]');
      assert.equal(await page.locator('#JobDamaged').isVisible(), false);
      assert.equal(await page.locator('#JobProfileName').inputValue(), '16x16');
    } finally {
      await page.close();
    }
  });
});
