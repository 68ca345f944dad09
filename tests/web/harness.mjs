// What every browser test needs: a static server over the built page, and Debian's chromium
// started headless in a fresh profile (no browser is ever downloaded).
import { createServer } from 'node:http';
import { readFile, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, extname, normalize } from 'node:path';
import { createRequire } from 'node:module';
import { chromium } from 'playwright-core';

export const pageDir = process.env.BRANKY_WEB_DIR || new URL('../../build-wasm/web/', import.meta.url).pathname;

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.bmp': 'image/bmp', '.png': 'image/png', '.svg': 'image/svg+xml',
};
// As docs/web-server.md asks of a real server: the build's brotli or gzip copy when the
// browser takes it, a year's cache for content-named files and a fresh check for the rest.
const encodings = [['br', '.br'], ['gzip', '.gz']];
export const contentNamed = /\.[0-9a-f]{10}\.[a-z0-9]+$/;

/// Serves pageDir on a free localhost port; served lists every path sent, with its bytes
/// (body, as the file holds them) and what went over the wire (sent, encoding).
/// typeOf overrides the content type of some file endings, as another server might send them.
export async function startServer(typeOf = {}) {
  const served = [];
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = join(pageDir, path.endsWith('/') ? `${path}index.html` : path);
    try {
      const body = await readFile(file);
      const accepted = (request.headers['accept-encoding'] || '').split(',').map((e) => e.trim().split(';')[0]);
      let encoding = null;
      let sent = body;
      for (const [name, ending] of encodings) {
        if (!accepted.includes(name)) continue;
        const copy = await readFile(file + ending).catch(() => null);
        if (copy) {
          [encoding, sent] = [name, copy];
          break;
        }
      }
      served.push({ path, body, sent, encoding });
      const type = typeOf[extname(file)] || types[extname(file)] || 'application/octet-stream';
      const headers = {
        'Content-Type': type,
        'Cache-Control': contentNamed.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
        Vary: 'Accept-Encoding',
      };
      if (encoding) headers['Content-Encoding'] = encoding;
      response.writeHead(200, headers);
      response.end(sent);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const stop = () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); });
  return { url, served, stop };
}

/// Chromium with a profile of its own, removed again by close().
export async function startBrowser(options = {}) {
  const profile = await mkdtemp(join(tmpdir(), 'branky-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.BRANKY_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    viewport: { width: 1024, height: 768 },
    locale: 'cs-CZ',
    ...options,
  });
  const close = async () => {
    await context.close();
    await rm(profile, { recursive: true, force: true });
  };
  return { context, close };
}

/// Opens the page and waits until the calculator's module answers.
export async function openPage(context, url) {
  const page = context.pages()[0] || await context.newPage();
  await page.goto(url);
  await page.waitForSelector('html[data-ready="true"]');
  return page;
}

/// Uses the job section (a focus in it) and waits until the job module that this fetches has
/// started: the job and gate sections' buttons then answer at once.
export async function useJobSection(page) {
  await page.locator('#JobName').focus();
  await page.waitForSelector('html[data-job-module="ready"]');
}

const axeScript = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const axeTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa'];

/// What axe-core finds against WCAG 2.2 A and AA on the page as it stands, a line a rule.
export async function axeViolations(page) {
  await page.addScriptTag({ path: axeScript });
  return page.evaluate((runOnly) => window.axe.run(document, { runOnly: { type: 'tag', values: runOnly } })
    .then((r) => r.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`)), axeTags);
}

/// Elements whose box reaches past the viewport's right edge (or starts left of 0).
export const tooWide = (page) => page.evaluate(() => [...document.querySelectorAll('body *')]
  .filter((e) => e.getClientRects().length > 0)
  .map((e) => [e.id || e.tagName, e.getBoundingClientRect()])
  .filter(([, r]) => r.right > document.documentElement.clientWidth + 0.5 || r.left < -0.5)
  .map(([id, r]) => `${id} ${Math.round(r.left)}..${Math.round(r.right)}`));
