// Serves the web build: node tools/serve.mjs [--dir DIR] [--host H] [--port P]
// 127.0.0.1:8080 unless told; --port 0 takes a free port. The first line printed is the address.
// With --host 0.0.0.0 a phone on the same network can open one of the addresses listed.
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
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
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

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
  // A new build must reach the phone at the next reload.
  res.writeHead(200, {
    'Content-Type': types[extname(file)] || 'application/octet-stream',
    'Content-Length': st.size,
    'Cache-Control': 'no-cache',
    'X-Content-Type-Options': 'nosniff',
  });
  if (req.method === 'HEAD') res.end();
  else createReadStream(file).pipe(res);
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
