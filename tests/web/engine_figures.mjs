// Figures of the page in each engine, on the same machine: the first picture (from the start of
// navigation, as the page measures it) over a few fresh loads, and the pictures per second over a
// few seconds of a run nobody steers, counted by the browser's own display refreshes. A figure, not
// a test: nothing here fails on a number. Pin it to keep engines comparable:
//   taskset -c 0,1 node tests/web/engine_figures.mjs [BUILD] [LOADS] [SECONDS]
import { join, resolve } from 'node:path';
import { sleep } from './engines/page.mjs';
import { servePages } from './page_server.mjs';

const build = resolve(process.argv[2] || 'build-web');
const loads = Number(process.argv[3] || 5);
const seconds = Number(process.argv[4] || 5);
const engineNames = (process.env.LANEWISE_BROWSER_ENGINES || 'chromium,firefox,webkit').split(',');
const server = await servePages(join(build, 'site-test'), new Map());
const run = (page, line) => page.evaluate((l) => JSON.parse(Module.ccall('lanewise_console', 'string', ['string'], [l])),
                                          line);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

try {
  for (const name of engineNames) {
    const engine = await import(`./engines/${name}.mjs`);
    const running = await engine.start(2);
    try {
      const firsts = [];
      let rates = [];
      for (let i = 0; i < loads; ++i) {
        const b = await engine.launch({ viewport: { width: 360, height: 640 }, scale: 2, touch: false });
        try {
          await b.page.goto(`${server.address}?harness=`);
          const first = await b.page.waitForFunction(() => window.lanewiseFirstPicture, null, { timeout: 30000 });
          firsts.push(Math.round(first.ms));
          if (i === 0) {
            // A run from the menu, past the how-to; a few seconds in, the refreshes are counted.
            await run(b.page, 'set HowTo 1');
            await run(b.page, 'wait 0.5');
            await run(b.page, 'press ContinueButton.OnClickContinueButton');
            await sleep(1000);
            rates = await b.page.evaluate((s) => new Promise((done) => {
              const per = [];
              let count = 0;
              let from = performance.now();
              const tick = (now) => {
                count += 1;
                if (now - from >= 1000) { per.push(Math.round(count * 1000 / (now - from))); count = 0; from = now; }
                if (per.length < s) requestAnimationFrame(tick); else done(per);
              };
              requestAnimationFrame(tick);
            }), seconds);
            const state = await run(b.page, 'dump');
            if (!state.isGameActive) rates.push('(the run had ended)');
          }
        } finally { await b.close(); }
      }
      console.log(`${name}: first picture ${firsts.join(', ')} ms (median ${median(firsts)}); ` +
                  `pictures per second, each second of a run: ${rates.join(', ')}`);
    } finally { await running.stop(); }
  }
} finally { await server.stop(); }
