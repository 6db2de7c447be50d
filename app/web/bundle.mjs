// Makes the static bundle of the web build (build/web/) from what the linker wrote:
//   node app/web/bundle.mjs --from DIR --to DIR [--assets DIR] [--label TEXT]
// The game's files get their content's digest in their names (pitchlife.<digest>.js/.wasm/
// .data), so a host may keep them for a year; index.html names them. Beside them: the manifest,
// the icons (drawn by icons.mjs), the privacy page, the offline worker (sw.js, named by the
// build) and a gzip and a brotli copy of every file worth compressing, for a host that serves
// precompressed files (tools/serve.mjs does). Files of earlier builds are removed (nothing else).
// --label marks a build apart from an otherwise equal one (tests make a "next build" with it).
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { basename, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { allIcons, backgroundColor, themeColor } from './icons.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const opts = { from: '', to: '', assets: resolve(here, '../../assets'), label: '' };
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; i += 2) {
  const key = argv[i].replace(/^--/, '');
  if (!(key in opts) || i + 1 >= argv.length) {
    console.error('usage: node app/web/bundle.mjs --from DIR --to DIR [--assets DIR] [--label TEXT]');
    process.exit(2);
  }
  opts[key] = argv[i + 1];
}
if (!opts.from || !opts.to) {
  console.error('bundle.mjs: --from and --to are needed');
  process.exit(2);
}

const sha = (data) => createHash('sha256').update(data).digest('hex');
const out = new Map(); // name -> contents

// The game's three files, named by their contents.
const game = {};
for (const ext of ['js', 'wasm', 'data']) {
  const data = readFileSync(join(opts.from, `pitchlife.${ext}`));
  game[ext] = `pitchlife.${sha(data).slice(0, 10)}.${ext}`;
  out.set(game[ext], data);
}

// The icons are drawn again only when their drawing changed.
const iconSource = readFileSync(join(here, 'icons.mjs'));
const iconStamp = join(opts.from, '.icons'); // beside the linker's files, not in the bundle
const iconNames = ['icon-192.png', 'icon-512.png', 'icon-maskable-512.png', 'apple-touch-icon.png', 'favicon.ico'];
const iconsCurrent = existsSync(iconStamp) && readFileSync(iconStamp, 'utf8') === sha(iconSource) &&
  iconNames.every((n) => existsSync(join(opts.to, n)));
const icons = iconsCurrent ? Object.fromEntries(iconNames.map((n) => [n, readFileSync(join(opts.to, n))])) : allIcons();
for (const [name, data] of Object.entries(icons)) out.set(name, data);

out.set('manifest.webmanifest', Buffer.from(JSON.stringify({
  name: 'Pitchlife',
  short_name: 'Pitchlife',
  description: 'A football career: train, sign, play the season.',
  id: './',
  start_url: './',
  scope: './',
  display: 'standalone',
  orientation: 'portrait',
  theme_color: themeColor,
  background_color: backgroundColor,
  icons: [
    { src: 'icon-192.png', sizes: '192x192', type: 'image/png', purpose: 'any' },
    { src: 'icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'any' },
    { src: 'icon-maskable-512.png', sizes: '512x512', type: 'image/png', purpose: 'maskable' },
  ],
}, null, 2) + '\n'));

// The privacy page is the one the desktop build ships in its assets.
out.set('privacy.html', readFileSync(join(opts.assets, 'privacy.html')));

let page = readFileSync(join(here, 'index.html'), 'utf8');
page = page.replaceAll('%JS%', game.js).replaceAll('%WASM%', game.wasm).replaceAll('%DATA%', game.data)
  .replaceAll('%THEME%', themeColor);
if (opts.label) page = page.replace('</head>', `<meta name="pitchlife-build" content="${opts.label.replace(/[^\w.-]/g, '')}">\n</head>`);
if (/%[A-Z]+%/.test(page)) throw new Error('index.html keeps a placeholder');
out.set('index.html', Buffer.from(page));

// The worker: the build's name is the digest of all its files.
const files = Object.fromEntries([...out].sort(([a], [b]) => (a < b ? -1 : 1)).map(([n, d]) => [n, sha(d)]));
const build = sha(JSON.stringify(files)).slice(0, 12);
const worker = readFileSync(join(here, 'sw.js'), 'utf8').replace('%BUILD%', build)
  .replace('%FILES%', JSON.stringify(files, null, 2));
out.set('sw.js', Buffer.from(worker));

// --- written out: unchanged files keep their times (and so their validators) ---
mkdirSync(opts.to, { recursive: true });
const compressible = /\.(html|js|wasm|data|webmanifest|ico)$/;
const keep = new Set();
function put(name, data) {
  keep.add(name);
  const path = join(opts.to, name);
  if (existsSync(path) && statSync(path).size === data.length && readFileSync(path).equals(data)) return false;
  writeFileSync(path, data);
  return true;
}
for (const [name, data] of out) {
  const changed = put(name, data);
  if (!compressible.test(name)) continue;
  // Hashed names never change contents, so their compressed copies are made once.
  for (const [ext, pack] of [
    ['gz', () => gzipSync(data, { level: 9 })],
    ['br', () => brotliCompressSync(data, { params: { [constants.BROTLI_PARAM_QUALITY]: 11,
                                                       [constants.BROTLI_PARAM_SIZE_HINT]: data.length } })],
  ]) {
    const copy = `${name}.${ext}`;
    if (changed || !existsSync(join(opts.to, copy))) writeFileSync(join(opts.to, copy), pack());
    keep.add(copy);
  }
}
writeFileSync(iconStamp, sha(iconSource));
// Only what a build of ours writes goes: the folder may hold other things.
const ours = /^(pitchlife\.[0-9a-f]{10}\.(js|wasm|data)|index\.html|sw\.js|manifest\.webmanifest|privacy\.html|favicon\.ico|icon-[a-z0-9-]+\.png|apple-touch-icon\.png|pitchlife\.(js|wasm|data))(\.(br|gz))?$/;
for (const name of readdirSync(opts.to)) {
  if (!keep.has(name) && ours.test(name)) rmSync(join(opts.to, name), { force: true });
}
const size = (n) => statSync(join(opts.to, n)).size;
const total = (ext) => Object.values(game).reduce((s, n) => s + (existsSync(join(opts.to, `${n}.${ext}`)) ? size(`${n}.${ext}`) : 0), 0);
console.log(`${basename(resolve(opts.to))}/: build ${build}; the game's files ${Object.values(game).reduce((s, n) => s + size(n), 0)} bytes, ` +
            `${total('gz')} gzipped, ${total('br')} with brotli`);
