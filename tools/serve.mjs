// Serves the web build as a static host would: node tools/serve.mjs [--dir DIR] [--host H] [--port P]
// 127.0.0.1:8080 unless told; --port 0 takes a free port. The first line printed is the address.
// With --host 0.0.0.0 a phone on the same network can open one of the addresses listed.
//
// What a host of build/web/ needs (the README lists it too):
// - the brotli (.br) or gzip (.gz) copy beside a file, when the browser accepts it, with
//   Content-Encoding and Vary: Accept-Encoding;
// - a validator (ETag here) and 304 answers;
// - Cache-Control: a year and immutable for the files whose names carry their digest
//   (pitchlife.<10 hex>.js/.wasm/.data), no-cache for everything else (index.html, sw.js, the
//   manifest, icons, the privacy page), so a new build is seen at the next start;
// - Content-Type application/wasm for .wasm (the module compiles while it downloads).
import { createServer } from 'node:http';
import { createHash } from 'node:crypto';
import { createReadStream, readFileSync, statSync } from 'node:fs';
import { networkInterfaces } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';

const opts = { dir: 'build/web', host: '127.0.0.1', port: '8080' };
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; i++) {
  const key = argv[i].replace(/^--/, '');
  if (!(key in opts) || i + 1 >= argv.length) {
    console.error('usage: node tools/serve.mjs [--dir DIR] [--host H] [--port P]');
    process.exit(2);
  }
  opts[key] = argv[++i];
}
const root = resolve(opts.dir);
const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.svg': 'image/svg+xml',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};
const HASHED = /\.[0-9a-f]{10}\.[a-z]+$/;
const YEAR = 'public, max-age=31536000, immutable';

// The digest of each file, kept while its size and time stay the same.
const digests = new Map();
function etag(file, st) {
  const key = `${st.size}:${st.mtimeMs}`;
  const known = digests.get(file);
  if (known?.key === key) return known.tag;
  const tag = `"${createHash('sha256').update(readFileSync(file)).digest('base64url').slice(0, 22)}"`;
  digests.set(file, { key, tag });
  return tag;
}

// The encodings the request accepts, best first ("br;q=0" refuses one).
function accepted(header) {
  const ok = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) ok.add(name);
  }
  return ['br', 'gzip'].filter((e) => ok.has(e) || ok.has('*'));
}

const server = createServer((req, res) => {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  let path;
  try {
    path = decodeURIComponent(req.url.split(/[?#]/)[0]);
  } catch {
    res.writeHead(400).end();
    return;
  }
  if (path.endsWith('/')) path += 'index.html';
  // Only files under the folder, whatever the request says.
  const file = normalize(join(root, path));
  let st;
  if (!file.startsWith(root + sep) || !(st = statOrNull(file))?.isFile()) {
    res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    return;
  }
  const headers = {
    'Content-Type': types[extname(file)] || 'application/octet-stream',
    'Cache-Control': HASHED.test(file) ? YEAR : 'no-cache',
    'X-Content-Type-Options': 'nosniff',
    'Referrer-Policy': 'no-referrer',
    Vary: 'Accept-Encoding',
  };
  let body = file;
  let tag = '';
  for (const encoding of accepted(req.headers['accept-encoding'])) {
    const copy = `${file}.${encoding === 'br' ? 'br' : 'gz'}`;
    const cst = statOrNull(copy);
    // A copy older than its file is from an earlier build: not used.
    if (cst?.isFile() && cst.mtimeMs >= st.mtimeMs) {
      body = copy;
      st = cst;
      headers['Content-Encoding'] = encoding;
      tag = encoding;
      break;
    }
  }
  headers.ETag = etag(body, st).replace(/"$/, tag ? `-${tag}"` : '"');
  const wanted = req.headers['if-none-match'];
  if (wanted && wanted.split(',').some((t) => t.trim().replace(/^W\//, '') === headers.ETag)) {
    delete headers['Content-Type'];
    res.writeHead(304, headers).end();
    return;
  }
  headers['Content-Length'] = st.size;
  res.writeHead(200, headers);
  if (req.method === 'HEAD') res.end();
  else createReadStream(body).pipe(res);
});

function statOrNull(file) {
  try {
    return statSync(file);
  } catch {
    return null;
  }
}

server.on('error', (e) => {
  console.error(`cannot serve on ${opts.host}:${opts.port}: ${e.message}`);
  process.exit(1);
});
server.listen(Number(opts.port), opts.host, () => {
  const { port } = server.address();
  const shown = opts.host.includes(':') ? `[${opts.host}]` : opts.host;
  console.log(`Serving ${opts.dir} at http://${shown}:${port}/`);
  if (opts.host === '0.0.0.0' || opts.host === '::') {
    for (const list of Object.values(networkInterfaces()))
      for (const a of list || [])
        if (!a.internal && a.family === 'IPv4') console.log(`  on this network: http://${a.address}:${port}/`);
  }
  console.log('Ctrl-C stops it.');
});
for (const sig of ['SIGINT', 'SIGTERM']) process.on(sig, () => process.exit(0));
