// The app's icons, drawn here rather than kept as pictures: a floodlit pitch's stripes, the
// centre circle and the ball in the game's colours. PNG and ICO are written by hand (zlib is
// node's own), so the bundle needs nothing but node.
import { deflateSync } from 'node:zlib';

const theme = {
  background: [0x0f, 0x3a, 0x1a],
  stripe: [0x13, 0x45, 0x22],
  line: [0xf1, 0xf5, 0xee],
  ball: [0xff, 0xc8, 0x3d],
  patch: [0x14, 0x20, 0x1a],
};
export const themeColor = '#0F3A1A';
export const backgroundColor = '#0F3A1A';

const crcTable = new Uint32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'latin1');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}
export function png(size, rgba) {
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; y++) {
    rows[y * (size * 4 + 1)] = 0; // no filter
    Buffer.from(rgba.buffer, y * size * 4, size * 4).copy(rows, y * (size * 4 + 1) + 1);
  }
  const head = Buffer.alloc(13);
  head.writeUInt32BE(size, 0);
  head.writeUInt32BE(size, 4);
  head[8] = 8; // bits per channel
  head[9] = 6; // RGBA
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', head),
                        chunk('IDAT', deflateSync(rows, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}
// An .ico holding PNG pictures, which every current browser reads.
export function ico(pngs) {
  const head = Buffer.alloc(6 + 16 * pngs.length);
  head.writeUInt16LE(1, 2);
  head.writeUInt16LE(pngs.length, 4);
  let offset = head.length;
  pngs.forEach(({ size, data }, i) => {
    const e = 6 + 16 * i;
    head[e] = size >= 256 ? 0 : size;
    head[e + 1] = size >= 256 ? 0 : size;
    head.writeUInt16LE(1, e + 4);
    head.writeUInt16LE(32, e + 6);
    head.writeUInt32LE(data.length, e + 8);
    head.writeUInt32LE(offset, e + 12);
    offset += data.length;
  });
  return Buffer.concat([head, ...pngs.map((p) => p.data)]);
}

// The colour of one point (u, v in 0..1 of the picture), or null outside the shape. `inset` is
// the share of the picture the drawing keeps (a maskable icon keeps its drawing in the middle
// 80%, which every platform's mask leaves); `rounded` cuts the corners of a plain icon.
function paint(u, v, { inset, rounded }) {
  if (rounded) {
    const r = 0.2, dx = Math.max(r - u, u - (1 - r), 0), dy = Math.max(r - v, v - (1 - r), 0);
    if (dx * dx + dy * dy > r * r) return null;
  }
  const x = (u - 0.5) / inset, y = (v - 0.5) / inset; // -0.5..0.5 over the drawing
  const d = Math.hypot(x, y);
  const stripes = Math.floor((x + 0.5) * 6 + 6) % 2 === 0 ? theme.background : theme.stripe;
  let c = stripes;
  if (Math.abs(d - 0.36) < 0.022 || (Math.abs(x) < 0.016 && d > 0.36)) c = theme.line; // circle, halfway line
  if (d < 0.2) c = theme.ball;
  // The ball's middle patch: a pentagon.
  const a = Math.atan2(y, x) + Math.PI / 2, sector = (2 * Math.PI) / 5;
  const rel = ((a % sector) + sector) % sector - sector / 2;
  if (d * Math.cos(rel) < 0.075) c = theme.patch;
  return c;
}

export function drawIcon(size, { maskable = false, rounded = false } = {}) {
  const rgba = new Uint8Array(size * size * 4);
  const n = 4; // samples per side of a pixel
  const opts = { inset: maskable ? 0.8 : 1, rounded };
  for (let py = 0; py < size; py++) {
    for (let px = 0; px < size; px++) {
      let r = 0, g = 0, b = 0, cover = 0;
      for (let sy = 0; sy < n; sy++) {
        for (let sx = 0; sx < n; sx++) {
          const c = paint((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size, opts);
          if (!c) continue;
          r += c[0]; g += c[1]; b += c[2]; cover++;
        }
      }
      const o = (py * size + px) * 4;
      if (cover) {
        rgba[o] = Math.round(r / cover);
        rgba[o + 1] = Math.round(g / cover);
        rgba[o + 2] = Math.round(b / cover);
      }
      rgba[o + 3] = Math.round((255 * cover) / (n * n));
    }
  }
  return png(size, rgba);
}

// Every picture the bundle ships, by file name.
export function allIcons() {
  return {
    'icon-192.png': drawIcon(192, { rounded: true }),
    'icon-512.png': drawIcon(512, { rounded: true }),
    'icon-maskable-512.png': drawIcon(512, { maskable: true }),
    // iOS rounds the corners itself and shows transparency as black.
    'apple-touch-icon.png': drawIcon(180),
    'favicon.ico': ico([16, 32, 48].map((size) => ({ size, data: drawIcon(size, { rounded: true }) }))),
  };
}
