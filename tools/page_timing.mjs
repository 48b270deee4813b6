// How quickly drillcalc.html answers, for looking at by eye (no test
// depends on a machine's speed): the time from a keystroke in the feed's
// field to its point shown, and the time of a 10,000-point grid with its
// chart against `drillcalc calc --jobs 1` for the same options, in
// headless chromium (or firefox: DRILLCALC_BROWSER=firefox).
//
//   node tools/page_timing.mjs [PAGE [PROGRAM]]
//
// PAGE is the built page (default build-web/drillcalc.html), PROGRAM the
// native drillcalc (default build/drillcalc).  It takes puppeteer-core from
// tests/web/node_modules.
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

import { launchBrowser } from "../tests/web/browser.mjs";

const [pagePath = "build-web/drillcalc.html", program = "build/drillcalc"] = process.argv.slice(2);
const POINT = "speed=1000&diameter=20&outer-angle=30&inner-angle=20&offset=5&rake=0&pressure=50&feed=0.01";
const GRID = [["speed", "500:2480:20"], ["feed", "0.0003:0.03:0.0003"]];

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const browser = await launchBrowser();
const page = await browser.newPage();
await page.goto(pathToFileURL(resolve(pagePath)).href + "?" + POINT);
const settled = () =>
  page.waitForFunction(() => ["done", "error"].includes(document.getElementById("output").dataset.state), {
    polling: "mutation",
    timeout: 600000,
  });
await settled();

// A keystroke to the point shown: the page's own clock, from the key's
// event to the figures' change.
const keystrokes = [];
for (let i = 0; i < 21; ++i) {
  await page.focus("#in-feed");
  const took = page.evaluate(
    () =>
      new Promise((done) => {
        // From the keystroke's input event: its own time stamp.
        let start = null;
        const typed = (event) => {
          start = event.timeStamp;
          document.removeEventListener("input", typed, true);
        };
        document.addEventListener("input", typed, true);
        // The figures are replaced at once when the point comes.
        new MutationObserver((changes, observer) => {
          if (start === null) return;
          observer.disconnect();
          done(performance.now() - start);
        }).observe(document.getElementById("point"), { childList: true, subtree: true });
      })
  );
  await page.keyboard.press(i % 2 === 0 ? "1" : "Backspace");
  keystrokes.push(await took);
}
console.log(
  `a keystroke to its point shown: median ${median(keystrokes).toFixed(1)} ms, ` +
    `most ${Math.max(...keystrokes).toFixed(1)} ms over ${keystrokes.length}`
);

// The grid: its rows and chart in the page, and the command on one thread.
const folder = mkdtempSync(join(tmpdir(), "drillcalc-timing-"));
try {
  const args = POINT.split("&").flatMap((p) => {
    const [k, v] = p.split("=");
    const grid = GRID.find(([g]) => g === k);
    return ["--" + k, grid ? grid[1] : v];
  });
  const started = process.hrtime.bigint();
  const run = spawnSync(program, ["calc", ...args, "--format", "csv", "--jobs", "1", "--plot", join(folder, "c.svg")], {
    maxBuffer: 1 << 30,
  });
  const commandMs = Number(process.hrtime.bigint() - started) / 1e6;
  if (run.status !== 0) throw new Error(run.stderr.toString());
  const pageMs = [];
  for (let i = 0; i < 3; ++i) {
    await page.goto(pathToFileURL(resolve(pagePath)).href + "?" + POINT);
    await settled();
    const t = await page.evaluate((grid) => {
      const start = performance.now();
      for (const [option, value] of grid) {
        const box = document.getElementById("in-" + option);
        box.value = value;
        box.dispatchEvent(new Event("input", { bubbles: true }));
      }
      return start;
    }, GRID);
    await settled();
    const rows = await page.$eval("#study-summary", (e) => e.textContent);
    pageMs.push((await page.evaluate(() => performance.now())) - t);
    if (i === 0) console.log("the grid in the page: " + rows);
  }
  const best = Math.min(...pageMs);
  console.log(
    `the 10,000-point grid: page ${best.toFixed(0)} ms (best of ${pageMs.length}), ` +
      `drillcalc calc --jobs 1 ${commandMs.toFixed(0)} ms: ${(best / commandMs).toFixed(2)}x`
  );
} finally {
  rmSync(folder, { recursive: true, force: true });
  await browser.close();
}
