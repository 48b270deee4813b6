// The speed of drillcalc.html in headless chromium against the command:
//   - a grid of 10,000 points (100 speeds × 100 feeds, drawn as a map), from
//     the input that asks for it to its rows and chart shown, against
//     `drillcalc calc --jobs 1` writing the same CSV and chart;
//   - one point, from a keystroke to its figures shown.
// A measurement, not a test: run it on a quiet machine.
//
//   node bench/page_bench.mjs [build-web/drillcalc.html] [build/drillcalc]
//
// It takes puppeteer-core from tests/web/node_modules (tools/web_tests.sh
// or `npm ci` in tests/web installs it).
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

import { launchBrowser } from "../tests/web/browser.mjs";

const pagePath = resolve(process.argv[2] || "build-web/drillcalc.html");
const program = resolve(process.argv[3] || "build/drillcalc");
const RUNS = 7;

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const fixed = "--diameter 20 --outer-angle 30 --inner-angle 20 --offset 5 --rake 0 --pressure 50".split(" ");
const grid = ["--speed", "1000:1990:10", "--feed", "0.001:0.1:0.001", ...fixed];

// The command, --jobs 1, the rows as CSV and the chart into a file.
const dir = mkdtempSync(join(tmpdir(), "drillcalc-bench-"));
const native = [];
for (let i = 0; i < RUNS; ++i) {
  const start = process.hrtime.bigint();
  const r = spawnSync(program, ["calc", ...grid, "--format", "csv", "--jobs", "1", "--plot", join(dir, "c.svg")], {
    maxBuffer: 1 << 30,
  });
  native.push(Number(process.hrtime.bigint() - start) / 1e6);
  if (r.status !== 0) throw new Error(r.stderr.toString());
}
rmSync(dir, { recursive: true, force: true });

const browser = await launchBrowser();
const page = await browser.newPage();
await page.setViewport({ width: 1280, height: 900 });
await page.goto(pathToFileURL(pagePath).href);
await page.waitForFunction(() => document.getElementById("output").dataset.state === "done");

// Milliseconds from an input event on `selector` (its value set to `text`,
// or a key typed) to the page showing the outcome.
async function timed(selector, text, key) {
  return page.evaluate(
    (selector, text, key) =>
      new Promise((resolve) => {
        const output = document.getElementById("output");
        const box = document.querySelector(selector);
        let start = 0;
        const watch = new MutationObserver(() => {
          if (start > 0 && output.dataset.state === "done") {
            watch.disconnect();
            // After the next frame: what was shown has been drawn.
            requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start)));
          }
        });
        watch.observe(output, { attributes: true, attributeFilter: ["data-state"] });
        box.addEventListener("input", () => (start = performance.now()), { once: true, capture: true });
        if (key) {
          box.focus();
          box.setSelectionRange(box.value.length, box.value.length);
          box.dispatchEvent(new KeyboardEvent("keydown", { key }));
          box.value += key;
        } else {
          box.value = text;
        }
        box.dispatchEvent(new Event("input", { bubbles: true }));
      }),
    selector,
    text,
    key
  );
}

// The grid, typed as two texts of the same 100 speeds by turns so that
// every run computes it again.
await timed("#in-feed", "0.001:0.1:0.001");
const inPage = [];
for (let i = 0; i < RUNS; ++i) inPage.push(await timed("#in-speed", i % 2 ? "1000:1990:10" : "1000:1990:10.0"));

// One point: a digit typed onto the speed, then taken away again.
await timed("#in-feed", "0.01");
await timed("#in-speed", "1000");
const keystroke = [];
for (let i = 0; i < 20; ++i) {
  keystroke.push(await timed("#in-speed", null, String(i % 10)));
  keystroke.push(await timed("#in-speed", "1000"));
}
await browser.close();

const n = median(native);
const p = median(inPage);
console.log(`10,000-point grid, drillcalc calc --jobs 1: ${n.toFixed(0)} ms (median of ${RUNS})`);
console.log(`10,000-point grid, in the page:             ${p.toFixed(0)} ms (median of ${RUNS}), ${(p / n).toFixed(1)} x`);
console.log(
  `one point, keystroke to figures:           ${median(keystroke).toFixed(1)} ms (median of ${keystroke.length}, ` +
    `the slowest ${Math.max(...keystroke).toFixed(1)} ms)`
);
