// The web build in headless Chromium on a phone-sized, touch-only page: a new career played by
// touches (the name typed through the page's text area as a phone keyboard types), then a
// reload that must bring the same career back from IndexedDB. Any page error, console warning or
// error, or failed request fails it. Screenshots go to build/web-test/.
//   bash tools/test.sh web   (builds build/web/ first);  PITCHLIFE_CHROMIUM=PATH picks the browser
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, existsSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { site, shots, phone, serve, launch, phonePage, query, visible, reads, touch, shot, open } from './page.mjs';

const keyboardFocused = (page) => page.evaluate(() => document.activeElement?.id === 'keyboard');

test('a new career played by touches comes back after a reload', async (t) => {
  assert.ok(existsSync(join(site, 'index.html')), 'build/web/ is not built (bash tools/web.sh)');
  mkdirSync(shots, { recursive: true });
  const { server, url } = await serve();
  const { browser, close } = await launch();
  const problems = [];
  try {
    const page = await phonePage(browser, problems);

    const firstFrame = await open(page, url);
    t.diagnostic(`first frame ${Math.round(firstFrame)} ms after the page was asked for`);
    // The first start asks about personalised ads; the answer is kept for every later start.
    await touch(page, 'GDPR/mainPanel/onYesClick');
    await shot(page, '0-consent-answered');
    await touch(page, 'GDPR/yesPanel/onCloseClick');
    await visible(page, 'NewGameScreen/nameInput');

    // One screen: no scrolling, the canvas at the phone's pixels, the game filling it.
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
    // The phone is 9:19.5, inside the shapes the game grows through (9:16 to 9:21): it fills it.
    const screen = await query(page, 'NewGameScreen');
    assert.ok(Math.abs(screen.x) < 1 && Math.abs(screen.y) < 1 && Math.abs(screen.w - phone.width) < 1 &&
              Math.abs(screen.h - phone.height) < 1, `screen does not fill the phone: ${JSON.stringify(screen)}`);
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
    await close();
    server.kill();
  }
  assert.deepEqual(problems, [], 'errors on the page');
});
