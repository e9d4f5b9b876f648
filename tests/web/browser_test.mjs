// The browser build in the three engines players reach it through: Chromium (Blink), Firefox
// (Gecko) and WebKitGTK (WebKit), each from Debian's packages (engines/: how each is driven). One
// table of tests, each run in every engine; a test whose feature an engine lacks checks the page's
// fallback there instead (what each engine lacks: the `lacks` of engines/*.mjs). The tests load
// the test page (BUILD/site-test), which is the release page (BUILD/site) with the automation
// console added: the game is read (and, for set-up, driven) through it
// (Module.ccall('lanewise_console', ...)); taps, clicks and keys are real input events.
//   node tests/web/browser_test.mjs [BUILD]      (BUILD: build-web)
//   LANEWISE_BROWSER_ENGINES=chromium,firefox,webkit (the default: all three)
//   LANEWISE_BROWSER_TESTS=words                 (only the tests whose names hold them)
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { sleep } from './engines/page.mjs';
import { servePages } from './page_server.mjs';

const build = resolve(process.argv[2] || 'build-web');
const site = join(build, 'site-test');
const releaseSite = join(build, 'site');
const engineNames = (process.env.LANEWISE_BROWSER_ENGINES || 'chromium,firefox,webkit').split(',');
// Every test page's set-up scripts, one a browser, whichever server serves it.
const setUps = new Map();
let engine;   // the engine module the table runs in now
let address;  // the main server's, for most tests
let browsers = 0;

// A browser with a profile of its own (storage and the service worker live in it). `init` runs in
// each of its pages before the page's own scripts.
async function openBrowser(options = {}) {
  const harness = String(++browsers);
  setUps.set(harness, typeof options.init === 'function' ? `(${options.init})();` : options.init || '');
  const b = await engine.launch({ viewport: options.viewport || { width: 360, height: 640 }, scale: 2,
                                  touch: !!options.touch });
  b.page.harness = harness;
  const newPage = b.newPage;
  b.newPage = async () => Object.assign(await newPage(), { harness });
  return b;
}

// The errors that reached the consoles of the browser's pages.
async function noErrors(b, what = '', allowed = () => false) {
  const errors = (await b.errors()).filter((e) => !allowed(e));
  expect(errors.length === 0, `${what}${errors.join('\n')}`);
}

// What the page has written to its console (the recorder's, so the same in every engine).
const consoleLines = (page) => page.evaluate(() => window.lanewiseHarness.lines);

const firstPicture = (page) => page.waitForFunction(() => window.lanewiseFirstPicture, null, { timeout: 30000 });

async function load(page, query = '', base = address) {
  const started = Date.now();
  await page.goto(base + (query ? query + '&' : '?') + 'harness=' + page.harness);
  await firstPicture(page);
  return Date.now() - started;
}

async function reload(page) {
  await page.reload();
  await firstPicture(page);
}

// One console line on the running page; its JSON answer.
async function run(page, line) {
  const text = await page.evaluate((l) => Module.ccall('lanewise_console', 'string', ['string'], [l]), line);
  return JSON.parse(text);
}

async function until(page, what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    last = await run(page, 'dump');
    if (test(last)) return last;
    await sleep(100);
  }
  throw new Error(`${what} did not happen in ${seconds} s; last state ${JSON.stringify(last).slice(0, 400)}`);
}

function expect(condition, message) { if (!condition) throw new Error(message); }

// Lets the page run until a development log line that `test` accepts comes: the log lines and
// the share requests of every dump on the way, and the dump that had it.
async function untilLogged(page, what, test, seconds) {
  const lines = [];
  const shares = [];
  const state = await until(page, what, (s) => {
    lines.push(...s.log.map((l) => l.text));
    shares.push(...s.shares);
    return lines.some(test);
  }, seconds);
  return { lines, shares, state };
}

// From the menu of a fresh saved game into a run, past the how-to.
async function startRun(page) {
  await run(page, 'set HowTo 1');
  await run(page, 'wait 0.5');
  await run(page, 'press ContinueButton.OnClickContinueButton');
}

// From the menu of a fresh saved game to the game-over popup of a run nobody steers. A window that
// loses the focus to another of the harness's pauses the run, as a player's would: the test, as
// the player, resumes it.
async function playToGameOver(page) {
  await startRun(page);
  const over = (s) => s.state === 'GameOverState' && s.objects.GameOver && s.objects.GameOver.shown &&
                      s.objects['ShareScore.ShareWithoutCapture'].shown;
  return until(page, 'the game-over popup', (s) => {
    if (!over(s) && s.objects['PauseMenu.overlay'] && s.objects['PauseMenu.overlay'].shown) {
      run(page, 'press PauseMenu.Resume').catch(() => {});
    }
    return over(s);
  }, 90);
}

// The dump prints the game's 32-bit floats as doubles: -1.31 comes back as -1.309999942779541.
const at = (x, lane) => x === Math.fround(lane);

// The picture's colours at a grid of points (device pixels of the canvas).
async function samples(page, points) {
  return page.evaluate((ps) => {
    const canvas = document.getElementById('game');
    const ctx = canvas.getContext('2d');
    return ps.map(([fx, fy]) => Array.from(ctx.getImageData(Math.floor(fx * (canvas.width - 1)),
                                                             Math.floor(fy * (canvas.height - 1)), 1, 1).data));
  }, points);
}

const tests = {
  async 'the page loads and draws its first picture at device pixels, the world alone reaching into a wide screen\'s sides'() {
    const b = await openBrowser({ viewport: { width: 800, height: 600 }, scale: 2 });
    try {
      const ms = await load(b.page);
      console.log(`  first picture ${ms} ms after the page was asked for`);
      const first = await b.page.evaluate(() => window.lanewiseFirstPicture);
      expect(first.font, 'the first picture\'s text is not in the game\'s font');
      // [the canvas's backing store, the page's size in CSS pixels, the device's pixels to one]
      const size = () => b.page.evaluate(() => {
        const canvas = document.getElementById('game');
        return [canvas.width, canvas.height, innerWidth, innerHeight, devicePixelRatio];
      });
      const [width, height, cssWidth, cssHeight, ratio] = await size();
      expect(ratio === 2 && width === cssWidth * 2 && height === cssHeight * 2,
             `the canvas is ${width}x${height} on a ${cssWidth}x${cssHeight} page at ${ratio} pixels to one, not in device pixels`);
      expect(cssWidth / cssHeight > 9 / 16, `the page is ${cssWidth}x${cssHeight}, not wider than 9:16`);
      await b.page.waitForTimeout(500);
      const grid = [];
      for (let y = 1; y < 10; ++y) for (let x = 1; x < 10; ++x) grid.push([0.3 + 0.4 * x / 10, y / 10]);
      const inside = await samples(b.page, grid);
      const colours = new Set(inside.map((c) => c.join(',')));
      expect(colours.size >= 10, `the view has only ${colours.size} colours: nothing is drawn`);
      // Wider than 9:16: the land beyond the road fills the sides, as in the window, where bars would be.
      const sides = [];
      for (let y = 1; y < 10; ++y) sides.push([0.02, y / 10], [0.98, y / 10]);
      const land = await samples(b.page, sides);
      for (const c of land) expect(c[0] + c[1] + c[2] > 0, `a pixel at the side is black: no land beyond the road`);
      const landColours = new Set(land.map((c) => c.join(',')));
      expect(landColours.size >= 3, `the sides have only ${landColours.size} colours: the land is not drawn`);
      // Taller than 9:16: black bars above and below the view, which the world does not reach.
      await b.page.setViewportSize({ width: 450, height: 900 });
      await b.page.waitForFunction(() => {
        const canvas = document.getElementById('game');
        return canvas.width === 900 && canvas.height === 1800;
      }, null, { timeout: 5000 });
      await b.page.waitForTimeout(300);
      const bars = await samples(b.page, [[0.05, 0.01], [0.5, 0.01], [0.95, 0.99], [0.5, 0.99]]);
      for (const c of bars) expect(c[0] === 0 && c[1] === 0 && c[2] === 0, `a bar pixel is ${c}, not black`);
      await noErrors(b);
    } finally { await b.close(); }
  },

  // Where the engine has no touch screen to emulate, the page's own choice without one is tested:
  // the desktop's input, a click on each half.
  async 'a tap on each half steers that car, and a run plays to its game-over popup'() {
    const touch = !engine.lacks.touch;
    const b = await openBrowser({ touch });
    try {
      await load(b.page, touch ? '?input=touch' : '');
      await startRun(b.page);
      let state = await run(b.page, 'dump');
      expect(state.isGameActive, 'the run did not start');
      expect(state.cars[0].x === -4 && state.cars[1].x === 4, `the cars start at ${state.cars.map((c) => c.x)}`);
      const [width, height] = await b.page.evaluate(() => [innerWidth, innerHeight]);
      const tap = (x, y) => (touch ? b.page.touchscreen.tap(x, y) : b.page.mouse.click(x, y));
      await tap(width / 4, height * 0.78);  // the left half
      state = await until(b.page, 'the left car moving over', (s) => at(s.cars[0].x, -1.31), 5);
      expect(state.cars[1].x === 4, 'a tap on the left half moved the right car');
      await tap(width * 0.75, height * 0.78);  // the right half
      state = await until(b.page, 'the right car moving over', (s) => at(s.cars[1].x, 1.31), 5);
      expect(at(state.cars[0].x, -1.31), 'a tap on the right half moved the left car');
      // Nobody steers from here on: the run ends, and its popup opens.
      state = await until(b.page, 'the game-over popup', (s) => s.state === 'GameOverState' &&
                          s.objects.GameOver && s.objects.GameOver.shown, 90);
      expect(!state.isGameActive, 'the run flag is still set under the popup');
      await noErrors(b);
    } finally { await b.close(); }
  },

  async 'a click steers with the mouse'() {
    const b = await openBrowser();
    try {
      await load(b.page, '?input=mouse');
      await startRun(b.page);
      const [width, height] = await b.page.evaluate(() => [innerWidth, innerHeight]);
      await b.page.mouse.click(width * 0.83, height * 0.78);  // the right half
      const state = await until(b.page, 'the right car moving over', (s) => at(s.cars[1].x, 1.31), 5);
      expect(state.cars[0].x === -4, 'a click on the right half moved the left car');
      await noErrors(b);
    } finally { await b.close(); }
  },

  async 'keys and a gamepad do on the page what they do on the desktop: steer, the main button, pause'() {
    // The test holds the browser's pads (window.pads, in the standard layout) and presses their
    // buttons; a press is a button held for a few display refreshes, then let go. The saved game
    // is there before the first frame, with no track chosen: the road stays empty and the run
    // lasts as long as the test needs it.
    const b = await openBrowser({ init: () => {
      localStorage.setItem('lanewise:/lanewise', JSON.stringify({ FirstOpen: 1, HowTo: 1 }));
      const pad = { id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
                    axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
      window.pads = [pad];
      Object.defineProperty(Navigator.prototype, 'getGamepads', { configurable: true, value: () => window.pads });
    } });
    const padPress = async (button) => {
      await b.page.evaluate((i) => { window.pads[0].buttons[i] = { pressed: true, value: 1 }; }, button);
      await b.page.waitForTimeout(150);
      await b.page.evaluate((i) => { window.pads[0].buttons[i] = { pressed: false, value: 0 }; }, button);
      await b.page.waitForTimeout(150);
    };
    const A = 0, START = 9, RIGHT_SHOULDER = 5, DPAD_LEFT = 14;
    const playing = (s) => s.state === 'GamePlayState' && s.isGameActive;
    try {
      await load(b.page);  // the page's own choice on a computer: keys, mouse and pads, as the desktop's
      await run(b.page, 'wait 0.5');
      // [what is pressed, what it must do]
      const steps = [
        [() => b.page.keyboard.press('Enter'), 'Enter starts a run from the menu', playing],
        [() => b.page.keyboard.press('ArrowLeft'), 'Left moves the left car', (s) => at(s.cars[0].x, -1.31)],
        [() => b.page.keyboard.press('ArrowRight'), 'Right moves the right car', (s) => at(s.cars[1].x, 1.31)],
        [() => b.page.keyboard.press('KeyP'), 'P pauses the run', (s) => s.paused],
        [() => b.page.keyboard.press('KeyP'), 'P again resumes it', (s) => !s.paused && playing(s)],
        [() => b.page.keyboard.press('Escape'), 'Escape pauses it', (s) => s.paused],
        [() => b.page.keyboard.press('Enter'), 'Enter resumes it', (s) => !s.paused && playing(s)],
        [() => padPress(START), "the pad's Start pauses it", (s) => s.paused],
        [() => padPress(A), "the pad's A resumes it", (s) => !s.paused && playing(s)],
        [() => padPress(DPAD_LEFT), "the pad's d-pad left moves the left car back", (s) => s.cars[0].x === -4],
        [() => padPress(RIGHT_SHOULDER), "the pad's right shoulder moves the right car back", (s) => s.cars[1].x === 4],
      ];
      for (const [press, what, done] of steps) {
        await press();
        await until(b.page, what, done, 5);
      }
      await noErrors(b);
    } finally { await b.close(); }
  },

  // Each engine keeps a page silent until a gesture, as a phone does. The test counts the sounds the
  // page starts (each clip is an AudioBufferSourceNode). The page is taller than 9:16, so that a tap
  // above the view is on nothing.
  async 'the sound starts with the first tap or key, not before, and the menu music asked for earlier plays then'() {
    // [the player's first gesture]
    const gestures = [
      ['a key', (page) => page.keyboard.press('ArrowLeft')],
      ['a click', (page) => page.mouse.click(2, 2)],
    ];
    if (!engine.lacks.touch) gestures.push(['a tap', (page) => page.touchscreen.tap(2, 2)]);
    for (const [gesture, make] of gestures) {
      const b = await openBrowser({ viewport: { width: 360, height: 720 }, touch: gesture === 'a tap', init: () => {
        window.sounds = 0;
        const start = AudioBufferSourceNode.prototype.start;
        AudioBufferSourceNode.prototype.start = function (...when) {
          window.sounds += 1;
          return start.apply(this, when);
        };
      } });
      try {
        await load(b.page, gesture === 'a tap' ? '?input=touch' : '');
        await b.page.waitForTimeout(500);
        const before = await b.page.evaluate(() => [window.LW_audio ? window.LW_audio.state : 'none', window.sounds]);
        expect(before[0] === 'none' && before[1] === 0, `${gesture}: before it the sound is ${before}`);
        await make(b.page);
        const sound = () => b.page.evaluate(() => window.LW_audio &&
                                            [window.LW_audio.state, window.LW_audio.currentTime, window.sounds]);
        const [state, time, sounds] = await b.page.waitForFunction(() => window.LW_audio &&
          window.LW_audio.state === 'running' && window.sounds > 0 && [window.LW_audio.state, window.LW_audio.currentTime,
                                                                       window.sounds], null, { timeout: 5000 })
          .catch(async () => { throw new Error(`${gesture}: after it the sound is ${await sound()}`); });
        await b.page.waitForTimeout(300);
        const later = await sound();
        expect(state === 'running' && sounds > 0 && later[1] > time, `${gesture}: the sound does not go on: ${later}`);
        await noErrors(b, `${gesture}: `);
      } finally { await b.close(); }
    }
  },

  async "Space gives the player the screen capture as a download"() {
    // The page's files live in memory: a capture left there would be out of the player's reach.
    const b = await openBrowser();
    try {
      await load(b.page);
      await run(b.page, 'wait 0.5');
      const download = await b.page.download(() => b.page.keyboard.press('Space'));
      expect(/^[0-9.-]+\.png$/.test(download.name), `downloaded as ${download.name}`);
      const png = download.bytes;
      expect(png.subarray(1, 4).toString() === 'PNG' && png.length > 10000, `not a picture: ${png.length} bytes`);
      const { lines } = await untilLogged(b.page, 'the capture saved', (l) => l.startsWith('Screen capture saved to '), 5);
      expect(!lines.some((l) => l.includes('could not')), lines.join('\n'));
      await noErrors(b);
    } finally { await b.close(); }
  },

  async "the share sheet is the browser's own where it has one, otherwise the clipboard"() {
    // The test decides what the browser's sheet is (window.shareWith) and sees what it was given,
    // and what the page gave the browser's clipboard and whether the browser took it
    // (window.copied): a browser may refuse the text without a recent tap, and no engine lets a
    // test read its clipboard the same way. The page is taller than 9:16, so that a click above
    // the view is a tap on nothing, as the player's tap on the button would be a tap.
    const b = await openBrowser({ viewport: { width: 360, height: 720 }, init: () => {
      window.copied = [];
      if (navigator.clipboard) {
        const write = navigator.clipboard.writeText.bind(navigator.clipboard);
        navigator.clipboard.writeText = (text) => {
          const entry = { text, outcome: 'waiting' };
          window.copied.push(entry);
          return write(text).then(() => { entry.outcome = 'taken'; }, (e) => { entry.outcome = 'refused: ' + e; throw e; });
        };
      }
      window.shareWith = 'none';
      window.shared = [];
      const share = (data) => {
        window.shared.push({ title: data.title, text: data.text, url: data.url,
                             files: (data.files || []).map((f) => `${f.name} ${f.type} ${f.size > 1000}`) });
        if (window.shareWith === 'shared') return Promise.resolve();
        return Promise.reject(new DOMException('by the test', window.shareWith === 'cancelled' ? 'AbortError'
                                                                                            : 'NotAllowedError'));
      };
      Object.defineProperty(Navigator.prototype, 'share', {
        configurable: true, get: () => (window.shareWith === 'none' ? undefined : share) });
      Object.defineProperty(Navigator.prototype, 'canShare', {
        configurable: true, get: () => (window.shareWith === 'none' ? undefined : () => true) });
    } });
    try {
      await b.allowClipboard(address);
      await load(b.page);
      const over = await playToGameOver(b.page);
      const text = `I Challenge You To Beat My High Score Of ${over.prefs.HighScore} In Lanewise!`;
      const withPicture = 'GameOverPopUp.shareButton';
      const textOnly = 'ShareScore.ShareWithoutCapture';
      // [the button, what the browser's sheet does, its result as the game logs it, whether the
      //  clipboard has the text]
      const cases = [
        [textOnly, 'shared', 'Share result: Shared, selected app: ', false],
        [textOnly, 'cancelled', 'Share result: NotShared, selected app: ', false],
        [textOnly, 'refused', 'Share result: Shared, selected app: Clipboard', true],  // e.g. no recent tap
        [textOnly, 'none', 'Share result: Shared, selected app: Clipboard', true],     // no Web Share at all
        [withPicture, 'shared', 'Share result: Shared, selected app: ', false],
        [withPicture, 'none', 'Share result: Shared, selected app: Clipboard', true],
      ];
      for (const [button, sheet, result, copied] of cases) {
        await run(b.page, 'wait 3');  // the last case's note has gone
        await b.page.evaluate((w) => { window.shareWith = w; window.shared = []; window.copied = []; }, sheet);
        await b.page.mouse.click(2, 2);
        await run(b.page, `press ${button}`);
        const { lines, shares, state } = await untilLogged(b.page, `the ${sheet} share's result`,
                                                   (l) => l.startsWith('Share result'), 5);
        const logged = lines.filter((l) => l.startsWith('Share result'));
        expect(logged.length === 1 && logged[0] === result,
               `${button} ${sheet}: the game logged ${JSON.stringify(lines.filter((l) => l.startsWith('Share')))}`);
        const shared = await b.page.evaluate(() => window.shared);
        const settled = () => b.page.waitForFunction(() => window.copied.every((c) => c.outcome !== 'waiting') &&
                                                     window.copied, null, { timeout: 5000 });
        let clipboard = await settled();
        if (copied && engine.lacks.clipboardAfterTap) {
          // Refused in the frame after the tap; the player's next tap writes it.
          expect(clipboard.length === 1 && clipboard[0].outcome.startsWith('refused'),
                 `${button} ${sheet}: the clipboard was given ${JSON.stringify(clipboard)} in the frame after a tap`);
          await b.page.mouse.click(2, 2);
          clipboard = (await settled()).slice(1);
        }
        const link = shares.length === 1 ? shares[0].link : null;
        const picture = button === withPicture;
        expect(shares.length === 1 && shares[0].text === text && link &&
               (shares[0].file !== null) === picture, `${sheet}: the game asked for ${JSON.stringify(shares)}`);
        if (sheet === 'none') {
          expect(shared.length === 0, `${sheet}: a share sheet the browser has not was called`);
        } else {
          expect(shared.length === 1 && shared[0].title === 'Lanewise - Mindfork' && shared[0].text === text &&
                 shared[0].url === link, `${sheet}: the browser's sheet was given ${JSON.stringify(shared)}`);
          const files = picture ? ['shared img.png image/png true'] : [];
          expect(JSON.stringify(shared[0].files) === JSON.stringify(files),
                 `${button} ${sheet}: the browser's sheet was given the files ${shared[0].files}`);
        }
        expect(copied ? clipboard.length === 1 && clipboard[0].text === text + ' ' + link && clipboard[0].outcome === 'taken'
                      : clipboard.length === 0, `${button} ${sheet}: the clipboard was given ${JSON.stringify(clipboard)}`);
        expect(state.objects['LocalShare.note'].shown === copied,
               `${button} ${sheet}: the clipboard note is ${copied ? 'not ' : ''}shown`);
      }
      await noErrors(b);
    } finally { await b.close(); }
  },

  async "the offline services' files survive a reload: the leaderboard, the event log, the messaging token"() {
    const b = await openBrowser();
    const kept = (name) => b.page.evaluate((n) => localStorage.getItem('lanewise:/lanewise/' + n), name);
    try {
      await load(b.page);
      const over = await playToGameOver(b.page);
      await run(b.page, 'press HomeButton.OnClickHomeButton');
      await run(b.page, 'wait 1');
      await run(b.page, 'press Leaderboards.ShowLeaderboard');
      let state = await run(b.page, 'dump');
      const best = (s) => ['rank', 'player', 'score'].map((f) => s.objects[`LocalGames.best[0].${f}`].text);
      const before = best(state);
      expect(before[0] === '1' && before[2] === String(over.score.currentScore),
             `the leaderboard shows ${before} after a run of ${over.score.currentScore}`);
      const token = await kept('messaging_token');
      const events = await kept('analytics.jsonl');
      expect(token && token.startsWith('local:'), `the messaging token kept is ${token}`);
      expect(events && events.includes('"Score"'), 'the run\'s score event is not in the event log kept');

      await reload(b.page);
      await run(b.page, 'wait 1');
      await run(b.page, 'press Leaderboards.ShowLeaderboard');
      state = await run(b.page, 'dump');
      expect(JSON.stringify(best(state)) === JSON.stringify(before), `after a reload the leaderboard shows ${best(state)}`);
      // A token lost at the reload would have been replaced by a fresh one.
      expect(await kept('messaging_token') === token, 'the reload gave the page a new messaging token');
      await run(b.page, 'press LocalGames.CloseLeaderboard');
      await run(b.page, 'set Coins 300');
      await run(b.page, 'press Garage.ToggleSkinShop');
      await run(b.page, 'press Garage.BuyPack2');  // sends the pack's event
      await run(b.page, 'wait 0.2');
      // The page keeps its files at the end of a refresh, and a console line runs between two:
      // the event is in the browser's storage once the next refresh has come.
      let after = await kept('analytics.jsonl');
      for (const end = Date.now() + 5000; after === events && Date.now() < end;) {
        await b.page.waitForTimeout(50);
        after = await kept('analytics.jsonl');
      }
      expect(after.startsWith(events) && after.length > events.length,
             'the event log kept after the reload does not go on from the one before it');
      await noErrors(b);
    } finally { await b.close(); }
  },

  async 'a second tab opens the saved game read-only, with a notice, and its purchases never reach the save'() {
    // [how the browser tells the tabs apart, what the page is given of it]
    const ways = [
      ['Web Locks', null],
      ['a heartbeat (no Web Locks)', () => Object.defineProperty(Navigator.prototype, 'locks', {
        configurable: true, get: () => undefined })],
    ];
    for (const [way, init] of ways) {
      const b = await openBrowser({ init });
      const saved = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('lanewise:/lanewise')));
      try {
        await load(b.page);
        await run(b.page, 'set FirstOpen 1');
        await run(b.page, 'set Coins 300');
        await run(b.page, 'wait 0.5');
        let state = await run(b.page, 'dump');
        expect(state.objects.SaveNoticeCard === undefined, `${way}: the first tab has a save notice`);

        const second = await b.newPage();
        await load(second);
        state = await run(second, 'dump');
        const title = state.objects['SaveNoticeCard.title'];
        const body = state.objects['SaveNoticeCard.body'];
        expect(title && title.shown && title.text === 'Saved game held elsewhere',
               `${way}: the second tab's notice is ${JSON.stringify(title)}`);
        const says = body.text.toLowerCase();
        expect(says.includes('another tab or window of lanewise is using it') &&
               says.includes('progress will not be saved this session'), `${way}: the notice says ${body.text}`);
        expect(state.prefs.Coins === 300, `${way}: the second tab reads ${JSON.stringify(state.prefs)}`);
        await run(second, 'press SaveNoticeCard.OnClickDismiss');
        await run(second, 'wait 0.5');
        await run(second, 'press Garage.ToggleSkinShop');
        await run(second, 'press Garage.BuyPack2');
        await run(second, 'wait 0.5');
        state = await run(second, 'dump');
        expect(state.prefs.BUY2 === 1 && state.prefs.Coins === 50,
               `${way}: the second tab's purchase did not happen: ${JSON.stringify(state.prefs)}`);
        let kept = await saved(second);
        expect(kept.Coins === 300 && kept.BUY2 === undefined, `${way}: the second tab wrote the save: ${JSON.stringify(kept)}`);

        // The first tab plays on and saves; once it has gone, a new tab holds the save again.
        await run(b.page, 'set Coins 70');
        await run(b.page, 'frames 2');
        expect((await saved(b.page)).Coins === 70, `${way}: the first tab no longer saves`);
        await b.page.close();
        const third = await b.newPage();
        await load(third);
        state = await run(third, 'dump');
        expect(state.objects.SaveNoticeCard === undefined, `${way}: the tab after the first has a save notice`);
        expect(state.prefs.Coins === 70 && state.prefs.BUY2 === undefined,
               `${way}: the tab after the first reads ${JSON.stringify(state.prefs)}`);
        await run(third, 'set Coins 90');
        await run(third, 'frames 2');
        kept = await saved(third);
        expect(kept.Coins === 90, `${way}: the tab after the first does not save: ${JSON.stringify(kept)}`);
        await noErrors(b, `${way}: `);
      } finally { await b.close(); }
    }
  },

  async 'a saved value that does not fit 32 bits is left out with a log line, and the rest of the save loads'() {
    // [key, the number as the saved text has it, what the game reads (undefined: left out)]
    const cases = [
      ['Top', '2147483647', 2147483647],
      ['Bottom', '-2147483648', -2147483648],
      ['Above', '2147483648', undefined],
      ['Below', '-2147483649', undefined],
      ['Huge', '18446744073709551615', undefined],  // beyond the signed 64 bits too
      ['Half', '2.5', undefined],
    ];
    // As text: a script's number cannot hold the largest of them.
    const saved = '{"FirstOpen": 1, ' + cases.map(([key, number]) => `"${key}": ${number}`).join(', ') + '}';
    const b = await openBrowser({ init: `localStorage.setItem('lanewise:/lanewise', ${JSON.stringify(saved)});` });
    try {
      await load(b.page);
      const state = await run(b.page, 'dump');
      const lines = await consoleLines(b.page);
      for (const [key, number, read] of cases)
        expect(state.prefs[key] === read, `${key} saved as ${number} reads as ${state.prefs[key]}, not ${read}`);
      expect(state.prefs.FirstOpen === 1, `the rest of the save did not load: ${JSON.stringify(state.prefs)}`);
      const left = cases.filter(([, , read]) => read === undefined).map(([key]) => key).sort().join(', ');
      const said = `Saved values out of range were left out: ${left}`;
      expect(lines.some((l) => l.includes(said)), `the log does not say "${said}": ${JSON.stringify(lines)}`);
      await noErrors(b);
    } finally { await b.close(); }
  },

  async 'the release page plays without the automation console, which only the test page has'() {
    const server = await servePages(releaseSite, setUps);
    const b = await openBrowser();
    try {
      const release = server.address;
      // [page, whether it must have the console]
      for (const [base, console] of [[release, false], [address, true]]) {
        await load(b.page, '', base);
        const has = await b.page.evaluate(() => ['_lanewise_console' in Module, typeof Module.ccall === 'function']);
        expect(has[0] === console && has[1] === console, `${base}: console ${has[0]}, ccall ${has[1]}`);
      }
      const script = readFileSync(join(releaseSite, 'lanewise.js'), 'utf8');
      expect(!script.includes('lanewise_console'), 'the release script names the console');
      await noErrors(b);
    } finally {
      await b.close();
      await server.stop();
    }
  },

  async 'a purchase survives a reload, and the page plays offline after its first load'() {
    // A service worker belongs to its origin: the offline page has a server of its own.
    const server = await servePages(site, setUps);
    const offline = server.address;
    const b = await openBrowser();
    try {
      await load(b.page, '', offline);
      await run(b.page, 'set FirstOpen 1');
      await run(b.page, 'set Coins 300');
      await run(b.page, 'wait 0.5');
      await run(b.page, 'press Garage.ToggleSkinShop');
      let state = await run(b.page, 'press Garage.BuyPack2');
      state = await run(b.page, 'dump');
      expect(state.prefs.BUY2 === 1 && state.prefs.Coins === 50, `the purchase did not happen: ${JSON.stringify(state.prefs)}`);
      // The page goes at once, as a closed tab would: no frame after the purchase's.
      await reload(b.page);
      state = await run(b.page, 'dump');
      expect(state.prefs.BUY2 === 1 && state.prefs.Coins === 50, `after a reload the saved game is ${JSON.stringify(state.prefs)}`);
      // The wallet's label is written by the menu's own frames, which a busy machine may not have
      // run by the first picture.
      await until(b.page, 'the wallet showing the coins left', (s) => s.objects['Garage.skinShopCoins'].text === '50', 10);

      await b.page.evaluate(() => navigator.serviceWorker.ready);
      await server.stop();
      let down = false;
      try { await fetch(offline); } catch (e) { down = true; }
      expect(down, 'the page server is still up');
      await reload(b.page);
      state = await run(b.page, 'dump');
      expect(state.prefs.BUY2 === 1, 'offline, the saved game is gone');
      // The browser may say that the server has gone.
      await noErrors(b, '', (e) => engine.serverGone.test(e));
    } finally {
      await b.close();
      await server.stop();
    }
  },

  async 'with site data blocked the page plays unsaved and says so'() {
    // What a browser that blocks the site's data does: reading localStorage throws, and the
    // lock that would hold the saved game is refused.
    const init = () => {
      Object.defineProperty(window, 'localStorage', {
        configurable: true, get: () => { throw new DOMException('Access is denied for this document.', 'SecurityError'); },
      });
      if (navigator.locks) {
        navigator.locks.request = () => Promise.reject(new DOMException('The request was denied.', 'SecurityError'));
      }
    };
    const b = await openBrowser({ init });
    try {
      await load(b.page);
      const state = await until(b.page, 'the notice about the save',
                                (s) => s.objects['SaveNoticeCard.title'] && s.objects['SaveNoticeCard.title'].shown, 10);
      expect(/cannot be saved/.test(state.objects['SaveNoticeCard.title'].text),
             `the notice says ${state.objects['SaveNoticeCard.title'].text}`);
      await run(b.page, 'press SaveNoticeCard.OnClickDismiss');
      await startRun(b.page);
      await until(b.page, 'a run played unsaved', (s) => s.state === 'GamePlayState' && s.time > 2, 20);
      await noErrors(b);
    } finally {
      await b.close();
    }
  },

  async 'a phone held sideways is asked to turn upright, and a run waits meanwhile'() {
    const shown = (page) => page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
    const upright = await openBrowser({ viewport: { width: 390, height: 844 }, touch: true });
    try {
      await load(upright.page);
      expect(!(await shown(upright.page)), 'the card shows on a phone held upright');
    } finally {
      await upright.close();
    }
    const sideways = await openBrowser({ viewport: { width: 844, height: 390 }, touch: true });
    try {
      await load(sideways.page);
      // An engine that shows the page no touch screen (WebKitGTK, Firefox's desktop build) is a
      // wide desktop window: no card there, and a run plays on.
      if (!(await sideways.page.evaluate(() => navigator.maxTouchPoints > 0 || 'ontouchstart' in window))) {
        expect(!(await shown(sideways.page)), 'the card shows in a wide window without a touch screen');
        return;
      }
      expect(await shown(sideways.page), 'no card on a phone held sideways');
      await startRun(sideways.page);
      await until(sideways.page, 'the run', (s) => s.state === 'GamePlayState' && s.isGameActive, 20);
      await sideways.page.evaluate(() => window.dispatchEvent(new Event('resize')));
      await until(sideways.page, 'the run paused under the card', (s) => s.objects['PauseMenu.overlay'].shown, 10);
      await noErrors(sideways);
    } finally {
      await sideways.close();
    }
  },

  async 'the sound switch and the music and effects levels are kept across a reload'() {
    const b = await openBrowser();
    try {
      await load(b.page);
      await run(b.page, 'wait 0.5');
      await run(b.page, 'press SoundButton.TurnUpDownSound');
      await run(b.page, 'press SettingsButton.OnClickSettingsButton');
      await run(b.page, 'press SoundLevels.MusicDown');
      await run(b.page, 'press SoundLevels.EffectsDown');
      await run(b.page, 'press SoundLevels.EffectsDown');
      await run(b.page, 'wait 0.2');
      await reload(b.page);
      const state = await until(b.page, 'the saved sound', (s) => s.frame > 2, 10);
      expect(state.volume === 0, `after a reload the sound is back on (volume ${state.volume})`);
      expect(state.objects['SoundButton.TurnUpDownSound'].sprite === 'icon/sound_off', 'the switch shows sound on');
      expect(state.objects['SoundLevels.musicLevel'].text === '90%' &&
             state.objects['SoundLevels.effectsLevel'].text === '80%',
             `the levels read ${state.objects['SoundLevels.musicLevel'].text} and ` +
             state.objects['SoundLevels.effectsLevel'].text);
      expect(!state.objects['QuitButton.OnClickQuitButton'], 'the page offers QUIT');
      await noErrors(b);
    } finally {
      await b.close();
    }
  },

  async 'a hidden tab or a window in front pauses the run under the overlay, and the player resumes it'() {
    const b = await openBrowser();
    try {
      await load(b.page);
      await startRun(b.page);
      await until(b.page, 'the run', (s) => s.state === 'GamePlayState' && s.isGameActive, 20);
      const away = {
        'the window loses the focus': () => window.dispatchEvent(new Event('blur')),
        'the tab is hidden': () => {
          Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
          Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
          document.dispatchEvent(new Event('visibilitychange'));
        },
      };
      const back = () => {
        delete document.hidden;
        delete document.visibilityState;
        document.dispatchEvent(new Event('visibilitychange'));
        window.dispatchEvent(new Event('focus'));
      };
      for (const [what, leave] of Object.entries(away)) {
        await b.page.evaluate(leave);
        const paused = await until(b.page, `the pause overlay once ${what}`,
                                   (s) => s.objects['PauseMenu.overlay'].shown, 10);
        await b.page.evaluate(back);
        await sleep(1000);
        const later = await run(b.page, 'dump');
        expect(later.objects['PauseMenu.overlay'].shown, `the run went on by itself once back after ${what}`);
        expect(later.time === paused.time, `the clock ran under the overlay after ${what}: ${paused.time} -> ${later.time}`);
        await run(b.page, 'press PauseMenu.Resume');
        await until(b.page, `the run going on after RESUME (${what})`, (s) => !s.objects['PauseMenu.overlay'].shown &&
                    s.time > later.time, 10);
      }
      await noErrors(b);
    } finally {
      await b.close();
    }
  },
};

// Every test in every engine; a plain count at the end.
let passed = 0;
let failed = 0;
const only = process.env.LANEWISE_BROWSER_TESTS || '';
const chosen = Object.entries(tests).filter(([n]) => n.includes(only));
const server = await servePages(site, setUps);
address = server.address;
try {
  for (const name of engineNames) {
    engine = await import(`./engines/${name}.mjs`);
    const started = Date.now();
    const running = await engine.start(2);
    console.log(`== ${name} (${engine.binary}), started in ${Date.now() - started} ms`);
    try {
      for (const [title, test] of chosen) {
        const begun = Date.now();
        try {
          await test();
          passed += 1;
          console.log(`ok   ${name}: ${title} (${Date.now() - begun} ms)`);
        } catch (e) {
          failed += 1;
          console.log(`FAIL ${name}: ${title}: ${e.message}`);
        }
      }
    } finally {
      await running.stop();
    }
  }
} finally {
  await server.stop();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
