// What the page tests share: the browser, the server, the page's hook and touches.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

export const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const site = join(root, 'build/web');
export const shots = join(root, 'build/web-test');
export const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

export function chromium() {
  if (process.env.PITCHLIFE_CHROMIUM) return process.env.PITCHLIFE_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium found on PATH (bash tools/deps.sh browser installs it; PITCHLIFE_CHROMIUM names another)');
}

// The same server as `bash tools/web.sh serve`, on a free port (or the one given, to serve the
// same origin again after a stop).
export function serve(dir = site, port = 0) {
  return new Promise((ok, fail) => {
    const server = spawn(process.execPath, [join(root, 'tools/serve.mjs'), '--dir', dir, '--port', String(port)],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', fail);
    server.on('exit', (code) => fail(new Error(`the server stopped (${code})`)));
    server.stdout.setEncoding('utf8');
    server.stdout.once('data', (line) => {
      const m = /http:\/\/\S+\//.exec(line);
      m ? ok({ server, url: m[0], stop: () => new Promise((r) => { server.removeAllListeners('exit'); server.once('exit', r); server.kill(); }) })
        : fail(new Error(`unexpected server output: ${line}`));
    });
  });
}

// Quiet on a closed network; WebGL on the software rasterizer, which needs asking for now.
export const browserArgs = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                            '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader'];
// Chromium will not start as root without it; it turns the sandbox off, so only then.
if (process.getuid?.() === 0) browserArgs.push('--no-sandbox');

// A browser with a profile of its own, removed with it.
export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'pitchlife-chromium-'));
  const browser = await puppeteer.launch({ executablePath: chromium(), headless: true, userDataDir: profile,
                                           args: browserArgs });
  return {
    browser,
    close: async () => {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A phone-sized page whose errors, warnings and failed requests are gathered in `problems`.
export async function phonePage(browser, problems, name = 'page', logs = null) {
  const page = await browser.newPage();
  page.on('pageerror', (e) => problems.push(`${name}: page error: ${e.message}`));
  page.on('console', (m) => {
    // Reading the WebGL canvas back for a screenshot stalls the software GPU, which says so:
    // the test's own doing, not the page's.
    if (/^\[\.WebGL-[^\]]*\]GL Driver Message \(OpenGL, Performance/.test(m.text())) return;
    // SDL's web audio output is a ScriptProcessorNode, which Chromium calls deprecated when the
    // sound device opens (at the page's first touch). SDL 2.26's web backend has no other output,
    // and Debian's emscripten (3.1.6) has no AudioWorklet support of its own (its later Wasm
    // Audio Worklets also need shared memory, so a cross-origin isolated page): known, and left
    // until the output moves to an AudioWorklet; nothing else of the kind is let through.
    if (m.type() === 'warn' && /^The ScriptProcessorNode is deprecated\. Use AudioWorkletNode instead\./.test(m.text())) return;
    if (m.type() === 'error' || m.type() === 'warn') problems.push(`${name}: console ${m.type()}: ${m.text()}`);
    else if (logs) logs.push(`${m.type()}: ${m.text()}`);
  });
  page.on('requestfailed', (r) => problems.push(`${name}: request failed: ${r.url()} ${r.failure()?.errorText}`));
  page.on('response', (r) => {
    if (r.status() >= 400) problems.push(`${name}: HTTP ${r.status()}: ${r.url()}`);
  });
  await page.setViewport(phone);
  return page;
}

// Reads the running game through the page's hook (Module.pitchlife, see app/web/index.html).
export const query = (page, path) => page.evaluate((p) => Module.pitchlife.query(p), path);

// Waits for check(path, ...) to hold in the page; on a time-out says what the object is.
export async function until(page, what, check, path, ...more) {
  try {
    await page.waitForFunction(check, { timeout: 20000, polling: 50 }, path, ...more);
  } catch (e) {
    throw new Error(`${path} ${what}; it is ${JSON.stringify(await query(page, path).catch(() => null))}`, { cause: e });
  }
}
export const visible = (page, path) =>
  until(page, 'is not visible', (p) => {
    const o = Module.pitchlife.query(p);
    return o.found && o.visible;
  }, path);
export const reads = (page, path, text) =>
  until(page, `does not read "${text}"`, (p, t) => {
    const o = Module.pitchlife.query(p);
    return o.found && o.visible && o.text === t;
  }, path, text);

// A finger on the middle of the object, once it takes touches.
export async function touch(page, path) {
  await until(page, 'takes no touch', (p) => {
    const o = Module.pitchlife.query(p);
    return o.found && o.touchable && o.interactable !== false && o.w > 0 && o.h > 0;
  }, path);
  const o = await query(page, path);
  await page.touchscreen.tap(o.x + o.w / 2, o.y + o.h / 2);
}

export async function shot(page, name) {
  await new Promise((r) => setTimeout(r, 150)); // the frame after the last touch
  await page.screenshot({ path: join(shots, `${name}.png`) });
}

// The page as it opens: the game's first frame, and how long it took.
export async function open(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => Module.pitchlife.firstFrameMs > 0, { timeout: 60000, polling: 50 });
  return page.evaluate(() => Module.pitchlife.firstFrameMs);
}

export const saved = (page) =>
  page.waitForFunction(() => Module.pitchlife.saveState() === 'idle', { timeout: 10000, polling: 50 });

// From the first start to the main screen of a new career: consent, a name, the first club.
export async function newCareer(page, name) {
  await touch(page, 'GDPR/mainPanel/onYesClick');
  await touch(page, 'GDPR/yesPanel/onCloseClick');
  await touch(page, 'NewGameScreen/nameInput');
  await page.waitForFunction(() => document.activeElement?.id === 'keyboard', { timeout: 5000 });
  for (const ch of name) await page.keyboard.sendCharacter(ch);
  await reads(page, 'NewGameScreen/nameInput', name);
  await page.keyboard.press('Enter');
  await touch(page, 'NewGameScreen/startNewGame');
  await touch(page, 'ChooseTeamScreen/teamEntryHolder/*[0]');
  await touch(page, 'ChooseTeamScreen/confirmSelection');
  await reads(page, 'MainScreen/playerNameText', name);
  await saved(page);
}

// The career's lines on the main screen, to compare two moments.
const careerLines = ['playerNameText', 'teamButtonText', 'eventText2', 'eventText3', 'energyText', 'speedText',
                     'moneyText'].map((n) => `MainScreen/${n}`);
export async function careerOnScreen(page) {
  await visible(page, 'MainScreen/playerNameText');
  const lines = [];
  for (const p of careerLines) lines.push((await query(page, p)).text);
  return lines;
}

// The save file as this origin's IndexedDB holds it (base64), or null.
export const storedSave = (page) => page.evaluate(() => new Promise((ok, fail) => {
  const req = indexedDB.open('/pitchlife');
  req.onerror = () => fail(req.error);
  req.onupgradeneeded = () => { req.transaction.abort(); ok(null); };
  req.onsuccess = () => {
    const db = req.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) return ok(null);
    const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/pitchlife/savefile.gd');
    get.onsuccess = () => {
      const c = get.result?.contents;
      db.close();
      ok(c ? btoa(String.fromCharCode(...new Uint8Array(c.buffer, c.byteOffset, c.byteLength))) : null);
    };
    get.onerror = () => fail(get.error);
  };
}));
