// How the built page travels: brotli and gzip copies that are the files' own bytes, names that
// follow the content and may be cached for a year, minified scripts, the pictures inside the
// page, a module fetched only once the form is painted, and the whole first visit under its budget;
// the job module fetched only once the job section is used, and kept offline from then on.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync } from 'node:fs';
import { join, extname } from 'node:path';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { startServer, startBrowser, openPage, pageDir, contentNamed } from './harness.mjs';

const published = readFileSync(join(pageDir, '.published'), 'utf8').trim().split('\n');
const servedFiles = published.filter((name) => !/\.(br|gz)$/.test(name));
const languages = ['cs', 'en', 'de', 'pl'];
const fixedNames = ['index.html', 'sw.js', ...languages.map((code) => `manifest-${code}.webmanifest`)];

describe('the built page', () => {
  test('beside every text file and the module lie a brotli and a gzip copy of exactly its bytes', () => {
    const compressible = servedFiles.filter((name) => extname(name) !== '.png');
    assert.ok(compressible.length >= 7, compressible.join(' '));
    for (const name of compressible) {
      const body = readFileSync(join(pageDir, name));
      assert.deepEqual(brotliDecompressSync(readFileSync(join(pageDir, `${name}.br`))), body, `${name}.br`);
      assert.deepEqual(gunzipSync(readFileSync(join(pageDir, `${name}.gz`))), body, `${name}.gz`);
    }
  });

  test('every file but the fixed addresses (the page, its worker, the manifests) is named after its content, and nothing else lies there', () => {
    for (const name of servedFiles) {
      if (fixedNames.includes(name)) continue;
      const hash = createHash('sha256').update(readFileSync(join(pageDir, name))).digest('hex').slice(0, 10);
      assert.ok(contentNamed.test(name) && name.includes(`.${hash}.`), name);
    }
    const onDisk = readdirSync(pageDir, { withFileTypes: true }).filter((e) => e.isFile() && !e.name.startsWith('.')).map((e) => e.name);
    const stray = onDisk.filter((name) => !published.includes(name) && !/^(cmake_install\.cmake|CTestTestfile\.cmake)$/.test(name));
    assert.deepEqual(stray, []);
  });

  test('the scripts are minified and the page names only files that are there', () => {
    for (const name of servedFiles.filter((n) => extname(n) === '.js')) {
      const code = readFileSync(join(pageDir, name), 'utf8');
      assert.doesNotMatch(code, /^\s*\/\//m, `${name} keeps comments`);
      assert.ok(code.split('\n').length < 5, `${name} keeps its lines`);
    }
    const page = readFileSync(join(pageDir, 'index.html'), 'utf8');
    const referenced = [...page.matchAll(/(?:href|src)="([^"#:]+)"/g)].map((m) => m[1]);
    assert.ok(referenced.length >= 4, referenced.join(' '));
    for (const name of referenced) assert.ok(servedFiles.includes(name), name);
  });
});

describe('a first visit', () => {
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

  test('compressed, cached a year where the name follows the content, under 150 kB, no picture fetched', async () => {
    const responses = [];
    const page = browser.context.pages()[0] || await browser.context.newPage();
    page.on('response', async (r) => responses.push({ url: r.url(), headers: await r.allHeaders() }));
    await openPage(browser.context, server.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    for (const { url, headers } of responses) {
      const name = new URL(url).pathname.slice(1) || 'index.html';
      if (extname(name) !== '.png') assert.equal(headers['content-encoding'], 'br', name);
      assert.equal(headers['cache-control'], contentNamed.test(name) ? 'public, max-age=31536000, immutable' : 'no-cache', name);
    }
    const first = new Map(server.served.map((s) => [s.path, s]));
    const sent = [...first.values()].reduce((sum, s) => sum + s.sent.length, 0);
    console.log(`a first visit: ${sent} B sent`);
    assert.ok(sent <= 150000, `${sent} B sent`);
    // The job module is not part of it, not even for the service worker's offline copies.
    for (const path of first.keys()) assert.doesNotMatch(path, /branky_job\./);
    // The shape pictures are in the page; the only pictures fetched are the icons.
    for (const path of first.keys()) assert.doesNotMatch(path, /\.(bmp|svg)$/);
    assert.ok(await page.locator('#Image1 use').evaluate((use) => document.querySelector(use.getAttribute('href')) !== null));
    const description = await page.locator('meta[name="description"]').getAttribute('content');
    assert.ok(description.length >= 50, description);
  });

  test('the module is asked for only after the form is painted', async () => {
    const page = await browser.context.newPage();
    try {
      const fresh = await startServer();
      await page.goto(fresh.url);
      await page.waitForSelector('html[data-ready="true"]');
      const times = await page.evaluate(() => ({
        paint: performance.getEntriesByName('first-contentful-paint')[0].startTime,
        module: performance.getEntriesByType('resource').find((e) => e.name.endsWith('.wasm')).startTime,
      }));
      await fresh.stop();
      assert.ok(times.module >= times.paint, JSON.stringify(times));
    } finally {
      await page.close();
    }
  });

  test('the page is fetched once, and offline index.html opens the kept page', async () => {
    const own = await startBrowser();  // a worker that starts from nothing
    const fresh = await startServer();
    const page = await own.context.newPage();
    try {
      await page.goto(fresh.url);
      await page.waitForSelector('html[data-ready="true"]');
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 })
        .catch(() => page.reload());
      assert.deepEqual(fresh.served.filter((s) => s.path.endsWith('index.html')), []);
      await fresh.stop();
      await own.context.setOffline(true);
      await page.goto(`${fresh.url}index.html`);
      await page.waitForSelector('html[data-ready="true"]');
    } finally {
      await own.close();
      await fresh.stop().catch(() => {});
    }
  });
});

test('the job module comes once the job section is used, is kept, and plans offline', async () => {
  const own = await startBrowser();  // a worker that starts from nothing
  const fresh = await startServer();
  const page = await own.context.newPage();
  const jobModuleSent = () => fresh.served.filter((s) => /branky_job\./.test(s.path)).map((s) => s.path);
  try {
    await page.goto(fresh.url);
    await page.waitForSelector('html[data-ready="true"]');
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 })
      .catch(() => page.reload().then(() => page.waitForSelector('html[data-ready="true"]')));
    await page.waitForTimeout(500);
    assert.deepEqual(jobModuleSent(), []);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.jobModule), undefined);

    // Used: a job uploaded is read and planned by the job module, fetched now.
    await page.locator('#JobUpload').setInputFiles(new URL('../reference/jobs/gate_and_fence.json', import.meta.url).pathname);
    await page.locator('#JobResult').waitFor({ state: 'visible' });
    assert.deepEqual(jobModuleSent().map((path) => path.replace(/\.[0-9a-f]{10}\./, '.')).sort(), ['/branky_job.js', '/branky_job.wasm']);
    const kept = await page.evaluate(async () => (await Promise.all((await caches.keys()).map(async (name) => (await (await caches.open(name)).keys()).map((r) => r.url)))).flat());
    assert.equal(kept.filter((url) => /branky_job\./.test(url)).length, 2, kept.join(' '));

    // Offline, with the server gone: the page opens, reads the kept job and plans it again.
    await fresh.stop();
    await own.context.setOffline(true);
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    assert.equal(await page.locator('#JobPanels tbody tr').count(), 2);
    await page.locator('#JobPlan').click();
    await page.locator('#JobPlanning').waitFor({ state: 'hidden' });
    assert.match(await page.locator('#JobSheet').evaluate((e) => e.textContent), /\n(New stock bars|Nových tyčí): \d+ /);
  } finally {
    await own.close();
    await fresh.stop().catch(() => {});
  }
});

describe('the web app manifest', () => {
  let browser;
  let server;
  let page;
  before(async () => {
    browser = await startBrowser();
    server = await startServer();
    page = await openPage(browser.context, server.url);
  });
  after(async () => {
    await browser?.close();
    await server?.stop();
  });

  test('chromium reads it without an error and finds the page installable', async () => {
    const cdp = await browser.context.newCDPSession(page);
    const { errors } = await cdp.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
  });

  test('an id, a description, screenshots of their stated sizes, and a maskable icon drawn inside the safe circle', async () => {
    const manifest = await page.evaluate(async () => (await fetch(document.querySelector('link[rel="manifest"]').href)).json());
    assert.ok(manifest.id);
    assert.ok(manifest.description.length >= 50);
    assert.deepEqual(manifest.screenshots.map((s) => s.form_factor).sort(), ['narrow', 'wide']);
    for (const { src, sizes } of manifest.screenshots) {
      const size = await page.evaluate(async (url) => {
        const image = new Image();
        image.src = url;
        await image.decode();
        return `${image.naturalWidth}x${image.naturalHeight}`;
      }, src);
      assert.equal(size, sizes, src);
    }
    const maskable = manifest.icons.filter((icon) => icon.purpose === 'maskable');
    assert.equal(maskable.length, 1);
    const outside = await page.evaluate(async (url) => {
      const image = new Image();
      image.src = url;
      await image.decode();
      const n = image.naturalWidth;
      const canvas = new OffscreenCanvas(n, n);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, n, n).data;
      const background = pixels.slice(0, 4).join();
      let drawnOutside = 0;
      let clear = 0;
      for (let y = 0; y < n; ++y) {
        for (let x = 0; x < n; ++x) {
          const i = (y * n + x) * 4;
          if (pixels[i + 3] !== 255) ++clear;
          const inSafeZone = Math.hypot(x + 0.5 - n / 2, y + 0.5 - n / 2) <= 0.4 * n;
          if (!inSafeZone && pixels.slice(i, i + 4).join() !== background) ++drawnOutside;
        }
      }
      return { n, drawnOutside, clear, background };
    }, maskable[0].src);
    assert.equal(`${outside.n}x${outside.n}`, maskable[0].sizes);
    assert.deepEqual([outside.drawnOutside, outside.clear], [0, 0], JSON.stringify(outside));
  });

  test('each language is installed in its own words: the page links its manifest, in that language', async () => {
    for (const code of languages) {
      await page.goto(`${server.url}?lang=${code}`);
      await page.waitForSelector('html[data-ready="true"]');
      const { texts, manifest, address } = await page.evaluate(async () => {
        const address = document.querySelector('link[rel="manifest"]').href;
        return { texts: await window.brankyStart.texts, manifest: await (await fetch(address)).json(), address };
      });
      assert.match(address, new RegExp(`/manifest-${code}\\.webmanifest$`));
      assert.equal(manifest.lang, code);
      assert.equal(manifest.name, texts['page.manifest.name']);
      assert.equal(manifest.description, texts['page.description']);
      const labels = Object.fromEntries(manifest.screenshots.map((s) => [s.form_factor, s.label]));
      assert.deepEqual(labels, { narrow: texts['page.manifest.phoneScreenshot'], wide: texts['page.manifest.desktopScreenshot'] });
    }
  });
});
