// Photographs the built web page with the worked example computed, in Debian's chromium: the
// web app manifest's two screenshots (what a phone shows before installing the page) and the
// README's two pictures. Rerun after the page's look changes, then rebuild the page:
//   (cd tests/web && npm ci) && node tools/page_screenshots.mjs     (BRANKY_WEB_DIR as for the tests)
// Writes web/screenshot-phone.png, web/screenshot-desktop.png, docs/web-phone.png and
// docs/web-desktop.png; the output is committed.
import { join } from 'node:path';
import { startServer, startBrowser, openPage } from '../tests/web/harness.mjs';

const root = new URL('..', import.meta.url).pathname;
const worked = '#shape=arc&width=2000&end-height=1000&rise=300&thickness=20&allowance=5&gaps=10';
const shots = [
  // [file, viewport, what is at the top]: the manifest's sizes must be the pictures' own; on
  // the phone the manifest shows the shapes, the buttons and the table.
  ['web/screenshot-phone.png', { width: 360, height: 740 }, '#GroupBox1'],
  ['web/screenshot-desktop.png', { width: 1024, height: 640 }, null],
  ['docs/web-phone.png', { width: 360, height: 800 }, null],
  ['docs/web-desktop.png', { width: 1024, height: 640 }, null],
];

const server = await startServer();
const browser = await startBrowser({ locale: 'cs-CZ' });
try {
  const page = await openPage(browser.context, server.url + worked);
  for (const [file, viewport, top] of shots) {
    await page.setViewportSize(viewport);
    await page.evaluate((selector) => {
      if (selector) document.querySelector(selector).scrollIntoView({ block: 'start' });
      else window.scrollTo(0, 0);
      return new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    }, top);
    await page.screenshot({ path: join(root, file) });
    console.log(`${file}: ${viewport.width} x ${viewport.height}`);
  }
} finally {
  await browser.close();
  await server.stop();
}
