// The web build as an app on a phone (headless Chromium, phone viewport, touch): installable,
// starts offline on the career as it was, moves to a new build without mixing the two and
// without losing the career, one tab per career, a day kept when the page goes away at once,
// what a visit and a reload cost on the wire, the landscape card.
//   bash tools/test.sh web   (builds build/web/ first)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { root, site, shots, serve, launch, phonePage, query, until, reads, touch, shot, open, saved, newCareer,
         careerOnScreen, storedSave } from './page.mjs';

mkdirSync(shots, { recursive: true });

// Bytes that came over the wire for the page and everything it asked for (the worker's own
// requests are not seen here), and which of the game's files the network answered.
function wire(page) {
  const seen = { bytes: 0, files: [] };
  const watch = async (cdp) => {
    await cdp.send('Network.enable');
    const urls = new Map();
    cdp.on('Network.responseReceived', (e) => urls.set(e.requestId, e.response));
    cdp.on('Network.loadingFinished', (e) => {
      const r = urls.get(e.requestId);
      if (!r || r.fromServiceWorker || r.fromDiskCache) return;
      seen.bytes += e.encodedDataLength;
      if (/pitchlife\.[0-9a-f]{10}\./.test(r.url)) seen.files.push(r.url.replace(/.*\//, ''));
    });
  };
  const ready = page.createCDPSession().then(watch);
  return { seen, ready, reset: () => { seen.bytes = 0; seen.files = []; } };
}

// One browser on a served build for a test: `fn` gets the browser and the list its pages report
// errors to. The browser, the host and what `after` clears go whatever happens, and the pages
// must have reported nothing.
async function onPhone(host, fn, after = () => {}) {
  const { browser, close } = await launch();
  const problems = [];
  try {
    await fn(browser, problems);
  } finally {
    await close();
    host.server.kill();
    after();
  }
  assert.deepEqual(problems, [], 'errors on the page');
}

const workerReady = (page) => page.evaluate(async () => {
  const reg = await navigator.serviceWorker.ready;
  return !!reg.active;
});

test('installable, and with the network gone a reload starts the career as it was', async (t) => {
  const host = await serve();
  await onPhone(host, async (browser, problems) => {
    const page = await phonePage(browser, problems);
    const net = wire(page);
    await net.ready;
    await open(page, host.url);
    await newCareer(page, 'Ada Offline');
    await touch(page, 'MainScreen/nextDay');
    await reads(page, 'MainScreen/eventText3', 'IN 2 DAYS');
    await saved(page);
    assert.ok(await workerReady(page), 'no offline worker');
    const cdp = await page.createCDPSession();
    assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, [], 'not installable');
    const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.orientation, 'portrait');
    assert.ok(manifest.icons.some((i) => i.purpose === 'maskable'), 'no maskable icon');
    t.diagnostic(`first visit: ${net.seen.bytes} bytes over the wire`);
    assert.ok(net.seen.bytes <= 1.2e6, `first visit took ${net.seen.bytes} bytes`);
    const before = await careerOnScreen(page);

    // A reload with nothing changed: the worker answers for the game's files.
    net.reset();
    await open(page, host.url);
    assert.deepEqual(await careerOnScreen(page), before);
    t.diagnostic(`reload: ${net.seen.bytes} bytes over the wire`);
    assert.deepEqual(net.seen.files, [], 'the network served game files the worker holds');
    assert.ok(net.seen.bytes <= 20000, `a reload took ${net.seen.bytes} bytes`);

    // No server at all now.
    await host.stop();
    await open(page, host.url);
    assert.deepEqual(await careerOnScreen(page), before, 'the career offline');
    await shot(page, 'app-offline');
  });
});

test('a second tab is refused without touching the save, and can take over', async () => {
  const host = await serve();
  await onPhone(host, async (browser, problems) => {
    const first = await phonePage(browser, problems, 'first');
    await open(first, host.url);
    await newCareer(first, 'Una Tab');
    const save = await storedSave(first);
    assert.ok(save, 'no save in IndexedDB');

    const second = await phonePage(browser, problems, 'second');
    await second.goto(host.url, { waitUntil: 'load' });
    await second.waitForSelector('#elsewhere.on', { visible: true, timeout: 20000 });
    await shot(second, 'app-second-tab');
    await new Promise((r) => setTimeout(r, 1000)); // time enough to have read or written
    assert.equal(await second.evaluate(() => Module.pitchlife.saveState()), 'loading', 'the second tab read the career');
    assert.equal(await storedSave(first), save, 'the second tab changed the save');

    // The first tab plays on, and its day is what the second one finds when it takes over.
    await first.bringToFront();
    await touch(first, 'MainScreen/nextDay');
    await reads(first, 'MainScreen/eventText3', 'IN 2 DAYS');
    await saved(first);
    const played = await careerOnScreen(first);
    const button = await query(first, 'MainScreen/nextDay');
    await second.bringToFront();
    await second.tap('#play-here');
    assert.deepEqual(await careerOnScreen(second), played, 'the career in the tab that took over');
    await first.waitForSelector('#elsewhere.on', { visible: true, timeout: 10000 });
    const stored = await storedSave(second);
    // The first tab is stopped: a touch there changes nothing, on screen or in storage.
    await first.bringToFront();
    await first.touchscreen.tap(button.x + button.w / 2, button.y + button.h / 2);
    await new Promise((r) => setTimeout(r, 500));
    assert.equal(await storedSave(second), stored, 'the stopped tab wrote the save');
    await second.bringToFront();
    await touch(second, 'MainScreen/nextDay');
    await reads(second, 'MainScreen/eventText3', 'IN 1 DAYS');
  });
});

test('a day played and the page closed at once is there at the next start', async () => {
  const host = await serve();
  await onPhone(host, async (browser, problems) => {
    const page = await phonePage(browser, problems);
    await open(page, host.url);
    await newCareer(page, 'Ida Quick');
    await touch(page, 'MainScreen/nextDay');
    await reads(page, 'MainScreen/eventText3', 'IN 2 DAYS');
    const played = await careerOnScreen(page);
    await page.close(); // no wait for the copy to IndexedDB
    const again = await phonePage(browser, problems, 'again');
    await open(again, host.url);
    assert.deepEqual(await careerOnScreen(again), played);
  });
});

test('a new build takes over at a start, all of its files and none of the old, and keeps the career', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'pitchlife-site-'));
  cpSync(site, dir, { recursive: true });
  const host = await serve(dir);
  await onPhone(host, async (browser, problems) => {
    const page = await phonePage(browser, problems);
    await open(page, host.url);
    await newCareer(page, 'Uma Update');
    await touch(page, 'MainScreen/nextDay');
    await reads(page, 'MainScreen/eventText3', 'IN 2 DAYS');
    await saved(page);
    await workerReady(page);
    const played = await careerOnScreen(page);
    const oldBuild = await page.evaluate(async () => (await caches.keys()).join());

    // The host gets the next build (the old one's files removed, as a deploy does).
    execFileSync(process.execPath, [join(root, 'app/web/bundle.mjs'), '--from', join(root, 'build/web-build/page'),
                                    '--to', dir, '--label', 'next'], { stdio: 'ignore' });
    // This start still runs the old build, as a whole; its worker finds the new one.
    await open(page, host.url);
    assert.deepEqual(await careerOnScreen(page), played);
    assert.equal(await page.evaluate(() => document.querySelector('meta[name=pitchlife-build]')), null);
    await page.waitForFunction(async () => !!(await navigator.serviceWorker.getRegistration())?.waiting,
                               { timeout: 20000, polling: 200 });
    // The next start hands over before the game starts, and runs the new build only. (A start
    // that began just as the new worker took over still runs the old build, whole: then the
    // one after.)
    const isNext = () => page.evaluate(() => document.querySelector('meta[name=pitchlife-build]')?.content === 'next');
    for (let start = 0; start < 2; start++) {
      await page.goto(host.url);
      await page.waitForFunction(() => window.Module?.pitchlife.firstFrameMs > 0, { timeout: 30000, polling: 100 });
      if (await isNext()) break;
    }
    assert.ok(await isNext(), 'the new build did not take over');
    assert.deepEqual(await careerOnScreen(page), played, 'the career after the update');
    const now = await page.evaluate(async () => ({
      caches: await caches.keys(),
      loaded: performance.getEntriesByType('resource').map((e) => e.name.replace(/.*\//, '')),
      wanted: Object.values(Module.pitchlife.files),
    }));
    // The old build's cache goes once the new build runs.
    await page.waitForFunction(async () => (await caches.keys()).length === 1, { timeout: 10000, polling: 200 });
    now.caches = await page.evaluate(() => caches.keys());
    assert.notEqual(now.caches[0], oldBuild);
    for (const f of now.wanted) assert.ok(now.loaded.includes(f), `${f} not loaded: ${now.loaded}`);
  }, () => rmSync(dir, { recursive: true, force: true }));
});

test('held sideways, the page asks for the phone upright', async () => {
  const host = await serve();
  await onPhone(host, async (browser, problems) => {
    const page = await phonePage(browser, problems);
    await open(page, host.url);
    const card = () => page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
    assert.equal(await card(), 'none');
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
                             isLandscape: true });
    assert.equal(await card(), 'flex');
    const text = await page.evaluate(() => document.getElementById('turn').innerText);
    assert.match(text, /Turn your phone upright/);
    await shot(page, 'app-landscape');
  });
});

test('the career exported and imported back, a damaged file refused with the career kept', async () => {
  const host = await serve();
  const downloads = mkdtempSync(join(tmpdir(), 'pitchlife-downloads-'));
  await onPhone(host, async (browser, problems) => {
    const page = await phonePage(browser, problems);
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await open(page, host.url);
    await newCareer(page, 'Eva Export');
    const exported = await careerOnScreen(page);
    await touch(page, 'MainScreen/showSettingsScreen');
    await touch(page, 'SettingsScreen/exportCareer');
    await reads(page, 'SettingsScreen/transferText', 'Saved to your downloads as pitchlife-career.gd.');
    const file = join(downloads, 'pitchlife-career.gd');
    for (let i = 0; i < 100 && !existsSync(file); i++) await new Promise((r) => setTimeout(r, 50));
    assert.equal(readFileSync(file).toString('base64'), await storedSave(page), 'the download is not the save');
    await shot(page, 'app-exported');

    // A day later, first a damaged copy, then the file as it was exported.
    await touch(page, 'SettingsScreen/pressBack');
    await touch(page, 'MainScreen/nextDay');
    await reads(page, 'MainScreen/eventText3', 'IN 2 DAYS');
    await saved(page);
    const later = await careerOnScreen(page);
    const laterSave = await storedSave(page);
    const damaged = join(downloads, 'damaged.gd');
    const bytes = readFileSync(file);
    bytes[bytes.length - 3] ^= 0x5a;
    writeFileSync(damaged, bytes);
    const pick = async (path) => {
      const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }),
                                           touch(page, 'SettingsScreen/importCareer')]);
      await chooser.accept([path]);
    };
    await touch(page, 'MainScreen/showSettingsScreen');
    await pick(damaged);
    await reads(page, 'SettingsScreen/transferText', 'That career file is damaged. Your career is unchanged.');
    await shot(page, 'app-import-refused');
    assert.equal(await storedSave(page), laterSave);

    await pick(file);
    await touch(page, 'SettingsScreen/confirmImportObj/confirmImport');
    await until(page, 'does not say the career came in', (p) => Module.pitchlife.query(p).text?.startsWith('Imported: Eva Export'),
                'SettingsScreen/transferText');
    await saved(page);
    await touch(page, 'SettingsScreen/pressBack');
    assert.deepEqual(await careerOnScreen(page), exported, 'the imported career');
    assert.notDeepEqual(exported, later);
    // And it is the one stored: a reload brings it back.
    await open(page, host.url);
    assert.deepEqual(await careerOnScreen(page), exported, 'the imported career after a reload');
  }, () => rmSync(downloads, { recursive: true, force: true }));
});

test("the notice's privacy link opens the game's own page in the same tab, with a way back", async () => {
  const host = await serve();
  await onPhone(host, async (browser, problems) => {
    const page = await phonePage(browser, problems);
    await open(page, host.url);
    await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), touch(page, 'GDPR/mainPanel/onPLClick')]);
    assert.equal(new URL(page.url()).pathname, '/privacy.html');
    const text = await page.evaluate(() => document.body.innerText);
    for (const point of [/career/i, /consent|answer/i, /this device/i, /ads/i]) assert.match(text, point);
    await shot(page, 'app-privacy');
    await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.tap('#back')]);
    await page.waitForFunction(() => Module.pitchlife.firstFrameMs > 0, { timeout: 30000 });
    await touch(page, 'GDPR/mainPanel/onYesClick'); // the question, still unanswered
  });
});
