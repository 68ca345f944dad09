// The page on a phone and for every way of using it: a numeric keyboard, targets for a thumb,
// arrows that answer any click, Enter to compute, a word when the module cannot start, and
// axe-core's WCAG 2.2 A/AA rules in the page's main states at both widths.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { startServer, startBrowser, openPage } from './harness.mjs';

const axeScript = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const phone = { width: 360, height: 740 };
const desktop = { width: 1024, height: 768 };
const worked = { Edit1: '2000', Edit2: '1000', Edit3: '300', Edit5: '20', Edit4: '5', SpinEdit1: '10' };
const numberFieldIds = Object.keys(worked);

async function fillWorked(page, values = worked) {
  for (const [id, text] of Object.entries(values)) await page.locator(`#${id}`).fill(text);
}
const tableText = (page) => page.locator('#RichEdit1').evaluate((e) => e.textContent);
const messageOpen = (page) => page.locator('#message').evaluate((d) => d.open);

/// The boxes a finger aims at: every visible control, a radio or a check box by its whole row
/// (its label, which a tap on answers too).
function targetBoxes(page) {
  return page.evaluate(() => {
    const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
    const targets = [...document.querySelectorAll('input, select, button, a[href]')]
      .map((e) => (e.type === 'radio' || e.type === 'checkbox' ? e.closest('label') ?? e : e))
      .filter(shown);
    return targets.map((e) => {
      const r = e.getBoundingClientRect();
      return { id: e.id || e.textContent.trim(), left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    });
  });
}

let browser;
let server;
before(async () => {
  browser = await startBrowser();
  server = await startServer();
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

describe('the page on a phone', () => {
  let page;
  const scriptErrors = [];
  before(async () => {
    page = await openPage(browser.context, server.url);
    page.on('pageerror', (e) => scriptErrors.push(e.message));
  });
  after(async () => {
    await page?.setViewportSize(desktop);
    await page?.close();
  });

  test('every number field, the spin field included, asks for the decimal keyboard', async () => {
    const modes = await page.locator('input:not([type])').evaluateAll((fields) => fields.map((f) => [f.id, f.inputMode]));
    // The form's fields and the workshop panel's (max gap, rail height, mass and price).
    const panelFieldIds = ['MaxGap', 'RailHeight', 'MassPerMetre', 'PricePerMetre'];
    assert.deepEqual(Object.fromEntries(modes), Object.fromEntries([...numberFieldIds, ...panelFieldIds].map((id) => [id, 'decimal'])));
  });

  test('targets: 48 x 48 and 8 px apart at 360 px wide (the message\'s OK too), 24 x 24 on a desktop', async () => {
    await fillWorked(page);
    await page.locator('#Button1').click();  // the print and download buttons appear
    for (const [size, least, apart] of [[phone, 48, 8], [desktop, 24, 0]]) {
      await page.setViewportSize(size);
      const boxes = await targetBoxes(page);
      assert.ok(boxes.length >= 15, `${boxes.length} targets`);
      for (const b of boxes)
        assert.ok(b.right - b.left >= least && b.bottom - b.top >= least, `${size.width} px: ${JSON.stringify(b)}`);
      for (const [i, a] of boxes.entries()) {
        for (const b of boxes.slice(i + 1)) {
          const gap = Math.max(b.left - a.right, a.left - b.right, b.top - a.bottom, a.top - b.bottom);
          assert.ok(gap >= apart - 0.01, `${size.width} px: ${a.id} and ${b.id} are ${gap} px apart`);
        }
      }
      await page.locator('#Edit4').fill('');
      await page.locator('#Button1').click();
      const ok = await page.locator('#message button').boundingBox();
      assert.ok(ok.width >= least && ok.height >= least, JSON.stringify(ok));
      await page.locator('#message button').click();
      await page.locator('#Edit4').fill('5');
    }
    await page.setViewportSize(phone);
    // The whole row of a shape chooses it, not only the small circle.
    const row = page.locator('label', { has: page.locator('#RadioButton3') });
    const box = await row.boundingBox();
    await page.mouse.click(box.x + box.width - 4, box.y + box.height - 4);
    assert.ok(await page.locator('#RadioButton3').isChecked());
    await page.setViewportSize(desktop);
  });

  test('the arrows step the field once for a click of any kind, and are named by what they show', async () => {
    const spin = page.locator('#SpinEdit1');
    for (const [id, from, to] of [['SpinUp', '20', '21'], ['SpinDown', '20', '19'], ['SpinUp', '22', '22'], ['SpinDown', '1', '1']]) {
      await spin.fill(from);
      await page.locator(`#${id}`).evaluate((b) => b.click());  // what assistive technology sends
      assert.equal(await spin.inputValue(), to, `click() on ${id} from ${from}`);
      await spin.fill(from);
      await page.locator(`#${id}`).click();  // a pointer's press and release
      assert.equal(await spin.inputValue(), to, `a press on ${id} from ${from}`);
    }
    // The name begins with what the arrow shows and goes on with the window's word for it.
    for (const [id, shown, name] of [['SpinUp', '▲', '▲ Zvýšit'], ['SpinDown', '▼', '▼ Snížit']]) {
      assert.equal(await page.locator(`#${id}`).textContent(), shown);
      assert.equal(await page.getByRole('button', { name, exact: true }).getAttribute('id'), id);
    }
  });

  test('Enter in any number field computes; a bad field brings the message, which stays open', async () => {
    for (const id of numberFieldIds) {
      await fillWorked(page);
      await page.locator('#RichEdit1').evaluate((e) => { e.textContent = ''; });
      await page.locator(`#${id}`).press('Enter');
      assert.match(await tableText(page), /^č\.tyčky/, id);
      assert.equal(await messageOpen(page), false, id);
    }
    // In the spin field Enter first sets the count straight, as leaving it for the button does.
    await fillWorked(page, { ...worked, SpinEdit1: '50' });
    await page.locator('#SpinEdit1').press('Enter');
    assert.equal(await page.locator('#SpinEdit1').inputValue(), '22');
    assert.equal((await tableText(page)).split('\n').length, 24);
    await fillWorked(page, { ...worked, Edit3: '' });
    await page.locator('#Edit1').press('Enter');
    assert.equal(await messageOpen(page), true);
    assert.equal(await page.locator('#messageText').textContent(), 'Byly španě zadány tyto ůdaje :  PŘVÝŠENÍ ');
    await page.keyboard.press('Enter');  // the OK has the focus
    assert.equal(await messageOpen(page), false);
  });

  test('the letters A, B and C have at least 4.5 : 1 against the form', async () => {
    const ratios = await page.evaluate(() => {
      const channels = (css) => css.match(/[\d.]+/g).slice(0, 3).map(Number);
      const luminance = (css) => {
        const [r, g, b] = channels(css).map((c) => c / 255).map((c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4));
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
      };
      const face = luminance(getComputedStyle(document.getElementById('Form1')).backgroundColor);
      return [...document.querySelectorAll('.letter')].map((e) => {
        const text = luminance(getComputedStyle(e).color);
        return (Math.max(text, face) + 0.05) / (Math.min(text, face) + 0.05);
      });
    });
    assert.equal(ratios.length, 3);
    for (const ratio of ratios) assert.ok(ratio >= 4.5, String(ratio));
  });

  test('no script error was raised on the way', () => {
    assert.deepEqual(scriptErrors, []);
  });
});

describe('a module that cannot start', () => {
  const cases = [
    ['damaged', (route) => route.fulfill({ status: 200, contentType: 'application/wasm', body: Buffer.from('\0asm\x01\0\0\0garbage') })],
    ['missing', (route) => route.fulfill({ status: 404, body: '' })],
  ];
  for (const [what, answer] of cases) {
    test(`a ${what} module: the page says so and the compute button stays off`, async () => {
      // A server of its own: the other tests' service worker would answer from its copies.
      const fresh = await startServer();
      const page = await browser.context.newPage();
      try {
        await page.route('**/*.wasm', answer);
        await page.goto(fresh.url);
        const failure = page.getByRole('alert');
        await failure.waitFor({ state: 'visible', timeout: 10000 });
        assert.match(await failure.textContent(), /nepodařilo spustit/);
        // On the first screen of a phone, without scrolling.
        await page.setViewportSize(phone);
        const box = await failure.boundingBox();
        assert.ok(box.y >= 0 && box.y + box.height <= phone.height && box.x >= 0 && box.x + box.width <= phone.width, JSON.stringify(box));
        assert.ok(await page.locator('#Button1').isDisabled());
        assert.equal(await page.locator('html').getAttribute('data-ready'), null);
      } finally {
        await page.close();
        await fresh.stop();
      }
    });
  }
  test('a page that starts shows no such word', async () => {
    const page = await openPage(browser.context, server.url);
    try {
      assert.equal(await page.locator('#LoadFailure').isVisible(), false);
    } finally {
      await page.close();
    }
  });
});

describe('axe-core, WCAG 2.2 A and AA', () => {
  const tags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa'];
  const states = {
    load: async () => {},
    'message open': async (page) => {
      await fillWorked(page, { ...worked, Edit1: '' });
      await page.locator('#Button1').click();
      await page.locator('#message').waitFor({ state: 'visible' });
    },
    'worked example': async (page) => {
      await fillWorked(page);
      await page.locator('#Button1').click();
    },
  };
  for (const [width, size] of [['desktop', desktop], ['phone', phone]]) {
    for (const [state, reach] of Object.entries(states)) {
      test(`${state} at ${width} width: no violation`, async () => {
        const page = await openPage(browser.context, server.url);
        try {
          await page.setViewportSize(size);
          await reach(page);
          await page.addScriptTag({ path: axeScript });
          const violations = await page.evaluate((runOnly) => window.axe.run(document, { runOnly: { type: 'tag', values: runOnly } })
            .then((r) => r.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`)), tags);
          assert.deepEqual(violations, []);
        } finally {
          await page.close();
        }
      });
    }
  }
});
