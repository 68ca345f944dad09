// Lighthouse on the built page, as a phone on a slow network sees it: the mobile settings
// with simulated throttling (slow 4G, a 4x slower processor), each run a first visit, and the
// median of the runs. Debian's chromium only (CHROME_PATH); no browser is downloaded.
//   node lighthouse.mjs [RUNS]        (BRANKY_WEB_DIR as for the web tests; RUNS default 3)
// Writes every run's full report as JSON beside the page (lighthouse-N.json in the build tree).
import { writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import lighthouse from 'lighthouse';
import * as chromeLauncher from 'chrome-launcher';
import { startServer, pageDir } from '../../tests/web/harness.mjs';

const runs = Number(process.argv[2] || 3);
const reportDir = process.env.BRANKY_LIGHTHOUSE_DIR || join(pageDir, '..', 'lighthouse');
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const server = await startServer();
const chrome = await chromeLauncher.launch({
  chromePath: process.env.CHROME_PATH || '/usr/bin/chromium',
  chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const results = [];
try {
  mkdirSync(reportDir, { recursive: true });
  for (let i = 1; i <= runs; ++i) {
    const { lhr } = await lighthouse(server.url, {
      port: chrome.port,
      output: 'json',
      logLevel: 'error',
      onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'],
    });  // the default configuration: a mobile phone, simulated throttling, storage cleared
    writeFileSync(join(reportDir, `lighthouse-${i}.json`), JSON.stringify(lhr));
    if (lhr.runtimeError) throw new Error(`${lhr.runtimeError.code}: ${lhr.runtimeError.message}`);
    const audit = (id) => lhr.audits[id];
    results.push({
      performance: lhr.categories.performance.score,
      accessibility: lhr.categories.accessibility.score,
      bestPractices: lhr.categories['best-practices'].score,
      seo: lhr.categories.seo.score,
      fcp: audit('first-contentful-paint').numericValue,
      lcp: audit('largest-contentful-paint').numericValue,
      tbt: audit('total-blocking-time').numericValue,
      cls: audit('cumulative-layout-shift').numericValue,
      speedIndex: audit('speed-index').numericValue,
      transfer: audit('total-byte-weight').numericValue,
      targetSize: audit('target-size')?.score ?? null,
      failed: Object.values(lhr.audits)
        .filter((a) => a.score !== null && a.score < 0.9 && a.scoreDisplayMode !== 'informative' && a.scoreDisplayMode !== 'manual')
        .map((a) => a.id),
    });
    const r = results.at(-1);
    console.log(`run ${i}: performance ${r.performance}, LCP ${r.lcp.toFixed(0)} ms, FCP ${r.fcp.toFixed(0)} ms,`
      + ` transfer ${(r.transfer / 1000).toFixed(1)} kB, failing: ${r.failed.join(' ') || 'none'}`);
  }
} finally {
  await chrome.kill();
  await server.stop();
}

const m = (key) => median(results.map((r) => r[key]));
console.log(`median of ${runs} (Lighthouse ${(await import('lighthouse/package.json', { with: { type: 'json' } })).default.version},`
  + ' mobile, simulated slow 4G):');
console.log(`  performance ${m('performance')}, accessibility ${m('accessibility')}, best practices ${m('bestPractices')}, SEO ${m('seo')}`);
console.log(`  FCP ${m('fcp').toFixed(0)} ms, LCP ${m('lcp').toFixed(0)} ms, speed index ${m('speedIndex').toFixed(0)} ms,`
  + ` TBT ${m('tbt').toFixed(0)} ms, CLS ${m('cls').toFixed(3)}`);
console.log(`  total transfer ${(m('transfer') / 1000).toFixed(1)} kB (${m('transfer')} B), target size audit ${m('targetSize')}`);
