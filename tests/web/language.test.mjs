// The page in Czech, English, German and Polish: the language the browser asks for (else
// English), the address's lang= and the switch, kept over a reload; only the shown language's
// catalogue fetched; every text the page shows in that language's catalogue (or the module's);
// the job and gate texts as gate-bars --language prints them; nothing wider than the screen or
// clipped at 360 and 1280 px, the longest message of each language included; axe-core clean.
// Screenshots at 360 px go to BRANKY_SCREENSHOT_DIR when it is set.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { mkdtemp, writeFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startServer, startBrowser, openPage, pageDir, useJobSection, axeViolations } from './harness.mjs';

const gateBars = process.env.BRANKY_GATE_BARS || new URL('../../build/cli/gate-bars', import.meta.url).pathname;
const screenshots = process.env.BRANKY_SCREENSHOT_DIR;
const languages = ['cs', 'en', 'de', 'pl'];
const phone = { width: 360, height: 740 };
const desktop = { width: 1280, height: 800 };
const worked = { Edit1: '2000', Edit2: '1000', Edit3: '300', Edit5: '20', Edit4: '5', SpinEdit1: '10' };

/// The built catalogue of a language, as the page fetches it.
function catalogue(language) {
  const name = readdirSync(pageDir).find((n) => new RegExp(`^texts-${language}\\.[0-9a-f]{10}\\.json$`).test(n));
  return JSON.parse(readFileSync(join(pageDir, name), 'utf8'));
}

let server;
let folder;
before(async () => {
  server = await startServer();
  folder = await mkdtemp(join(tmpdir(), 'branky-language-'));
});
after(async () => {
  await server?.stop();
  await rm(folder, { recursive: true, force: true });
});

describe('the language the page starts in', () => {
  // [the browser's languages, the address, what the page shows]
  const cases = [
    ['de-DE', '', 'de'],
    ['en-US', '', 'en'],
    ['pl', '', 'pl'],
    ['fr-FR', '', 'en'],   // no catalogue: English
    ['cs-CZ', '?lang=pl', 'pl'],
    ['de-AT', '?lang=xx', 'de'],
  ];
  for (const [locale, address, shown] of cases) {
    test(`${locale}${address}: ${shown}, and only its catalogue is fetched`, async () => {
      const browser = await startBrowser({ locale });
      try {
        const before = server.served.length;
        const page = await openPage(browser.context, `${server.url}${address}`);
        assert.equal(await page.evaluate(() => document.documentElement.lang), shown);
        assert.equal(await page.locator('#Language').inputValue(), shown);
        assert.equal(await page.title(), catalogue(shown)['page.title']);
        assert.equal(await page.locator('#Button1').textContent(), catalogue(shown)['page.compute']);
        // (once more through the offline worker when it takes the page over: the same file)
        await page.evaluate(() => navigator.serviceWorker.ready);
        await page.waitForTimeout(300);
        const fetched = server.served.slice(before).map((s) => s.path).filter((p) => /texts-/.test(p));
        assert.deepEqual([...new Set(fetched.map((p) => p.match(/texts-(\w+)\./)[1]))], [shown]);
      } finally {
        await browser.close();
      }
    });
  }

  test('the switch: kept in the browser and the address, <html lang> follows, the computed gate stays', async () => {
    const browser = await startBrowser({ locale: 'cs-CZ' });
    try {
      const page = await openPage(browser.context, server.url);
      for (const [id, text] of Object.entries(worked)) await page.locator(`#${id}`).fill(text);
      await page.locator('#Button1').click();
      const table = await page.locator('#RichEdit1').textContent();
      await Promise.all([page.waitForNavigation(), page.locator('#Language').selectOption('de')]);
      await page.waitForSelector('html[data-ready="true"]');
      assert.equal(new URL(page.url()).searchParams.get('lang'), 'de');
      assert.equal(await page.evaluate(() => localStorage.getItem('branky-language')), 'de');
      assert.equal(await page.evaluate(() => document.documentElement.lang), 'de');
      assert.equal(await page.locator('#Edit1').inputValue(), '2000');
      // The same rows, under the German headings.
      const shown = await page.locator('#RichEdit1').textContent();
      assert.match(shown, /^Stab Nr\.\s+Länge\s+Kante bis Stabmitte\n/);
      assert.equal(shown.split('\n').slice(1).join('\n'), table.split('\n').slice(1).join('\n'));
      // Kept without the address too.
      await page.goto(server.url);
      await page.waitForSelector('html[data-ready="true"]');
      assert.equal(await page.locator('#Language').inputValue(), 'de');
      assert.equal(await page.locator('#WorkshopTitle').textContent(), 'Werkstattangaben');
    } finally {
      await browser.close();
    }
  });
});

test('the message box speaks the page\'s language: fields that are no numbers, a refused arc, a largest gap below 0', async () => {
  const browser = await startBrowser({ locale: 'de-DE' });
  try {
    const page = await openPage(browser.context, server.url);
    const texts = catalogue('de');
    const said = async () => {
      await page.locator('#message').waitFor({ state: 'visible' });
      const text = await page.locator('#messageText').textContent();
      await page.locator('#message button').click();
      return text;
    };
    for (const [id, text] of Object.entries({ ...worked, Edit1: '', Edit5: 'x' })) await page.locator(`#${id}`).fill(text);
    await page.locator('#Button1').click();
    assert.equal(await said(), 'Keine gültige Zahl in: BREITE, STABSTÄRKE');
    for (const [id, text] of Object.entries({ ...worked, Edit3: '1500' })) await page.locator(`#${id}`).fill(text);
    await page.locator('#RadioButton5').check();
    await page.locator('#Button1').click();
    assert.equal(await said(), texts['page.refused.semicircle']);
    await page.locator('#MaxGap').fill('0');
    await page.locator('#MaxGap').press('Enter');
    assert.equal(await said(), texts['page.maxGap.notPositive']);
  } finally {
    await browser.close();
  }
});

// Texts the page shows that are no words of a language: names, letters, formats, numbers.
const notWords = new Set(['A', 'B', 'C', 'A × B', 'CSV', 'SVG', 'OK', 'branky', '▲', '▼', 'Čeština', 'English', 'Deutsch', 'Polski', '1.5', '1,5']);
// Where the module's texts (gate-bars' catalogue, checked by catalogue_check.py) and the
// user's own data are shown.
const moduleOutput = ['#RichEdit1', '#Label13', '#Label11', '#Label12', '#WorkshopLines', '#CutAngles tbody', '#JobResult',
  '#JobSheet', '#GateLines', '#report', '#reportWorkshop', '#JobProfileChoice', '#JobPanels tbody td:not(:last-child)',
  '#JobStatus', '#GateStatus', '#messageText', 'svg', 'style', 'script', '#JobElapsed'];

/// Every text of the page (its text nodes and its words for screen readers) that is neither
/// in the catalogue, with any value in place of its %s, nor the module's nor data.
function strangeTexts(page, texts) {
  return page.evaluate(({ texts, notWords, moduleOutput }) => {
    const patterns = texts.map((text) => new RegExp(`^${text.trim().replace(/[.*+?^${}()|[\]\\]/g, '\\$&').replace(/%s/g, '.*')}$`, 's'));
    const known = (text) => notWords.includes(text) || /^[\d\s.,]*$/.test(text) || patterns.some((p) => p.test(text))
      || (/^[^:]+: /.test(text) && known(text.split(':')[0]));  // a row's button: its word and the row's name
    const skipped = (node) => moduleOutput.some((selector) => node.closest(selector));
    const strange = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const text = node.textContent.trim();
      if (text && !skipped(node.parentElement) && !known(text)) strange.push(text);
    }
    for (const element of document.querySelectorAll('[title], [aria-label], [placeholder]')) {
      if (element.closest('svg') || element.id === 'messageTitle') continue;
      for (const name of ['title', 'aria-label', 'placeholder']) {
        const text = element.getAttribute(name)?.trim();
        if (text && !known(text)) strange.push(`${name}=${text}`);
      }
    }
    if (!known(document.title)) strange.push(`title ${document.title}`);
    return strange;
  }, { texts, notWords: [...notWords], moduleOutput });
}

/// Boxes wider than the screen, and texts cut off by a box that hides its overflow.
function tooWideOrClipped(page) {
  return page.evaluate(() => {
    const width = document.documentElement.clientWidth;
    const shown = (e) => e.getClientRects().length > 0 && !e.closest('[hidden], dialog:not([open])');
    const faults = [];
    if (document.documentElement.scrollWidth > width) faults.push(`the page scrolls sideways: ${document.documentElement.scrollWidth}`);
    for (const element of document.querySelectorAll('body *')) {
      if (!shown(element) || element.closest('svg')) continue;
      const box = element.getBoundingClientRect();
      // A box that scrolls on its own (the table, the job's result) may hold wider content.
      const scroller = element.parentElement?.closest('#RichEdit1, .job-table, .drawing-scroll, #JobResult, #GateLines');
      if (!scroller && (box.right > width + 0.5 || box.left < -0.5)) faults.push(`${element.id || element.tagName} ${Math.round(box.left)}..${Math.round(box.right)}`);
      const style = getComputedStyle(element);
      // (a box of 1 px is there for screen readers alone)
      if (['hidden', 'clip'].includes(style.overflowX) && element.clientWidth > 1 && element.scrollWidth > element.clientWidth + 1
        && element.textContent.trim()) {
        faults.push(`${element.id || element.tagName} clips ${element.scrollWidth} in ${element.clientWidth}`);
      }
    }
    return faults;
  });
}


describe('every language, the worked example, the job and the gate', () => {
  let browser;
  before(async () => { browser = await startBrowser({ locale: 'cs-CZ' }); });
  after(async () => { await browser?.close(); });

  for (const language of languages) {
    test(`${language}: its words only, gate-bars' job text, fits 360 and 1280 px, axe clean`, async () => {
      const texts = catalogue(language);
      const page = await openPage(browser.context, `${server.url}?lang=${language}`);
      try {
        await page.setViewportSize(phone);
        await page.evaluate(() => localStorage.removeItem('branky-job'));
        await page.reload();
        await page.waitForSelector('html[data-ready="true"]');
        await useJobSection(page);  // the gate is drawn once its module is there
        await page.locator('#GateStatus').filter({ hasText: texts['page.gate.computed'] }).waitFor();
        for (const [id, text] of Object.entries(worked)) await page.locator(`#${id}`).fill(text);
        await page.locator('#RadioButton5').check();
        for (const [id, text] of Object.entries({ MassPerMetre: '3', PricePerMetre: '2', RailHeight: '40' })) await page.locator(`#${id}`).fill(text);
        await page.locator('#Button1').click();
        await page.locator('#JobName').fill('plot');
        await page.locator('#JobAdd').click();
        await page.locator('#GateAdd').click();
        await page.locator('#JobPlan').click();
        await page.locator('#JobPlanning').waitFor({ state: 'hidden' });
        assert.equal(await page.locator('#JobStatus').textContent(), texts['page.job.planned']);

        assert.deepEqual(await strangeTexts(page, Object.values(texts)), []);
        const separator = await page.locator('#Separator').inputValue();
        assert.equal(separator, language === 'en' ? '.' : ',');
        if (existsSync(gateBars)) {
          const file = join(folder, `job-${language}.json`);
          await writeFile(file, await page.evaluate(() => localStorage.getItem('branky-job')));
          const printed = execFileSync(gateBars, ['--job', file, '--language', language, '--decimal-separator', separator],
            { encoding: 'utf8', env: { LC_ALL: 'C' } });
          assert.equal(await page.locator('#JobSheet').evaluate((e) => e.textContent), printed);
        }
        if (existsSync(gateBars)) {
          // The printed report's ten lines under the table: gate-bars --report's in that language.
          const report = await page.locator('#report').evaluate((e) => e.textContent.split('\n'));
          const printed = execFileSync(gateBars, ['--language', language, '--decimal-separator', separator, '--shape', 'circular-arc',
            '--width', '2000', '--end-height', '1000', '--rise', '300', '--thickness', '20', '--allowance', '5', '--gaps', '10',
            '--report'], { encoding: 'utf8', env: { LC_ALL: 'C' } }).replace(/\n$/, '').split('\n');
          assert.deepEqual(report.slice(-10), printed.slice(-10));
        }
        assert.deepEqual(await axeViolations(page), []);
        if (screenshots) await page.screenshot({ path: join(screenshots, `page-${language}-360.png`), fullPage: true });

        // The longest text of the language, said in the message box, at both widths.
        const longest = Object.values(texts).reduce((a, b) => (b.length > a.length ? b : a));
        for (const size of [phone, desktop]) {
          await page.setViewportSize(size);
          assert.deepEqual(await tooWideOrClipped(page), [], `${size.width} px`);
          await page.evaluate((text) => {
            document.getElementById('messageText').textContent = text;
            document.getElementById('message').showModal();
          }, longest);
          assert.deepEqual(await tooWideOrClipped(page), [], `${size.width} px, the longest text`);
          await page.evaluate(() => document.getElementById('message').close());
        }
      } finally {
        await page.close();
      }
    });
  }
});
