// The web build's speed, audited: node tests/web/audit.mjs  (bash tools/test.sh web runs it)
// 1. A mobile audit by Lighthouse (tests/web/package.json pins it) in headless Chromium with
//    its default phone throttling (simulated slow 4G, 4x slower CPU), run three times on a fresh
//    profile each; the median of each figure must reach 0.95 for performance, 1 for best
//    practices, and at most 200 ms of total blocking time. (The simulation starts from what one
//    run observed, so one run of a machine busy with other builds can be far off: the median is
//    what Lighthouse itself advises for a figure to go by.)
// 2. The first frame on this machine, a first visit (a new profile) and a reload, the median of
//    a few runs each, beside an empty page that fetches the same bytes from the same server, so
//    the part that is the network and the disk can be told from the game's own: at most 350 ms
//    on a first visit and 250 ms on a reload.
// A part whose figures miss a target is measured once more (a shared machine has busy moments,
// and three audits cannot always outvote one); the run fails when the second measurement misses
// too. PITCHLIFE_AUDIT_STRICT=0 only prints the figures below target, for a machine known to be
// busy. PITCHLIFE_AUDIT_LIGHTHOUSE_RUNS sets the runs of part 1 (default 3), PITCHLIFE_AUDIT_RUNS
// those of part 2 (default 5).
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import lighthouse from 'lighthouse';
import puppeteer from 'puppeteer-core';
import { browserArgs, chromium, launch, phone, serve, site } from './page.mjs';

const limits = { performance: 0.95, bestPractices: 1, tbtMs: 200, firstVisitMs: 350, reloadMs: 250 };
const runs = Number(process.env.PITCHLIFE_AUDIT_RUNS || 5);
const lighthouseRuns = Number(process.env.PITCHLIFE_AUDIT_LIGHTHOUSE_RUNS || 3);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// The bundle, and beside it a page that only fetches the game's three files.
const dir = mkdtempSync(join(tmpdir(), 'pitchlife-audit-'));
cpSync(site, dir, { recursive: true });
const index = readFileSync(join(site, 'index.html'), 'utf8');
const files = ['js', 'wasm', 'data'].map((ext) => new RegExp(`pitchlife\\.[0-9a-f]{10}\\.${ext}`).exec(index)[0]);
writeFileSync(join(dir, 'empty.html'), `<!doctype html><meta charset="utf-8"><title>empty</title><script>
Promise.all(${JSON.stringify(files)}.map((f) => fetch(f).then((r) => r.arrayBuffer())))
  .then(() => { window.doneMs = performance.now(); });
</script>`);
const host = await serve(dir);

// --- 1. Lighthouse --- (answers the figures that miss their targets)
async function lighthouseAudit() {
  const failures = [];
  const audits = [];
  for (let i = 0; i < lighthouseRuns; i++) {
    const profile = mkdtempSync(join(tmpdir(), 'pitchlife-lighthouse-'));
    const browser = await puppeteer.launch({ executablePath: chromium(), headless: true, userDataDir: profile,
                                             args: [...browserArgs, '--remote-debugging-port=0'] });
    try {
      const port = Number(new URL(browser.wsEndpoint()).port);
      const result = await lighthouse(host.url, { port, output: 'json', logLevel: 'error',
                                                  onlyCategories: ['performance', 'best-practices'] });
      const lhr = result.lhr;
      if (lhr.runtimeError) {
        failures.push(`Lighthouse: ${lhr.runtimeError.message}`);
        break;
      }
      const audit = (id) => lhr.audits[id].numericValue;
      const run = {
        perf: lhr.categories.performance.score, best: lhr.categories['best-practices'].score,
        fcp: audit('first-contentful-paint'), lcp: audit('largest-contentful-paint'),
        tbt: audit('total-blocking-time'), si: audit('speed-index'),
        low: lhr.categories['best-practices'].auditRefs.filter((r) => r.weight > 0 && lhr.audits[r.id].score < 1)
          .map((r) => `${r.id}: ${lhr.audits[r.id].title}`),
        version: lhr.lighthouseVersion,
      };
      audits.push(run);
      console.log(`Lighthouse ${run.version}, mobile, run ${i + 1} of ${lighthouseRuns}: performance ${run.perf}, ` +
                  `best practices ${run.best}; total blocking time ${Math.round(run.tbt)} ms`);
    } finally {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    }
  }
  if (audits.length) {
    const mid = (key) => median(audits.map((a) => a[key]));
    const perf = mid('perf'), best = mid('best'), tbt = mid('tbt');
    console.log(`Lighthouse, the median of ${audits.length}: performance ${perf}, best practices ${best}; ` +
                `first contentful paint ${Math.round(mid('fcp'))} ms, largest ${Math.round(mid('lcp'))} ms, ` +
                `total blocking time ${Math.round(tbt)} ms, speed index ${Math.round(mid('si'))} ms`);
    if (!(perf >= limits.performance)) failures.push(`performance ${perf} < ${limits.performance}`);
    if (!(best >= limits.bestPractices)) {
      const low = [...new Set(audits.flatMap((a) => a.low))];
      failures.push(`best practices ${best} < ${limits.bestPractices} (${low.join('; ')})`);
    }
    if (!(tbt <= limits.tbtMs)) failures.push(`total blocking time ${Math.round(tbt)} ms > ${limits.tbtMs} ms`);
  }

  return failures;
}

// --- 2. the first frame, beside the empty page ---
async function firstFrames() {
  const failures = [];
  const firstFrame = async (page, url) => {
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => Module.pitchlife.firstFrameMs > 0, { timeout: 60000, polling: 10 });
    return page.evaluate(() => Module.pitchlife.firstFrameMs);
  };
  const fetched = async (page, url) => {
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.doneMs > 0, { timeout: 60000, polling: 10 });
    return page.evaluate(() => window.doneMs);
  };
  const times = { first: [], reload: [], emptyFirst: [], emptyReload: [] };
  for (let i = 0; i < runs; i++) {
    for (const [kind, measure, url] of [['', firstFrame, host.url], ['empty', fetched, `${host.url}empty.html`]]) {
      const { browser, close } = await launch();
      try {
        const page = await browser.newPage();
        await page.setViewport(phone);
        const first = await measure(page, url);
        // Settled: the offline worker has its copy (the game's page), as at a player's next start.
        if (!kind) await page.evaluate(() => navigator.serviceWorker.ready);
        await new Promise((r) => setTimeout(r, 300));
        const again = await measure(page, url);
        times[kind ? 'emptyFirst' : 'first'].push(first);
        times[kind ? 'emptyReload' : 'reload'].push(again);
      } finally {
        await close();
      }
    }
  }
  const m = Object.fromEntries(Object.entries(times).map(([k, v]) => [k, Math.round(median(v))]));
  console.log(`First frame, median of ${runs}: first visit ${m.first} ms (the empty page's fetch of the same bytes ` +
              `${m.emptyFirst} ms), reload ${m.reload} ms (empty page ${m.emptyReload} ms)`);
  if (m.first > limits.firstVisitMs) failures.push(`first visit ${m.first} ms > ${limits.firstVisitMs} ms`);
  if (m.reload > limits.reloadMs) failures.push(`reload ${m.reload} ms > ${limits.reloadMs} ms`);
  return failures;
}

const strict = process.env.PITCHLIFE_AUDIT_STRICT !== '0';
const failures = [];
try {
  for (const [name, part] of [['the mobile audit', lighthouseAudit], ['the first frame', firstFrames]]) {
    let missed = await part();
    if (missed.length) {
      for (const f of missed) console.log(`Off target: ${f}`);
      console.log(`Measuring ${name} once more.`);
      missed = await part();
    }
    failures.push(...missed);
  }
} finally {
  host.server.kill();
  rmSync(dir, { recursive: true, force: true });
}
for (const f of failures) console.log(`BELOW TARGET: ${f}`);
if (!failures.length) console.log('The audit passed.');
else if (!strict) console.log('The audit ran; the figures above are below target (PITCHLIFE_AUDIT_STRICT=0: not failed).');
else assert.fail('the web build is slower than it must be (measured twice)');
