// Lays out the page as it is served: the shape pictures inline in index.html, the JavaScript
// minified (Debian's terser), every file but those with fixed addresses (index.html, sw.js and
// each language's manifest-LANG.webmanifest) named after its content so that it can be cached for a year,
// the references to them rewritten, the service worker's list written, and beside every text
// file and the module a brotli and a gzip copy (Debian's brotli and gzip, at their best).
// Works offline: nothing here fetches anything.
//   NODE_PATH=/usr/share/nodejs node publish_page.mjs OUT_DIR FILE...
// Each FILE is published under its own name; shapes.svg is inlined and sw.js.in becomes sw.js.
// Files are written whole (a temporary name, then renamed); index.html, the entry, comes last.
import { createHash } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { readFileSync, writeFileSync, renameSync, rmSync, existsSync } from 'node:fs';
import { basename, extname, join } from 'node:path';

const { minify } = createRequire(import.meta.url)('terser');  // found through NODE_PATH

const [outDir, ...inputs] = process.argv.slice(2);
if (!outDir || inputs.length === 0) {
  console.error('usage: publish_page.mjs OUT_DIR FILE...');
  process.exit(64);
}

// An installed app finds its manifest again at the same address, so the manifests keep theirs.
const hasFixedName = (name) => ['index.html', 'sw.js'].includes(name) || /^manifest-[a-z]+\.webmanifest$/.test(name);
const entry = 'index.html';
// Read only when the page is installed, never needed offline; a language's texts are kept by
// the worker once the page has shown that language (a language not shown is never fetched).
const notKeptOffline = (name) => name.startsWith('screenshot-') || name.startsWith('texts-') || name.startsWith('manifest-');
// The job module: fetched only once the job or gate section is used, so not on the service
// worker's install (a first visit would download it); the worker keeps it when it is first fetched.
const keptWhenUsed = (name) => name.startsWith('branky_job.');
const textEndings = new Set(['.html', '.js', '.mjs', '.css', '.webmanifest', '.svg', '.json']);
const compressedEndings = new Set([...textEndings, '.wasm']);
const listFile = join(outDir, '.published');

const files = new Map(inputs.map((path) => [basename(path), readFileSync(path)]));
const text = (name) => files.get(name).toString('utf8');
const digest = (bytes) => createHash('sha256').update(bytes).digest('hex');

// The pictures go into the page itself: drawn with the first paint, no request of their own.
const marker = /<!-- shapes\.svg:[^>]*-->/;
if (files.has('shapes.svg')) {
  if (!marker.test(text('index.html'))) throw new Error('index.html has no place for shapes.svg');
  files.set('index.html', Buffer.from(text('index.html').replace(marker, () => text('shapes.svg').trim())));
  files.delete('shapes.svg');
}
const worker = files.get('sw.js.in');
files.delete('sw.js.in');

for (const name of files.keys()) {
  if (extname(name) !== '.js') continue;
  const result = await minify(text(name), { module: true, ecma: 2020, compress: { passes: 2 }, mangle: true, format: { comments: false } });
  files.set(name, Buffer.from(result.code));
}
for (const name of files.keys()) {
  if (extname(name) === '.css') files.set(name, Buffer.from(minifyCss(text(name))));
}

/// Comments and the spaces no rule needs; strings and selectors keep their meaning.
function minifyCss(css) {
  return css.replace(/\/\*[\s\S]*?\*\//g, '').replace(/\s+/g, ' ').replace(/\s*([{};,>])\s*/g, '$1')
    .replace(/:\s+/g, ':').replace(/;}/g, '}').trim();
}

// Content names, leaves first: a file's name may change only after the names inside it have,
// so a text file comes after every file it names (the page after its scripts, a script after
// the worker it starts, the worker after the module it imports).
const renamed = new Map();
const names = (name) => [...files.keys()].filter((other) => other !== name && text(name).includes(other));
const depth = new Map();
const order = (name) => {
  if (!textEndings.has(extname(name))) return 0;
  if (!depth.has(name)) {
    depth.set(name, Infinity);  // a file that names itself round a circle is caught below
    depth.set(name, 1 + Math.max(0, ...names(name).map(order)));
  }
  if (depth.get(name) === Infinity) throw new Error(`${name} is named round a circle`);
  return depth.get(name) + (hasFixedName(name) ? 1000 : 0);
};
const rewrite = (body) => {
  let out = body.toString('utf8');
  for (const [from, to] of renamed) {
    const escaped = from.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
    out = out.replace(new RegExp(`(?<=[\\s'"(/=])${escaped}(?=[\\s'")?#]|$)`, 'g'), to);
  }
  return Buffer.from(out);
};
const published = new Map();
for (const name of [...files.keys()].sort((a, b) => order(a) - order(b) || a.localeCompare(b))) {
  const body = textEndings.has(extname(name)) ? rewrite(files.get(name)) : files.get(name);
  const servedName = hasFixedName(name) ? name
    : `${name.slice(0, -extname(name).length)}.${digest(body).slice(0, 10)}${extname(name)}`;
  renamed.set(name, servedName);
  published.set(servedName, body);
}

// The worker keeps everything offline; its cache is named after the whole content.
if (worker) {
  const names = [...published.keys()].filter((n) => !notKeptOffline(n)).sort();
  const version = digest(names.map((n) => digest(published.get(n))).join('')).slice(0, 16);
  // index.html is the page the template keeps as './': listed twice, a first visit would
  // download it twice. Its content still names the cache.
  const list = (chosen) => chosen.map((n) => `  './${n}',\n`).join('');
  const source = worker.toString('utf8').replace('@CACHE_VERSION@', version)
    .replace('@CACHED_FILES@', list(names.filter((n) => n !== entry && !keptWhenUsed(n))))
    .replace('@USED_FILES@', list(names.filter(keptWhenUsed)));
  const minified = await minify(source, { ecma: 2020, compress: true, mangle: true, format: { comments: false } });
  published.set('sw.js', Buffer.from(minified.code));
}

function writeWhole(path, bytes) {
  writeFileSync(`${path}.part`, bytes);
  renameSync(`${path}.part`, path);
}
const written = [];
for (const name of [...[...published.keys()].filter((n) => n !== entry), entry]) {
  const body = published.get(name);
  const path = join(outDir, name);
  if (compressedEndings.has(extname(name))) {
    writeWhole(`${path}.br`, execFileSync('brotli', ['-c', '-q', '11'], { input: body, maxBuffer: 1 << 28 }));
    writeWhole(`${path}.gz`, execFileSync('gzip', ['-c', '-9', '-n'], { input: body, maxBuffer: 1 << 28 }));
    written.push(`${name}.br`, `${name}.gz`);
  }
  writeWhole(path, body);
  written.push(name);
}

// What an earlier build published and this one did not is gone: old names would pile up.
if (existsSync(listFile)) {
  const keep = new Set(written);
  for (const old of readFileSync(listFile, 'utf8').split('\n')) {
    if (old && !keep.has(old) && basename(old) === old) rmSync(join(outDir, old), { force: true });
  }
}
writeWhole(listFile, `${written.join('\n')}\n`);
