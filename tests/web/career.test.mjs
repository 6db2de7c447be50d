// The web build in headless Chromium on a phone-sized, touch-only page: a new career played by
// touches (the name typed through the page's text area as a phone keyboard types), then a
// reload that must bring the same career back from IndexedDB. Any page error, console error or
// failed request fails it. Screenshots go to build/web-test/.
//   bash tools/test.sh web   (builds build/web/ first);  PITCHLIFE_CHROMIUM=PATH picks the browser
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, existsSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const site = join(root, 'build/web');
const shots = join(root, 'build/web-test');
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

function chromium() {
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

// The same server as `bash tools/web.sh serve`, on a free port.
function serve() {
  return new Promise((ok, fail) => {
    const server = spawn(process.execPath, [join(root, 'tools/serve.mjs'), '--dir', site, '--port', '0'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', fail);
    server.on('exit', (code) => fail(new Error(`the server stopped (${code})`)));
    server.stdout.setEncoding('utf8');
    server.stdout.once('data', (line) => {
      const m = /http:\/\/\S+\//.exec(line);
      m ? ok({ server, url: m[0] }) : fail(new Error(`unexpected server output: ${line}`));
    });
  });
}

// Reads the running game through the page's hook (Module.pitchlife, see app/web/index.html).
const query = (page, path) => page.evaluate((p) => Module.pitchlife.query(p), path);

// Waits for check(path, ...) to hold in the page; on a time-out says what the object is.
async function until(page, what, check, path, ...more) {
  try {
    await page.waitForFunction(check, { timeout: 20000, polling: 50 }, path, ...more);
  } catch (e) {
    throw new Error(`${path} ${what}; it is ${JSON.stringify(await query(page, path))}`, { cause: e });
  }
}
const visible = (page, path) =>
  until(page, 'is not visible', (p) => {
    const o = Module.pitchlife.query(p);
    return o.found && o.visible;
  }, path);
const reads = (page, path, text) =>
  until(page, `does not read "${text}"`, (p, t) => {
    const o = Module.pitchlife.query(p);
    return o.found && o.visible && o.text === t;
  }, path, text);

// A finger on the middle of the object, once it takes touches.
async function touch(page, path) {
  await until(page, 'takes no touch', (p) => {
    const o = Module.pitchlife.query(p);
    return o.found && o.touchable && o.interactable !== false && o.w > 0 && o.h > 0;
  }, path);
  const o = await query(page, path);
  await page.touchscreen.tap(o.x + o.w / 2, o.y + o.h / 2);
}

const keyboardFocused = (page) => page.evaluate(() => document.activeElement?.id === 'keyboard');

async function shot(page, name) {
  await new Promise((r) => setTimeout(r, 150)); // the frame after the last touch
  await page.screenshot({ path: join(shots, `${name}.png`) });
}

// The page as it opens: the game's first frame, and how long it took.
async function open(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => Module.pitchlife.firstFrameMs > 0, { timeout: 60000, polling: 50 });
  return page.evaluate(() => Module.pitchlife.firstFrameMs);
}

test('a new career played by touches comes back after a reload', async (t) => {
  assert.ok(existsSync(join(site, 'index.html')), 'build/web/ is not built (bash tools/web.sh)');
  rmSync(shots, { recursive: true, force: true });
  mkdirSync(shots, { recursive: true });
  const { server, url } = await serve();
  const profile = mkdtempSync(join(tmpdir(), 'pitchlife-chromium-'));
  // Quiet on a closed network; WebGL on the software rasterizer, which needs asking for now.
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader'];
  // Chromium will not start as root without it; it turns the sandbox off, so only then.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium(), headless: true, userDataDir: profile, args });
  const problems = [];
  try {
    const page = await browser.newPage();
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    page.on('console', (m) => {
      if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
    });
    page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()} ${r.failure()?.errorText}`));
    page.on('response', (r) => {
      if (r.status() >= 400) problems.push(`HTTP ${r.status()}: ${r.url()}`);
    });
    await page.setViewport(phone);

    const firstFrame = await open(page, url);
    t.diagnostic(`first frame ${Math.round(firstFrame)} ms after the page was asked for`);
    // The first start asks about personalised ads; the answer is kept for every later start.
    await touch(page, 'GDPR/mainPanel/onYesClick');
    await shot(page, '0-consent-answered');
    await touch(page, 'GDPR/yesPanel/onCloseClick');
    await visible(page, 'NewGameScreen/nameInput');

    // One screen: no scrolling, the canvas at the phone's pixels, the game letterboxed 9:16.
    const layout = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const e = document.scrollingElement;
      return { cw: c.width, ch: c.height, css: c.getBoundingClientRect().toJSON(),
               sw: e.scrollWidth, sh: e.scrollHeight, iw: innerWidth, ih: innerHeight,
               dpr: devicePixelRatio, ts: navigator.maxTouchPoints };
    });
    assert.deepEqual([layout.sw, layout.sh], [layout.iw, layout.ih], 'the page scrolls');
    assert.deepEqual([layout.css.width, layout.css.height], [phone.width, phone.height], 'canvas is not the viewport');
    assert.deepEqual([layout.cw, layout.ch], [phone.width * 3, phone.height * 3], 'canvas is not at the device pixel ratio');
    assert.ok(layout.ts > 0, 'no touch emulation');
    const screen = await query(page, 'NewGameScreen');
    assert.ok(Math.abs(screen.w / screen.h - 9 / 16) < 0.01, `screen is ${screen.w}x${screen.h}, not 9:16`);
    assert.ok(Math.abs(screen.x - 0) < 1 && Math.abs(screen.y - (phone.height - screen.h) / 2) < 1,
              `screen not letterboxed in the middle: ${JSON.stringify(screen)}`);
    await shot(page, '1-new-career');

    // Two fingers spreading and one swiping on an empty part of the screen: the page must
    // neither zoom nor scroll.
    const cdp = await page.createCDPSession();
    const fingers = async (type, points) =>
      cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
    await fingers('touchStart', [[120, 660], [270, 700]]);
    for (let k = 1; k <= 5; k++) await fingers('touchMove', [[120 - 12 * k, 660 - 10 * k], [270 + 12 * k, 700 + 12 * k]]);
    await fingers('touchEnd', []);
    await fingers('touchStart', [[200, 760]]);
    for (let k = 1; k <= 5; k++) await fingers('touchMove', [[200, 760 - 60 * k]]);
    await fingers('touchEnd', []);
    await new Promise((r) => setTimeout(r, 300)); // a fling would still be moving
    const view = await page.evaluate(() => [visualViewport.scale, scrollX, scrollY, visualViewport.offsetTop]);
    assert.deepEqual(view, [1, 0, 0, 0], 'the page zoomed or scrolled');

    // The name, as a phone keyboard types it: a touch on the field focuses the page's text
    // area; text arrives as input events without keys (key code 229), a word is composed and
    // corrected before it is committed; then a key, a backspace, and Enter closes the keyboard.
    assert.equal(await keyboardFocused(page), false);
    await touch(page, 'NewGameScreen/nameInput');
    await page.waitForFunction(() => document.activeElement?.id === 'keyboard', { timeout: 5000 });
    for (const ch of 'Sam ') await page.keyboard.sendCharacter(ch);
    for (const word of ['S', 'St', 'Stir', 'Stirk']) {
      await cdp.send('Input.imeSetComposition', { text: word, selectionStart: word.length, selectionEnd: word.length });
    }
    await cdp.send('Input.insertText', { text: 'Striker' }); // the correction, committed
    await reads(page, 'NewGameScreen/nameInput', 'Sam Striker');
    await page.keyboard.type('x'); // a real key, as from a desktop keyboard: once, not twice
    await reads(page, 'NewGameScreen/nameInput', 'Sam Strikerx');
    await page.keyboard.press('Backspace');
    await reads(page, 'NewGameScreen/nameInput', 'Sam Striker');
    await shot(page, '2-name-typed');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.activeElement?.id !== 'keyboard', { timeout: 5000 });
    await reads(page, 'NewGameScreen/nameInput', 'Sam Striker');

    // A club, signed.
    await touch(page, 'NewGameScreen/startNewGame');
    await visible(page, 'ChooseTeamScreen/teamEntryHolder/*[0]');
    await shot(page, '3-offers');
    await touch(page, 'ChooseTeamScreen/teamEntryHolder/*[0]');
    await visible(page, 'ChooseTeamScreen/confirmObj');
    await touch(page, 'ChooseTeamScreen/confirmSelection');
    await reads(page, 'MainScreen/playerNameText', 'Sam Striker');
    await reads(page, 'MainScreen/eventText3', 'IN 3 DAYS');
    await shot(page, '4-main');

    // The next day, then a training.
    await touch(page, 'MainScreen/nextDay');
    await reads(page, 'MainScreen/eventText3', 'IN 2 DAYS');
    await touch(page, 'MainScreen/showTrainScreen');
    await reads(page, 'TrainScreen/speedText', 'LEVEL: 23');
    await touch(page, 'TrainScreen/trainSpeed');
    await touch(page, 'TrainScreen/confirmTrain');
    await reads(page, 'TrainScreen/trainingResultText', 'SPEED +1');
    await shot(page, '5-training');
    await touch(page, 'TrainScreen/closeTrainingResult');
    await touch(page, 'TrainScreen/pressBack');
    await reads(page, 'MainScreen/speedText', 'LEVEL 24 <color=#00FF55>+0</color>');

    const career = ['playerNameText', 'teamButtonText', 'eventText2', 'eventText3', 'energyText', 'speedText',
                    'moneyText'].map((n) => `MainScreen/${n}`);
    const before = [];
    for (const p of career) before.push((await query(page, p)).text);
    await page.waitForFunction(() => Module.pitchlife.saveState() === 'idle', { timeout: 10000, polling: 50 });

    // The same career after a reload, read back from IndexedDB.
    const again = await open(page, url);
    t.diagnostic(`after the reload: first frame ${Math.round(again)} ms`);
    await reads(page, 'MainScreen/playerNameText', 'Sam Striker');
    const after = [];
    for (const p of career) after.push((await query(page, p)).text);
    assert.deepEqual(after, before, 'the career after the reload');
    await shot(page, '6-after-reload');
    assert.ok(statSync(join(shots, '6-after-reload.png')).size > 1000);
  } finally {
    await browser.close();
    server.kill();
    rmSync(profile, { recursive: true, force: true });
  }
  assert.deepEqual(problems, [], 'errors on the page');
});
