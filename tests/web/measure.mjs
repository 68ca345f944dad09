// Measures the page in Debian's chromium: what it loads (the bytes sent, as the build's brotli
// copies, and the files' own size), navigation to a usable form, and a compute click to the
// table in the page. Lighthouse's view, on a throttled phone: bench/web/lighthouse.mjs.
//   node measure.mjs   (BRANKY_WEB_DIR as for the tests)
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { startServer } from './harness.mjs';

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const launch = () => chromium.launch({
  executablePath: process.env.BRANKY_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const readyTime = (page) => page.evaluate(() => performance.getEntriesByName('branky-ready')[0].startTime);
const paintTime = (page) => page.evaluate(() => performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN);

const server = await startServer();
const browser = await launch();
try {
  // One first visit: the page, its module and pictures, then the worker's offline copies.
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForSelector('html[data-ready="true"]');
  await page.evaluate(() => navigator.serviceWorker.ready);
  const unique = new Map(server.served.map((s) => [s.path, s]));
  const gz = (body) => gzipSync(body, { level: 9 }).length;
  const sentBytes = [...unique.values()].reduce((sum, s) => sum + s.sent.length, 0);
  const allBytes = server.served.reduce((sum, s) => sum + s.sent.length, 0);
  const gzBytes = [...unique.values()].reduce((sum, s) => sum + gz(s.body), 0);
  console.log('files loaded:');
  for (const [path, { body, sent, encoding }] of unique)
    console.log(`  ${path.padEnd(30)} ${String(body.length).padStart(7)} B, sent ${String(sent.length).padStart(6)} B ${encoding || ''}`);
  console.log(`everything the page loads, as sent: ${(sentBytes / 1024).toFixed(1)} KiB (${sentBytes} B) in ${unique.size} files`
    + ` (each file gzip -9: ${(gzBytes / 1024).toFixed(1)} KiB); with the worker's second fetches: ${(allBytes / 1024).toFixed(1)} KiB`);

  // Navigation to a usable form (the compute button live): fresh visits, then with the worker.
  const fresh = [];
  const painted = [];
  for (let i = 0; i < 7; ++i) {
    const c = await browser.newContext();
    const p = await c.newPage();
    await p.goto(server.url);
    await p.waitForSelector('html[data-ready="true"]');
    fresh.push(await readyTime(p));
    painted.push(await paintTime(p));
    await c.close();
  }
  const warm = [];
  for (let i = 0; i < 10; ++i) {
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    warm.push(await readyTime(page));
  }
  console.log(`navigation to the form on the screen (first contentful paint), first visit: median ${median(painted).toFixed(1)} ms`);
  console.log(`navigation to usable form: first visit median ${median(fresh).toFixed(1)} ms (max ${Math.max(...fresh).toFixed(1)}),`
    + ` again (worker's copies) median ${median(warm).toFixed(1)} ms (max ${Math.max(...warm).toFixed(1)})`);

  // Compute click to the table in the page: the click's handler (calc, the DOM) and the
  // style and layout it forces; then to the next painted frame.
  await page.fill('#Edit1', '2000');
  await page.fill('#Edit2', '1000');
  await page.fill('#Edit3', '300');
  await page.fill('#Edit5', '20');
  await page.fill('#Edit4', '5');
  await page.fill('#SpinEdit1', '22');
  const times = await page.evaluate(async () => {
    const button = document.getElementById('Button1');
    const area = document.getElementById('RichEdit1');
    const handled = [];
    const painted = [];
    for (let i = 0; i < 60; ++i) {
      await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
      const start = performance.now();
      button.click();
      void area.getBoundingClientRect().height;  // style and layout of the new table
      handled.push(performance.now() - start);
      await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
      painted.push(performance.now() - start);
    }
    return { handled, painted, lines: area.textContent.split('\n').length };
  });
  console.log(`compute click to the table laid out (${times.lines} lines): median ${median(times.handled).toFixed(2)} ms,`
    + ` max ${Math.max(...times.handled).toFixed(2)} ms; to the next frame: median ${median(times.painted).toFixed(1)} ms`);
  await context.close();
} finally {
  await browser.close();
  await server.stop();
}
