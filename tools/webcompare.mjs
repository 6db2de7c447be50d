// Two (or more) web bundles measured side by side, interleaved, so each figure of each comes from
// the same moment of a shared machine:
//   node tools/webcompare.mjs [--rounds N] [--lighthouse N] NAME=DIR NAME=DIR ...
// Each round measures every bundle in turn (the order turned round every other round): the first
// frame on a first visit (a new profile) and on a reload, as tests/web/audit.mjs does; then, with
// --lighthouse N, N rounds of the mobile audit the same way. Prints each run and the medians.
import { cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';

const root = resolve(new URL('..', import.meta.url).pathname);
const web = join(root, 'tests/web');
const require = createRequire(join(web, 'package.json'));
const { default: lighthouse } = await import(pathToFileURL(require.resolve('lighthouse')).href);
const { default: puppeteer } = await import(pathToFileURL(require.resolve('puppeteer-core')).href);
const { browserArgs, chromium, launch, phone, serve } = await import(pathToFileURL(join(web, 'page.mjs')).href);

const args = process.argv.slice(2);
let rounds = 5, lighthouseRounds = 0;
const sites = [];
for (let i = 0; i < args.length; i++) {
  if (args[i] === '--rounds') rounds = Number(args[++i]);
  else if (args[i] === '--lighthouse') lighthouseRounds = Number(args[++i]);
  else {
    const [name, dir] = args[i].split('=');
    sites.push({ name, dir: resolve(dir) });
  }
}
if (sites.length < 1) {
  console.error('usage: node tools/webcompare.mjs [--rounds N] [--lighthouse N] NAME=DIR ...');
  process.exit(2);
}
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
for (const s of sites) {
  s.copy = mkdtempSync(join(tmpdir(), 'pitchlife-compare-'));
  cpSync(s.dir, s.copy, { recursive: true });
  s.host = await serve(s.copy);
  s.first = [];
  s.reload = [];
  s.tbt = [];
  s.perf = [];
}
const order = (r) => (r % 2 ? [...sites].reverse() : sites);

const firstFrame = async (page, url) => {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => Module.pitchlife.firstFrameMs > 0, { timeout: 60000, polling: 10 });
  return page.evaluate(() => Module.pitchlife.firstFrameMs);
};
try {
  for (let r = 0; r < rounds; r++) {
    for (const s of order(r)) {
      const { browser, close } = await launch();
      try {
        const page = await browser.newPage();
        await page.setViewport(phone);
        const first = await firstFrame(page, s.host.url);
        await page.evaluate(() => navigator.serviceWorker.ready);
        await new Promise((ok) => setTimeout(ok, 300));
        const again = await firstFrame(page, s.host.url);
        s.first.push(first);
        s.reload.push(again);
        console.log(`round ${r + 1} ${s.name}: first visit ${Math.round(first)} ms, reload ${Math.round(again)} ms`);
      } finally {
        await close();
      }
    }
  }
  for (let r = 0; r < lighthouseRounds; r++) {
    for (const s of order(r)) {
      const profile = mkdtempSync(join(tmpdir(), 'pitchlife-lighthouse-'));
      const browser = await puppeteer.launch({ executablePath: chromium(), headless: true, userDataDir: profile,
                                               args: [...browserArgs, '--remote-debugging-port=0'] });
      try {
        const port = Number(new URL(browser.wsEndpoint()).port);
        const { lhr } = await lighthouse(s.host.url, { port, output: 'json', logLevel: 'error',
                                                       onlyCategories: ['performance', 'best-practices'] });
        const tbt = lhr.audits['total-blocking-time'].numericValue, perf = lhr.categories.performance.score;
        s.tbt.push(tbt);
        s.perf.push(perf);
        console.log(`lighthouse ${r + 1} ${s.name}: performance ${perf}, best practices ` +
                    `${lhr.categories['best-practices'].score}, total blocking time ${Math.round(tbt)} ms, ` +
                    `first contentful paint ${Math.round(lhr.audits['first-contentful-paint'].numericValue)} ms, ` +
                    `largest ${Math.round(lhr.audits['largest-contentful-paint'].numericValue)} ms, ` +
                    `speed index ${Math.round(lhr.audits['speed-index'].numericValue)} ms`);
      } finally {
        await browser.close();
        rmSync(profile, { recursive: true, force: true });
      }
    }
  }
} finally {
  for (const s of sites) {
    s.host.server.removeAllListeners('exit');
    s.host.server.kill();
    rmSync(s.copy, { recursive: true, force: true });
  }
}
for (const s of sites) {
  let line = `${s.name}: first visit median ${Math.round(median(s.first))} ms, reload median ${Math.round(median(s.reload))} ms`;
  if (s.tbt.length) line += `; lighthouse median performance ${median(s.perf)}, total blocking time ${Math.round(median(s.tbt))} ms`;
  console.log(line);
}
