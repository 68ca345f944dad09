// The page in inches: the unit a browser starts in and the switch (kept in the browser and the
// address, the computed gate kept across it); the worked example typed in inches in every
// language giving gate-bars --units in's table, report, workshop lines and downloads byte for
// byte; a text that is no length refused by its field's name; an address opening the gate in
// the unit it was written in; the controls for a thumb, nothing wider than a phone, axe clean.
// Screenshots at 360 and 1280 px go to BRANKY_SCREENSHOT_DIR when it is set.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { startServer, startBrowser, openPage, pageDir, axeViolations } from './harness.mjs';

const gateBars = process.env.BRANKY_GATE_BARS || new URL('../../build/cli/gate-bars', import.meta.url).pathname;
const screenshots = process.env.BRANKY_SCREENSHOT_DIR;
const phone = { width: 360, height: 740 };
const desktop = { width: 1280, height: 800 };
// The worked example (2000 × 1000, rise 300, bars 20, allowance 5 mm) as a shop in inches types it.
const fieldIds = ['Edit1', 'Edit2', 'Edit3', 'Edit5', 'Edit4'];
const options = ['--width', '--end-height', '--rise', '--thickness', '--allowance'];
const workedInches = ['78 3/4', '39 3/8', '11 13/16', '3/4', '3/16'];
// The same in the other ways calc reads, for feet and inches.
const workedInFeet = ['6\' 6 3/4"', '3\' 3-3/8"', '11.8125', '3/4"', '3/16'];

function catalogue(language) {
  const name = readdirSync(pageDir).find((n) => new RegExp(`^texts-${language}\\.[0-9a-f]{10}\\.json$`).test(n));
  return JSON.parse(readFileSync(join(pageDir, name), 'utf8'));
}

/// gate-bars' standard output for the worked gate typed as texts.
function gateBarsOut(texts, extra) {
  const argv = [...options.flatMap((option, i) => [option, texts[i]]), '--gaps', '10', '--units', 'in', ...extra];
  return execFileSync(gateBars, argv, { encoding: 'utf8', env: { LC_ALL: 'C' } });
}

async function fillAndCompute(page, texts, figures = {}) {
  for (const [i, text] of texts.entries()) await page.locator(`#${fieldIds[i]}`).fill(text);
  await page.locator('#SpinEdit1').fill('10');
  for (const [id, text] of Object.entries(figures)) await page.locator(`#${id}`).fill(text);
  await page.locator('#Button1').click();
}

/// The result area and the total label, as gate-bars prints the table.
const shownTable = (page) => page.evaluate(() => `${document.getElementById('RichEdit1').textContent}\n${document.getElementById('Label13').textContent}\n`);

/// Boxes wider than the screen (a box that scrolls on its own may hold wider content).
function tooWide(page) {
  return page.evaluate(() => {
    const width = document.documentElement.clientWidth;
    const faults = [];
    if (document.documentElement.scrollWidth > width) faults.push(`the page scrolls sideways: ${document.documentElement.scrollWidth}`);
    for (const element of document.querySelectorAll('body *')) {
      if (element.getClientRects().length === 0 || element.closest('[hidden], dialog:not([open]), svg')) continue;
      if (element.parentElement?.closest('#RichEdit1, .job-table, .drawing-scroll, #JobResult, #GateLines')) continue;
      const box = element.getBoundingClientRect();
      if (box.right > width + 0.5 || box.left < -0.5) faults.push(`${element.id || element.tagName} ${Math.round(box.left)}..${Math.round(box.right)}`);
    }
    return faults;
  });
}


async function downloaded(page, id) {
  const [file] = await Promise.all([page.waitForEvent('download'), page.locator(`#${id}`).click()]);
  return readFileSync(await file.path(), 'utf8');
}

let server;
before(async () => { server = await startServer(); });
after(async () => { await server?.stop(); });

describe('the worked example typed in inches, as gate-bars --units in prints it', { skip: !existsSync(gateBars) && 'no native gate-bars' }, () => {
  let browser;
  before(async () => { browser = await startBrowser({ locale: 'cs-CZ', viewport: phone }); });
  after(async () => { await browser?.close(); });

  // [language, step, feet, the texts typed]
  const cases = [['cs', 16, false, workedInches], ['en', 16, false, workedInches], ['de', 16, false, workedInches],
    ['pl', 16, false, workedInches], ['en', 32, true, workedInFeet]];
  for (const [language, step, feet, texts] of cases) {
    test(`${language}, 1/${step}${feet ? ', feet' : ''}: table, report, workshop, downloads; fits 360 px, axe clean`, async () => {
      const page = await openPage(browser.context, `${server.url}?lang=${language}&units=in&fraction=${step}&feet=${feet ? 1 : 0}`);
      try {
        const words = catalogue(language);
        const separator = await page.locator('#Separator').inputValue();
        const style = ['--language', language, '--decimal-separator', separator, '--fraction', String(step), ...(feet ? ['--feet'] : [])];
        assert.equal(await page.locator('#Label1').textContent(), words['page.width'].replace('%s', words['page.unit.inches']));
        assert.equal(await page.locator('#PriceLabel').textContent(), words['page.price.foot']);
        await fillAndCompute(page, texts, { MassPerMetre: '3', PricePerMetre: '2' });
        // Typed as it was: the millimetres' guard leaves a length in inches alone.
        assert.deepEqual(await Promise.all(fieldIds.map((id) => page.locator(`#${id}`).inputValue())), texts);
        assert.equal(await shownTable(page), gateBarsOut(texts, style));

        const report = await page.locator('#report').evaluate((e) => e.textContent);
        const printed = gateBarsOut(texts, [...style, '--report']).replace(/\n$/, '').split('\n');
        assert.deepEqual(report.split('\n'), [...printed.slice(0, 12), ...printed.slice(-10)]);

        // The panel's lines are --workshop's, but for the cut angles, which go into the table.
        const workshop = gateBarsOut(texts, [...style, '--workshop', '--mass-per-metre', '3', '--price-per-foot', '2'])
          .split('\n').slice(13, -1);
        const angles = workshop.findIndex((line) => line.startsWith('   '));
        assert.equal(await page.locator('#WorkshopLines').textContent(),
          workshop.filter((line, i) => i > 1 && i !== angles - 1 && !line.startsWith('   ')).join('\n'));
        const lengths = await page.locator('#CutAngles tbody tr td:nth-child(2)').allTextContents();
        assert.deepEqual(lengths, printed.slice(1, 12).map((row) => row.slice(15, 35).trim()));

        // The drawing's words in the page's language, its labels in inches.
        assert.equal(await downloaded(page, 'DownloadSvg'), gateBarsOut(texts, [...style, '--svg', '-']));
        assert.match(await page.locator('#Drawing svg').evaluate((svg) => svg.textContent), /"/);
        if (language === 'en') assert.equal(await downloaded(page, 'DownloadCsv'), gateBarsOut(texts, [...style, '--format', 'csv']));

        for (const [id, least] of [['Units', 48], ['Step', 48], ['FeetChoice', 48]]) {
          const box = await page.locator(`#${id}`).boundingBox();
          assert.ok(box.height >= least, `${id} ${box.height} px high`);
        }
        const longest = Object.values(words).reduce((a, b) => (b.length > a.length ? b : a));
        for (const size of [phone, desktop]) {
          await page.setViewportSize(size);
          assert.deepEqual(await tooWide(page), [], `${size.width} px`);
          assert.deepEqual(await axeViolations(page), [], `${size.width} px`);
          // The table's fixed-width lines fit its box: it does not scroll.
          assert.ok(await page.locator('#RichEdit1').evaluate((e) => e.scrollWidth <= e.clientWidth), `${size.width} px: the table scrolls`);
          await page.evaluate((text) => {
            document.getElementById('messageText').textContent = text;
            document.getElementById('message').showModal();
          }, longest);
          assert.deepEqual(await tooWide(page), [], `${size.width} px, the longest text`);
          await page.evaluate(() => document.getElementById('message').close());
          if (screenshots && (['en', 'de'].includes(language) || feet)) {
            await page.screenshot({ path: join(screenshots, `inches-${language}${feet ? '-feet' : ''}-${size.width}.png`), fullPage: true });
          }
        }
      } finally {
        await page.close();
      }
    });
  }

  test('a text that is no length is refused by the name of its field, and nothing is computed', async () => {
    for (const language of ['cs', 'de']) {
      const page = await openPage(browser.context, `${server.url}?lang=${language}&units=in`);
      try {
        const bad = ['78 3/4', '39 3/8 1/2', '11 13/16', '3/4', '5\' -3"'];
        await fillAndCompute(page, bad);
        await page.locator('#message').waitFor({ state: 'visible' });
        const said = await page.locator('#messageText').textContent();
        if (language === 'cs') {
          // gate-bars words it as the window does
          const run = spawnSync(gateBars, [...options.flatMap((option, i) => [option, bad[i]]), '--units', 'in'], { encoding: 'utf8', env: { LC_ALL: 'C' } });
          assert.equal(said, run.stderr.replace(/\n$/, ''));
        } else {
          const words = catalogue(language);
          assert.equal(said, words['page.badFields'].replace('%s', `${words['page.field.endHeight']}, ${words['page.field.allowance']}`));
        }
        await page.locator('#message button').click();
        assert.equal(await page.locator('#Button2').isHidden(), true);
        // A largest gap no gap count reaches is said in inches too.
        await page.locator('#Edit2').fill('39 3/8');
        await page.locator('#MaxGap').fill('1/8');
        await page.locator('#MaxGap').press('Enter');
        await page.locator('#message').waitFor({ state: 'visible' });
        const words = catalogue(language);
        assert.equal(await page.locator('#messageText').textContent(), words['page.maxGap.tooSmall.inches']
          // (22 gaps, the spin field's most, leave (2000.25 - 23 × 19.05) / 22 = 71.005 mm = 2.7955 in)
          .replace('%s', '22').replace('%s', '1/8"').replace('%s', '2 13/16"−'));
        await page.locator('#message button').click();
      } finally {
        await page.close();
      }
    }
  });
});

describe('the unit a page starts in, the switch, the address', () => {
  // [the browser's languages, what the page starts in]
  for (const [locale, unit] of [['en-US', 'in'], ['en-GB', 'mm'], ['de-DE', 'mm'], ['cs-CZ', 'mm']]) {
    test(`${locale}: starts in ${unit}`, async () => {
      const browser = await startBrowser({ locale });
      try {
        const page = await openPage(browser.context, server.url);
        assert.equal(await page.locator('#Units').inputValue(), unit);
        assert.equal(await page.locator('#Step').isVisible(), unit === 'in');
        assert.match(await page.locator('#Label1').textContent(), unit === 'in' ? /\(in\)$/ : /\(mm\)$/);
      } finally {
        await browser.close();
      }
    });
  }

  test('the switch: kept in the browser and the address, the computed gate the same in the new unit', { skip: !existsSync(gateBars) && 'no native gate-bars' }, async () => {
    const browser = await startBrowser({ locale: 'cs-CZ' });
    try {
      const page = await openPage(browser.context, server.url);
      const czechTable = await (async () => {
        await fillAndCompute(page, ['2000', '1000', '300', '20', '5'], { MaxGap: '180', PricePerMetre: '10' });
        return page.locator('#RichEdit1').textContent();
      })();
      await Promise.all([page.waitForNavigation(), page.locator('#Units').selectOption('in')]);
      await page.waitForSelector('html[data-ready="true"]');
      const address = new URL(page.url());
      assert.deepEqual(['units', 'fraction', 'feet'].map((k) => address.searchParams.get(k)), ['in', '16', '0']);
      assert.deepEqual(JSON.parse(await page.evaluate(() => localStorage.getItem('branky-units'))), { unit: 'in', denominator: 16, feet: false });
      // The same gate: its millimetres written as inches that read back to exactly them.
      const texts = await Promise.all(fieldIds.map((id) => page.locator(`#${id}`).inputValue()));
      assert.equal(await page.locator('#SpinEdit1').inputValue(), '10');  // what the largest gap of 180 mm gives
      assert.deepEqual(texts, ['78.74015748031496', '39.37007874015748', '11.811023622047244', '0.7874015748031496', '0.1968503937007874']);
      assert.equal(await page.locator('#MaxGap').inputValue(), '7.086614173228346');
      assert.equal(await page.locator('#PricePerMetre').inputValue(), '3.048');
      assert.equal(await shownTable(page), gateBarsOut(texts, ['--language', 'cs', '--decimal-separator', ',']));
      assert.equal(new URLSearchParams(address.hash.slice(1)).get('units'), 'in');

      // Kept without the address; the step and the feet form show the same gate again.
      await page.goto(server.url);
      await page.waitForSelector('html[data-ready="true"]');
      assert.equal(await page.locator('#Units').inputValue(), 'in');
      await fillAndCompute(page, workedInches);
      await Promise.all([page.waitForNavigation(), page.locator('#Step').selectOption('32')]);
      await page.waitForSelector('html[data-ready="true"]');
      assert.equal(await page.locator('#Edit1').inputValue(), '78 3/4');
      assert.equal(await shownTable(page), gateBarsOut(workedInches, ['--language', 'cs', '--decimal-separator', ',', '--fraction', '32']));
      await Promise.all([page.waitForNavigation(), page.locator('#Feet').check()]);
      await page.waitForSelector('html[data-ready="true"]');
      assert.equal(await shownTable(page), gateBarsOut(workedInches, ['--language', 'cs', '--decimal-separator', ',', '--fraction', '32', '--feet']));

      // Back to millimetres: the Czech table of the first gate, byte for byte.
      await fillAndCompute(page, texts, { MaxGap: '', PricePerMetre: '' });
      await Promise.all([page.waitForNavigation(), page.locator('#Units').selectOption('mm')]);
      await page.waitForSelector('html[data-ready="true"]');
      assert.equal(await page.locator('#Edit1').inputValue(), '2000');
      assert.equal(await page.locator('#RichEdit1').textContent(), czechTable);
      assert.equal(new URL(page.url()).hash.includes('units'), false);

      // A gate the address still holds that no longer stands (its run failed) does not take the
      // page back to its unit.
      await fillAndCompute(page, ['2000', '', '300', '20', '5']);
      await page.locator('#message button').click();
      await Promise.all([page.waitForNavigation(), page.locator('#Units').selectOption('in')]);
      await page.waitForSelector('html[data-ready="true"]');
      assert.equal(await page.locator('#Units').inputValue(), 'in');
      assert.equal(new URL(page.url()).hash, '');
    } finally {
      await browser.close();
    }
  });

  test('an address opens its gate in the unit it was written in', async () => {
    const browser = await startBrowser({ locale: 'en-US' });
    try {
      // Written by a page in millimetres (no units= in it), opened where the page starts in inches.
      const page = await openPage(browser.context, `${server.url}#shape=arc&width=2000&end-height=1000&rise=300&thickness=20&allowance=5&gaps=10`);
      await page.waitForURL(/units=mm/);
      await page.waitForSelector('html[data-ready="true"]');
      await page.locator('#Button2').waitFor({ state: 'visible' });
      assert.equal(await page.locator('#Units').inputValue(), 'mm');
      assert.match(await page.locator('#RichEdit1').textContent(), /^Bar no\.\s+length\s+edge to centre\n\s+1\.\s+1000\.00/);
      // Written in inches, opened by that page now kept in millimetres.
      await page.goto(`${server.url}#shape=arc&width=78+3%2F4&end-height=39+3%2F8&rise=11+13%2F16&thickness=3%2F4&allowance=3%2F16&gaps=10&units=in`);
      await page.waitForURL(/units=in/);
      await page.waitForSelector('html[data-ready="true"]');
      await page.locator('#Button2').waitFor({ state: 'visible' });
      assert.equal(await page.locator('#Edit1').inputValue(), '78 3/4');
      assert.match(await page.locator('#RichEdit1').textContent(), /\n\s+1\.\s+39 3\/8"\s+3\/8"\n/);
    } finally {
      await browser.close();
    }
  });
});
