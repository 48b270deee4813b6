// drillcalc.html in Debian's chromium, headless: the page against the
// command.  Every figure the page shows and every file it saves must be
// what `drillcalc calc` (the native build) writes for the same options.
//
//   DRILLCALC_PAGE=build-web/drillcalc.html DRILLCALC_PROGRAM=build/drillcalc node --test tests/web
//
// tools/web_tests.sh sets both, and runs them in chromium and again in
// firefox (DRILLCALC_BROWSER=firefox; browser.mjs).
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync, existsSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { browserName, launchBrowser, newPageSaving } from "./browser.mjs";

const pagePath = resolve(process.env.DRILLCALC_PAGE || "build-web/drillcalc.html");
const program = resolve(process.env.DRILLCALC_PROGRAM || "build/drillcalc");
const pageUrl = pathToFileURL(pagePath).href;

// The unit of a temperature as the page shows it (the catalog's unit as
// people read it).
const CELSIUS = "°C";

const EXAMPLE = {
  speed: "1000",
  diameter: "20",
  "outer-angle": "30",
  "inner-angle": "20",
  offset: "5",
  rake: "0",
  pressure: "50",
  feed: "0.01",
};

// [key, value] pairs as the command's arguments.
function argumentsOf(pairs) {
  return pairs.flatMap(([k, v]) => (v === null ? ["--" + k] : ["--" + k, v]));
}

// What the native command writes: {status, out (bytes), err (text)}.
function command(args) {
  const r = spawnSync(program, ["calc", ...args], { maxBuffer: 1 << 30 });
  return { status: r.status, out: r.stdout, err: r.stderr.toString() };
}

// The CSV records of text as {symbol: field} objects.
function csvRecords(text) {
  const lines = text.split("\r\n").filter((l) => l !== "");
  // (Rows in SI units record them on a comment line before the header.)
  while (lines.length > 0 && lines[0].startsWith("#")) lines.shift();
  const header = lines[0].split(",");
  return lines.slice(1).map((l) => {
    const fields = l === '""' ? [""] : l.split(",");
    return Object.fromEntries(header.map((h, k) => [h, fields[k]]));
  });
}

// The command's CSV records for the [key, value] pairs.
function commandRecords(pairs) {
  return csvRecords(command(["--format", "csv", ...argumentsOf(pairs)]).out.toString());
}

// What the page's words for a refusal end with: the command's first line
// after the command's name and the option's (which the page calls by its
// field's name).
function refusalWords(err) {
  return err.split("\n")[0].replace(/^drillcalc calc: (--[a-z-]+: )?/, "");
}

// Whether the page's words `shown` are those of the command's refusal `err`.
function saysRefusal(shown, err) {
  const words = refusalWords(err);
  return shown.toLowerCase().endsWith(words.toLowerCase()) && !/--help/.test(shown);
}

function query(pairs) {
  return "?" + pairs.map(([k, v]) => (v === null ? k : k + "=" + encodeURIComponent(v))).join("&");
}

let browser;
let downloads;
const savesOf = new WeakMap(); // each page's folder of downloads

// Set up in each page before its own script runs: every Content-Security-
// Policy violation of the page or of its workers is kept in
// window.drillcalcViolations, and a test may make the page's workers
// misbehave.  `sabotage[n]`, for the n-th worker the page starts, is
// {on: "study" or "convert", how: "throw", "hang" or "fail"} (that request
// is not run: the worker throws, loops for ever, or answers that it
// failed), or {hold: true} (the worker does not say it is loaded until
// window.drillcalcRelease() is called).  The worker's script is the page's
// own, with this prefix.
function instrument(sabotage) {
  const saboteur = () => {
    let mode = null;
    let held = null;
    const post = self.postMessage.bind(self);
    self.postMessage = (message, transfer) => {
      if (mode && mode.hold && message && message.type === "ready") held = [message, transfer];
      else post(message, transfer);
    };
    self.addEventListener("securitypolicyviolation", (e) =>
      post({ type: "csp-violation", text: "worker: " + e.violatedDirective + " " + e.blockedURI })
    );
    self.addEventListener("message", (event) => {
      const request = event.data;
      if (request && "sabotage" in request) {
        mode = request.sabotage;
        event.stopImmediatePropagation();
      } else if (request && request.release) {
        if (held) post(...held);
        mode = held = null;
        event.stopImmediatePropagation();
      } else if (mode && request && request.type === mode.on) {
        event.stopImmediatePropagation();
        if (mode.how === "throw") setTimeout(() => { throw new Error("a sabotaged worker"); });
        if (mode.how === "hang") for (;;);
        if (mode.how === "fail") post({ type: "failed", id: request.id, message: "a sabotaged worker" });
      }
    });
  };
  window.drillcalcViolations = [];
  document.addEventListener("securitypolicyviolation", (e) =>
    window.drillcalcViolations.push(e.violatedDirective + " " + e.blockedURI)
  );
  const PageBlob = window.Blob;
  window.Blob = class extends PageBlob {
    constructor(parts, options) {
      const script = options && options.type === "text/javascript";
      super(script ? ["(" + saboteur + ")();\n", ...parts] : parts, options);
    }
  };
  const PageWorker = window.Worker;
  const workers = [];
  window.drillcalcRelease = () => workers.forEach((w) => w.postMessage({ release: true }));
  window.Worker = class extends PageWorker {
    constructor(url, options) {
      super(url, options);
      const mode = sabotage[workers.length];
      workers.push(this);
      if (mode) this.postMessage({ sabotage: mode });
      this.addEventListener("message", (e) => {
        if (e.data && e.data.type === "csp-violation") window.drillcalcViolations.push(e.data.text);
      });
    }
  };
}

before(async () => {
  assert.ok(existsSync(pagePath), pagePath + " is not built");
  assert.ok(existsSync(program), program + " is not built");
  browser = await launchBrowser();
  downloads = mkdtempSync(join(tmpdir(), "drillcalc-page-"));
});

after(async () => {
  await browser?.close();
  if (downloads) rmSync(downloads, { recursive: true, force: true });
});

// A fresh page at the address; resolves once its first calculation is
// shown.  `requests` collects every URL the page asked for.
// `options.sabotage` makes its workers misbehave (instrument), and
// `options.console` collects the console's messages.
async function open(search, requests = [], options = {}) {
  const saves = mkdtempSync(join(downloads, "d-"));
  const page = await newPageSaving(browser, saves);
  savesOf.set(page, saves);
  await page.setViewport({ width: options.width ?? 1280, height: 900 });
  await page.evaluateOnNewDocument(instrument, options.sabotage ?? []);
  // (`options.setup`: [function, argument] run before the page's script too.)
  if (options.setup) await page.evaluateOnNewDocument(...options.setup);
  page.on("request", (r) => requests.push(r.url()));
  page.on("pageerror", (e) => requests.push("pageerror: " + e.message));
  if (options.console) page.on("console", (m) => options.console.push(m.type() + ": " + m.text()));
  await page.goto(pageUrl + search);
  if (!options.unsettled) await settled(page);
  return page;
}

// Waits until the page shows the outcome of its newest calculation.
async function settled(page, timeout = 60000) {
  await page.waitForFunction(
    () => ["done", "error"].includes(document.getElementById("output").dataset.state),
    { timeout, polling: 10 }
  );
}

// The figures shown under `selector`: [[symbol, value], ...].
function shown(page, selector) {
  return page.$$eval(selector + " [data-symbol][data-value]", (es) =>
    es.map((e) => [e.dataset.symbol, e.dataset.value])
  );
}

// Every field of the command's record must be shown, as the CSV writes it
// (the error and location only when the point faulted, as they are empty
// otherwise).
function assertShowsRecord(figures, record, what) {
  const bySymbol = new Map(figures);
  for (const [symbol, value] of Object.entries(record)) {
    if ((symbol === "error" || symbol === "location") && value === "") continue;
    if (record.error !== "" && !["Np", "Dc", "phiOuter", "phiInner", "m", "Gam", "p", "S", "Tstr", "error", "location", "warnings"].includes(symbol)) {
      continue; // a faulted point has no results to show
    }
    assert.ok(bySymbol.has(symbol), `${what}: ${symbol} is not shown`);
    assert.equal(bySymbol.get(symbol), value, `${what}: ${symbol}`);
  }
}

// Sets a field as a person would: focus it, select what it holds, type.
async function typeInto(page, selector, text) {
  await page.focus(selector);
  await page.$eval(selector, (e) => e.select());
  await page.keyboard.press("Backspace");
  await page.keyboard.type(text);
}

// The points: the worked example, faults, warnings, SI units, the chip
// temperature, limits and a best point on one point.
const POINTS = [
  ["the worked example", []],
  ["a drill of no diameter: a fault", [["diameter", "0"]]],
  ["heat-clamped and friction-runaway", [["speed", "3500"]]],
  ["a feed below the edge layer", [["feed", "0.001"]]],
  ["a negative feed", [["feed", "-0.01"]]],
  ["SI units", [["units", "si"], ["pressure", "49.03325"], ["feed", "0.1"]]],
  ["another chip temperature", [["chip-temp", "250"]]],
  ["limits and a best point", [["limit", "Temp<=1000"], ["limit", "Mscaled<=600"], ["best", "max:S"]]],
  ["a limit it breaks", [["limit", "Temp<=900"], ["limit", "YT>=10"]]],
  ["near the drill's resonance", [["speed", "420"], ["pressure", "80"], ["feed", "0.0022"]]],
  ["the best point over a tolerance box",
    [["limit", "Temp<=1200"], ["best", "max:S"], ["tolerance", "Tstr=±20"], ["tolerance", "p=±10%"]]],
];

function pointPairs(changes) {
  const pairs = Object.entries(EXAMPLE).map(([k, v]) => [k, changes.find(([c]) => c === k)?.[1] ?? v]);
  return pairs.concat(changes.filter(([k]) => !(k in EXAMPLE)));
}

describe("one point", () => {
  for (const [what, changes] of POINTS) {
    test(`the address gives the command's figures: ${what}`, async () => {
      const pairs = pointPairs(changes);
      const [record] = commandRecords(pairs);
      const page = await open(query(pairs));
      assertShowsRecord(await shown(page, "#point"), record, what);
      await page.close();
    });
  }

  // A point without warnings says what it was checked for and where the
  // figures' accuracy is described; one with warnings says what each means.
  test("the warnings: what was checked, or what each one means", async () => {
    const sound = await open(query(pointPairs([])));
    const checked = await sound.$$eval("#point .warnings.none li .warning-name", (es) => es.map((e) => e.textContent));
    assert.ok(checked.includes("above-melting") && checked.includes("near-resonance"), checked.join(" "));
    await sound.close();
    const cases = [
      [[["speed", "420"], ["pressure", "80"], ["feed", "0.0022"]], ["near-resonance"]],
      [[["feed", "0.02"]], ["above-melting"]],
      [[["speed", "2121"], ["feed", "0.049"]], ["no-heat"]],
      [[["diameter", "14"]], ["above-melting", "stem-larger-than-drill"]],
    ];
    for (const [changes, names] of cases) {
      const page = await open(query(pointPairs(changes)));
      const items = await page.$$eval("#point .warnings li", (es) => es.map((e) => e.textContent));
      assert.deepEqual(
        items.map((i) => i.slice(0, i.indexOf(":"))),
        names,
        JSON.stringify(changes)
      );
      for (const item of items) assert.match(item, /^[a-z-]+: \S/, item);
      await page.close();
    }
  });

  test("the form gives the command's figures, and typing changes them", async () => {
    const page = await open("");
    let [record] = commandRecords(pointPairs([]));
    assertShowsRecord(await shown(page, "#point"), record, "the example");

    for (const [option, text] of [["speed", "1500"], ["diameter", "0"], ["feed", "0.02"]]) {
      const before = await shown(page, "#point");
      await typeInto(page, "#in-" + option, text);
      await settled(page);
      const current = Object.fromEntries(
        await page.$$eval("#drilling-data input", (es) => es.map((e) => [e.name, e.value]))
      );
      const pairs = Object.entries(current).filter(([, v]) => v !== "");
      [record] = commandRecords(pairs);
      assertShowsRecord(await shown(page, "#point"), record, `after typing ${option}=${text}`);
      assert.notDeepEqual(await shown(page, "#point"), before, `typing ${option} changed nothing`);
      // The address follows, and reproduces the point.
      const search = await page.evaluate(() => location.search);
      assert.match(search, new RegExp(option + "=" + text.replace(".", "\\.")));
      const again = await open(search);
      assert.deepEqual(await shown(again, "#point"), await shown(page, "#point"));
      await again.close();
    }
    await page.close();
  });

  // A refusal in a page user's words, at the field it comes from; a value
  // the form has no choice for (units) goes to the command once.
  // [change, the page's words, the field marked]
  const REFUSED = [
    [["feed", "abc"], "Feed (S): 'abc' is not a number", "#in-feed"],
    [["limit", "Tmp<=5"], "Limits: 'Tmp<=5': 'Tmp' is not an input or a result", "#in-limits"],
    [["units", "bogus"], "Units: 'bogus' is not own or si", null],
  ];
  for (const [change, words, field] of REFUSED) {
    test(`a usage error is said at its field: ${change.join("=")}`, async () => {
      const pairs = pointPairs([change]);
      const expected = command(argumentsOf(pairs));
      assert.equal(expected.status, 2);
      const page = await open(query(pairs));
      const message = await page.$eval("#message", (e) => (e.hidden ? "" : e.textContent));
      assert.equal(message, words);
      assert.doesNotMatch(message, /--help|drillcalc calc/);
      const marked = await page.$$eval("[aria-invalid=true]", (es) => es.map((e) => "#" + e.id));
      assert.deepEqual(marked, field ? [field] : []);
      if (field) {
        const note = await page.$eval(field, (e) => document.getElementById("error-" + e.id).textContent);
        assert.equal(note, words);
        // Mended, the mark goes.
        await typeInto(page, field, change[0] === "feed" ? "0.01" : "Temp<=5");
        await settled(page);
        assert.deepEqual(await page.$$eval("[aria-invalid=true]", (es) => es.length), 0);
      }
      const line = await page.$eval("#command-line", (e) => e.textContent);
      if (!field) assert.equal(line, ["drillcalc calc", ...argumentsOf(pairs)].join(" "));
      await page.close();
    });
  }

  test("copy as command gives the command line", async () => {
    const page = await open(query(pointPairs([["limit", "Temp<=900"], ["best", "max:S"]])));
    const line = await page.$eval("#command-line", (e) => e.textContent);
    assert.equal(
      line,
      "drillcalc calc --speed 1000 --diameter 20 --outer-angle 30 --inner-angle 20 --offset 5 --rake 0 " +
        "--pressure 50 --feed 0.01 --limit 'Temp<=900' --best max:S"
    );
    await page.close();
  });
});

// The bytes of the download `name` in the page's folder once it is whole
// (a browser writes it under another name first; firefox makes the file
// itself, empty, a moment before that other one, so an empty file is whole
// only once it has stayed empty for a while).
async function saved(page, name, timeout = 60000) {
  const dir = savesOf.get(page);
  const deadline = Date.now() + timeout;
  let emptySince = null;
  while (Date.now() < deadline) {
    const files = readdirSync(dir);
    if (files.includes(name) && !files.some((f) => f.startsWith(name + "."))) {
      const bytes = readFileSync(join(dir, name));
      emptySince = bytes.length > 0 ? null : (emptySince ?? Date.now());
      if (emptySince === null || Date.now() - emptySince > 2000) return bytes;
    } else {
      emptySince = null;
    }
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error("no download " + name);
}

// Saves a download through the page's button; resolves with its bytes.
async function download(page, button, name) {
  rmSync(join(savesOf.get(page), name), { force: true });
  await page.click(button);
  return saved(page, name);
}

describe("a study", () => {
  const STUDY = [
    ["speed", "800,1000,1200"],
    ["diameter", "20"],
    ["outer-angle", "30"],
    ["inner-angle", "20"],
    ["offset", "5"],
    ["rake", "0"],
    ["pressure", "50"],
    ["feed", "0.001:0.04:0.001"],
    ["limit", "Temp<=900"],
  ];

  test("its rows, pages of them, and its CSV, JSON and chart are the command's bytes", async () => {
    const args = argumentsOf(STUDY);
    const csv = command(["--format", "csv", ...args]);
    const records = csvRecords(csv.out.toString());
    assert.equal(records.length, 120);
    const page = await open(query(STUDY));

    const rowsShown = async () =>
      page.$$eval("#rows-table tbody tr", (trs) =>
        trs.map((tr) => Object.fromEntries([...tr.cells].map((td) => [td.dataset.symbol, td.dataset.value])))
      );
    assert.deepEqual(await rowsShown(), records.slice(0, 50));
    await page.click("#next-page");
    assert.deepEqual(await rowsShown(), records.slice(50, 100));
    await page.click("#last-page");
    assert.deepEqual(await rowsShown(), records.slice(100));

    assert.deepEqual(await download(page, "#save-csv", "drillcalc-rows.csv"), csv.out);
    const json = command(["--format", "json", ...args]);
    assert.deepEqual(await download(page, "#save-json", "drillcalc-rows.json"), json.out);
    const chartFile = join(downloads, "chart.svg");
    command([...args, "--plot", chartFile]);
    assert.deepEqual(await download(page, "#save-chart", "drillcalc-chart.svg"), readFileSync(chartFile));
    await page.close();
  });

  test("a best point per group, refined, and a map of two inputs, its colours' range given, are the command's", async () => {
    const CHART_OPTIONS = ["plot", "map", "y-range"];
    for (const extra of [
      [["best", "max:S"], ["per", "Np"], ["refine", null]],
      [["speed", "800:2000:100"], ["best", "max:S"], ["map", null], ["plot", "Temp,M"]],
      [["speed", "800:2000:100"], ["map", null], ["plot", "Temp"], ["y-range", "Temp=300:1200"]],
    ]) {
      const pairs = STUDY.filter(([k]) => !extra.some(([e]) => e === k)).concat(extra);
      const page = await open(query(pairs));
      // The chart's options go with --plot.
      const args = argumentsOf(pairs.filter(([k]) => !CHART_OPTIONS.includes(k)));
      const csv = command(["--format", "csv", ...args]);
      assert.equal(csv.status, 0, csv.err);
      assert.deepEqual(await download(page, "#save-csv", "drillcalc-rows.csv"), csv.out);
      const chartFile = join(downloads, "chart.svg");
      const chartOptions = argumentsOf(pairs.filter(([k]) => k === "map" || k === "y-range"));
      const plot = pairs.find(([k]) => k === "plot");
      command([...args, "--plot", chartFile, ...chartOptions, ...(plot ? ["--y", plot[1]] : [])]);
      assert.deepEqual(await download(page, "#save-chart", "drillcalc-chart.svg"), readFileSync(chartFile));
      await page.close();
    }
  });

  test("a new input stops a running study, which showed its progress", async () => {
    const page = await open(query(pointPairs([])));
    await typeInto(page, "#in-speed", "500:3000:1");
    await typeInto(page, "#in-feed", "0.001:0.1:0.001");
    // 250,100 points: the progress bar counts them.
    // (The study tells its start, 0 points done, first.)
    await page.waitForFunction(() => document.getElementById("progress").value > 0, {
      timeout: 30000,
    });
    const progress = await page.$eval("#progress", (e) => [e.value, e.max]);
    assert.equal(progress[1], 2501 * 100);
    assert.ok(progress[0] > 0 && progress[0] < progress[1]);
    assert.equal(await page.$eval("#output", (e) => e.dataset.state), "computing");

    const started = Date.now();
    await typeInto(page, "#in-speed", "1000");
    await typeInto(page, "#in-feed", "0.01");
    await settled(page);
    assert.ok(Date.now() - started < 10000, "the new point waited for the study");
    const [record] = commandRecords(pointPairs([]));
    assertShowsRecord(await shown(page, "#point"), record, "the point after the study");
    assert.equal(await page.$eval("#study", (e) => e.hidden), true);
    await page.close();
  });
});

test("opened from file://, the page asks for nothing but itself", async () => {
  const requests = [];
  const page = await open(query([...Object.entries(EXAMPLE).filter(([k]) => k !== "speed"), ["speed", "800,1000"]]), requests);
  await typeInto(page, "#in-feed", "0.005:0.02:0.005");
  await settled(page);
  await page.click("#save-json");
  await new Promise((r) => setTimeout(r, 500));
  const foreign = requests.filter((url) => !url.startsWith("file:") && !url.startsWith("blob:") && !url.startsWith("data:"));
  assert.deepEqual(foreign, []);
  // (Firefox's protocol tells no request of a file:// page, so only
  // chromium's show that the worker came from the page's own text.)
  if (browserName === "chromium") {
    assert.ok(requests.some((url) => url.startsWith("blob:")), "the worker started from the page's own text");
  }
  await page.close();
});

// What an address may hold that a form's field cannot: the page must
// compute the inputs the form shows, and the command line it shows.
describe("values a field cannot hold", () => {
  // A NUL would end an argument on a command line; in an address it must
  // not split one value into several arguments.  [what, address pair,
  // the page's message]
  const NUL_CASES = [
    ["a NUL in an input's value", ["feed", "0.01\u0000--chip-temp\u0000500"],
      "drillcalc calc: --feed: '0.01'$'\\000''--chip-temp'$'\\000''500' holds a NUL byte, which no command line can pass"],
    ["a NUL in an option the form has no field for", ["input", "points.csv\u0000"],
      "drillcalc calc: --input: 'points.csv'$'\\000' holds a NUL byte, which no command line can pass"],
    ["a NUL in a flag's value", ["refine", "\u0000"],
      "drillcalc calc: --refine: ''$'\\000' holds a NUL byte, which no command line can pass"],
  ];
  for (const [what, pair, message] of NUL_CASES) {
    test(`${what} is refused, as a usage error`, async () => {
      const page = await open(query(pointPairs([pair])));
      assert.equal(await page.$eval("#output", (e) => e.dataset.state), "error");
      const shownMessage = await page.$eval("#message", (e) => (e.hidden ? "" : e.textContent));
      assert.ok(saysRefusal(shownMessage, message), shownMessage);
      assert.deepEqual(await shown(page, "#point"), []);
      await page.close();
    });
  }

  // A text box drops a line end: such a value goes to the command as it
  // was given, which judges it, and the box stays empty.
  for (const [key, value, args] of [
    ["feed", "0.01\n5", ["--feed", "0.01\n5"]],
    ["limit", "Temp<=900\rYT>=10", ["--limit", "Temp<=900\rYT>=10"]],
    ["best", "max:S\n", ["--best", "max:S\n"]],
  ]) {
    test(`a line end in ${key}: the form, the command line and the study agree`, async () => {
      const pairs = pointPairs([[key, value]]);
      const page = await open(query(pairs));
      const field = key === "limit" ? "#in-limits" : "#in-" + key;
      assert.equal(await page.$eval(field, (e) => e.value), "");
      const expected = command([...argumentsOf(pairs.filter(([k]) => k !== key)), ...args]);
      assert.equal(expected.status, 2);
      const message = await page.$eval("#message", (e) => (e.hidden ? "" : e.textContent));
      assert.ok(saysRefusal(message, expected.err), message);
      const line = await page.$eval("#command-line", (e) => e.textContent);
      assert.ok(line.endsWith(" --" + key + " '" + value + "'"), line);
      await page.close();
    });
  }
});

describe("switching units", () => {
  // A value beyond the calculation's numbers is left as typed, at once;
  // the others are carried; the buttons and the units shown agree.
  // [typed, in SI]: a value too large to store stays as typed; one too
  // small stores as 0, which it then is.
  for (const [feed, si] of [["1e300000000", "1e300000000"], ["1e999999999", "1e999999999"], ["1e-300000000", "0"]]) {
    // (A switch that writes the number out would hold up the page for minutes.)
    test(`a feed of ${feed} is ${si} in SI`, { timeout: 30000 }, async () => {
      const events = [];
      const page = await open(query(pointPairs([["feed", feed]])), events);
      const started = Date.now();
      await page.click('input[name="units"][value="si"]');
      await page.waitForFunction(() => location.search.includes("units=si"), { timeout: 10000 });
      await settled(page, 10000);
      assert.ok(Date.now() - started < 5000, "the switch held up the page");
      const state = await page.evaluate(() => ({
        feed: document.getElementById("in-feed").value,
        pressure: document.getElementById("in-pressure").value,
        si: document.querySelector('input[name="units"][value="si"]').checked,
        unit: document.getElementById("unit-pressure").textContent,
        search: location.search,
      }));
      const { search, ...fields } = state;
      assert.deepEqual(fields, { feed: si, pressure: "49.03325", si: true, unit: "(bar)" });
      assert.match(search, /units=si/);
      assert.deepEqual(events.filter((e) => e.startsWith("pageerror")), []);
      await page.close();
    });
  }

  test("a switch that fails changes nothing", async () => {
    const fail = { on: "convert", how: "fail" };
    const page = await open(query(pointPairs([])), [], { sabotage: [fail, fail] });
    const fields = () =>
      page.evaluate(() => ({
        values: [...document.querySelectorAll("#form input[type=text]")].map((e) => e.value),
        own: document.querySelector('input[name="units"][value="own"]').checked,
        unit: document.getElementById("unit-pressure").textContent,
        search: location.search,
      }));
    const before = await fields();
    await page.click('input[name="units"][value="si"]');
    await page.waitForFunction(() => /could not be switched/.test(document.getElementById("message").textContent));
    assert.deepEqual(await fields(), before);
    await page.close();
  });

  // The switch keeps the stored point: own → SI → own gives back every
  // value as typed (a value of at most seven digits is the shortest text
  // of its float), and a value typed in SI comes back to the same text in
  // the program's units after SI → own → SI → own.
  test("own → SI → own keeps every stored value of every input; 80.765 bar stays 82.3573837 kG/cm²", { timeout: 240000 }, async () => {
    const page = await open(query(pointPairs([])));
    const switchTo = async (units) => {
      await page.click(`input[name="units"][value="${units}"]`);
      await page.waitForFunction((u) => location.search.includes("units=si") === (u === "si"), {}, units);
      await settled(page);
    };
    const valueOf = (option) => page.$eval("#in-" + option, (e) => e.value);
    let seed = 29;
    const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
    for (const option of Object.keys(EXAMPLE).concat(["chip-temp"])) {
      const typed = Array.from({ length: 30 }, () => String(Number((random() * 2000).toFixed(3))));
      await typeInto(page, "#in-" + option, typed.join(","));
      await settled(page);
      await switchTo("si");
      const si = await valueOf(option);
      await switchTo("own");
      assert.deepEqual((await valueOf(option)).split(","), typed, option + " via " + si);
      // From SI: the stored value in the program's units is kept too.
      await switchTo("si");
      await typeInto(page, "#in-" + option, typed.join(","));
      await settled(page);
      await switchTo("own");
      const own = await valueOf(option);
      await switchTo("si");
      await switchTo("own");
      assert.equal(await valueOf(option), own, option + " from SI");
      await typeInto(page, "#in-" + option, EXAMPLE[option] ?? "");
    }
    await switchTo("si");
    await typeInto(page, "#in-pressure", "80.765");
    await settled(page);
    await switchTo("own");
    // The shortest text of the float 80.765 bar stores as.
    const own = await valueOf("pressure");
    assert.equal(Math.fround(Number(own)), Math.fround(82.3573837), own);
    await switchTo("si");
    assert.equal(await valueOf("pressure"), "80.765");
    await page.close();
  });
});

// A worker that fails or stops answering is replaced and its study run
// again, and the page says so; a second failure is an error.
describe("a worker that fails", () => {
  const CASES = [
    ["throws", { on: "study", how: "throw" }],
    ["answers that it failed", { on: "study", how: "fail" }],
    ["stops answering", { on: "study", how: "hang" }],
  ];
  for (const [what, sabotage] of CASES) {
    test(`one that ${what} is replaced, and the study run again`, { timeout: 60000 }, async () => {
      const page = await open(query(pointPairs([])), [], { sabotage: [sabotage] });
      assert.equal(await page.$eval("#output", (e) => e.dataset.state), "done");
      const [record] = commandRecords(pointPairs([]));
      assertShowsRecord(await shown(page, "#point"), record, "the point after a restart");
      assert.match(await page.$eval("#status-line", (e) => e.textContent), /a new one was started and ran the study again/);
      // The next study runs in the new worker.
      await typeInto(page, "#in-feed", "0.02");
      await settled(page);
      const [next] = commandRecords(pointPairs([["feed", "0.02"]]));
      assertShowsRecord(await shown(page, "#point"), next, "the next point");
      await page.close();
    });
  }

  test("a study that fails again is an error, and the next one runs", async () => {
    const fail = { on: "study", how: "fail" };
    const page = await open(query(pointPairs([])), [], { sabotage: [fail, fail] });
    assert.equal(await page.$eval("#output", (e) => e.dataset.state), "error");
    assert.match(await page.$eval("#message", (e) => e.textContent), /could not be run: .*again after a restart/);
    await typeInto(page, "#in-feed", "0.02");
    await settled(page);
    assert.equal(await page.$eval("#output", (e) => e.dataset.state), "done");
    await page.close();
  });
});

// What a planner reads first, and what those who do not see the page hear.
describe("for the planner", () => {
  const STUDY = [
    ...Object.entries(EXAMPLE).filter(([k]) => k !== "speed" && k !== "feed"),
    ["speed", "800,1000"],
    ["feed", "0.004:0.02:0.004"],
    ["limit", "Temp<=900"],
  ];

  test("the table leads with the inputs that vary and the results that decide; the saved rows stay the command's", async () => {
    const page = await open(query(STUDY));
    const symbols = await page.$$eval("#rows-table thead tr:first-child th", (ths) => ths.map((t) => t.textContent));
    const header = command(["--format", "csv", ...argumentsOf(STUDY)]).out.toString().split("\r\n")[0].split(",");
    const leading = ["Np", "S", "Temp", "withinLimits", "violated", "warnings", "error"];
    assert.deepEqual(symbols, [...leading, ...header.filter((h) => !leading.includes(h))]);
    assert.deepEqual(await download(page, "#save-csv", "drillcalc-rows.csv"), command(["--format", "csv", ...argumentsOf(STUDY)]).out);
    await page.close();
  });

  test("the Columns field gives the command's --columns", async () => {
    const page = await open(query(STUDY));
    await typeInto(page, "#in-columns", "Np,S,Temp");
    await settled(page);
    assert.match(await page.$eval("#command-line", (e) => e.textContent), / --columns Np,S,Temp /);
    assert.match(await page.evaluate(() => location.search), /&columns=Np,S,Temp&/);
    const csv = command(["--format", "csv", ...argumentsOf(STUDY), "--columns", "Np,S,Temp"]);
    // Typed a letter at a time, the page went through refusals ("Te" is no
    // column): none of them is left shown over the study of the last.
    assert.equal(await page.$eval("#message", (e) => e.hidden), true);
    assert.deepEqual(await download(page, "#save-csv", "drillcalc-rows.csv"), csv.out);
    await page.close();
  });

  test("on a phone the results come before the form", async () => {
    const page = await open(query(pointPairs([])), [], { width: 390 });
    const top = (selector) => page.$eval(selector, (e) => e.getBoundingClientRect().top);
    assert.ok((await top("#output")) < (await top("#form")), "the results are below the form");
    await page.close();
  });

  test("a loading state while the module starts; then the form", async () => {
    const page = await open(query(pointPairs([])), [], { sabotage: [{ hold: true }], unsettled: true });
    await page.waitForFunction(() => document.getElementById("status-line").textContent !== "");
    assert.equal(await page.$eval("#output", (e) => e.dataset.state), "loading");
    assert.match(await page.$eval("#status-line", (e) => e.textContent), /Loading/);
    assert.equal(await page.$eval("#form-fields", (e) => e.hidden), true);
    await page.evaluate(() => window.drillcalcRelease());
    await settled(page);
    assert.equal(await page.$eval("#form-fields", (e) => e.hidden), false);
    assert.equal(await page.$eval("#status-line", (e) => e.hidden), true);
    await page.close();
  });

  test("one line is told to screen readers; the chart's text alternative is its title", async () => {
    const point = await open(query(pointPairs([["limit", "Temp<=1000"]])));
    const [record] = commandRecords(pointPairs([["limit", "Temp<=1000"]]));
    const live = await point.$$eval("[aria-live]", (es) => es.map((e) => [e.id, e.textContent]));
    assert.deepEqual(live, [["live-summary", `Temp ${record.Temp} ${CELSIUS}, within the limits, no warnings.`]]);
    await point.close();
    const study = await open(query(STUDY));
    const chartFile = join(downloads, "alt.svg");
    command([...argumentsOf(STUDY), "--plot", chartFile]);
    const title = /<title>([^<]*)<\/title>/.exec(readFileSync(chartFile, "utf8"))[1];
    assert.equal(await study.$eval("#chart-image", (e) => e.alt), "The study's chart: " + title);
    assert.equal(await study.$eval("#live-summary", (e) => e.textContent), "10 rows");
    await study.close();
  });
});

// The page's policy allows all it does: no violation is reported, by the
// page or by its workers, for a point, a study with its chart and its
// downloads, the sensitivity and a switch of the units.
test("no Content-Security-Policy violation", async () => {
  const messages = [];
  const page = await open(query(pointPairs([["sensitivity", null]])), [], { console: messages });
  await typeInto(page, "#in-speed", "800,1000");
  await settled(page);
  await page.click("#save-json");
  await page.click('input[name="units"][value="si"]');
  await page.waitForFunction(() => location.search.includes("units=si"));
  await settled(page);
  await new Promise((r) => setTimeout(r, 500));
  assert.deepEqual(await page.evaluate(() => window.drillcalcViolations), []);
  assert.deepEqual(messages.filter((m) => /Content.Security.Policy|CSP/i.test(m)), []);
  await page.close();
});

test("the command's help is shown as its text", async () => {
  const page = await open("?help");
  const help = await page.$eval("#help", (e) => (e.hidden ? null : e.textContent));
  assert.equal(help, command(["--help"]).out.toString());
  assert.equal(await page.$eval("#help", (e) => e.tagName), "PRE");
  assert.equal(await page.$eval("#study", (e) => e.hidden), true);
  assert.deepEqual(await shown(page, "#point"), []);
  await page.close();
});

// The point's sensitivity: a run of the command's own with --sensitivity,
// whose tornado chart and rows the page shows and saves as the command
// writes them, for the point alone (the limits and the best point shape
// rows of points, which --sensitivity refuses).
describe("the point's sensitivity", () => {
  // The rows of the view's table as {symbol: text}.
  const sensitivityRows = (page) =>
    page.$$eval("#sensitivity-table tbody tr", (trs) =>
      trs.map((tr) => Object.fromEntries([...tr.cells].map((td) => [td.dataset.symbol, td.dataset.value])))
    );

  // [what, the point's changes, the results drawn or null]
  const CASES = [
    ["the worked example, Temp drawn by the command's choice", [], null],
    ["with limits and a best point, two results drawn", [["limit", "Temp<=1000"], ["best", "max:S"]], "Temp,M"],
    ["in SI units", [["units", "si"], ["pressure", "49.03325"], ["feed", "0.1"]], null],
  ];
  for (const [what, changes, drawn] of CASES) {
    test(`the tornado and the elasticities are the command's: ${what}`, async () => {
      const pairs = pointPairs(changes).concat(drawn ? [["plot", drawn]] : []);
      const page = await open(query(pairs.concat([["sensitivity", null]])));
      const point = argumentsOf(pointPairs(changes).filter(([k]) => k !== "limit" && k !== "best"));
      const y = drawn ? ["--y", drawn] : [];
      const chartFile = join(downloads, "tornado.svg");
      const csv = command(["--format", "csv", ...point, "--sensitivity", "--plot", chartFile, ...y]);
      assert.equal(csv.status, 0, csv.err);
      assert.deepEqual(await sensitivityRows(page), csvRecords(csv.out.toString()));
      assert.deepEqual(await download(page, "#save-tornado", "drillcalc-tornado.svg"), readFileSync(chartFile));
      assert.deepEqual(await download(page, "#save-sensitivity-csv", "drillcalc-sensitivity.csv"), csv.out);
      // The point's own figures stay shown above it, and the line shown
      // gives both commands.
      const [record] = commandRecords(pointPairs(changes));
      assertShowsRecord(await shown(page, "#point"), record, what);
      const lines = (await page.$eval("#command-line", (e) => e.textContent)).split("\n");
      assert.equal(lines.length, 2);
      assert.equal(lines[1], ["drillcalc calc", ...point, "--sensitivity", "--plot", "tornado.svg", ...y].join(" "));
      await page.close();
    });
  }

  test("the box shows and hides it, and the address follows", async () => {
    const page = await open(query(pointPairs([])));
    assert.equal(await page.$eval("#sensitivity", (e) => e.hidden), true);
    await page.click("#in-sensitivity");
    await settled(page);
    assert.equal(await page.$eval("#sensitivity", (e) => e.hidden), false);
    assert.ok(await page.$eval("#tornado-image", (e) => e.complete && e.naturalWidth > 0), "no tornado drawn");
    assert.match(await page.evaluate(() => location.search), /&sensitivity$/);
    // A grid has no one point to show it of.
    await typeInto(page, "#in-speed", "800,1000");
    await settled(page);
    assert.equal(await page.$eval("#sensitivity", (e) => e.hidden), true);
    await page.click("#in-sensitivity");
    await typeInto(page, "#in-speed", "1000");
    await settled(page);
    assert.equal(await page.$eval("#sensitivity", (e) => e.hidden), true);
    assert.doesNotMatch(await page.evaluate(() => location.search), /sensitivity/);
    await page.close();
  });

  // A download asked for while the point and its sensitivity compute waits
  // for them, rather than taking the place of one of their runs.
  test("saving the JSON rows while it computes leaves the view whole", async () => {
    const page = await open(query(pointPairs([["plot", "Temp"]]).concat([["sensitivity", null]])));
    await page.evaluate(() => {
      const feed = document.getElementById("in-feed");
      feed.value = "0.02";
      feed.dispatchEvent(new Event("input", { bubbles: true }));
      document.getElementById("save-json").click();
    });
    await settled(page);
    const point = argumentsOf(pointPairs([["feed", "0.02"]]));
    const csv = command(["--format", "csv", ...point, "--sensitivity", "--plot", join(downloads, "t.svg")]);
    assert.deepEqual(await sensitivityRows(page), csvRecords(csv.out.toString()));
    const rows = await saved(page, "drillcalc-rows.json", 30000);
    const json = command(["--format", "json", ...point]);
    assert.deepEqual(rows, json.out);
    await page.close();
  });

  test("an option the sensitivity refuses is the command's message in the view; the point stays", async () => {
    const pairs = pointPairs([["carry-loss", null]]);
    const page = await open(query(pairs.concat([["sensitivity", null]])));
    const expected = command([...argumentsOf(pairs), "--sensitivity", "--plot", join(downloads, "t.svg")]);
    assert.equal(expected.status, 2);
    const message = await page.$eval("#sensitivity-message", (e) => (e.hidden ? "" : e.textContent));
    assert.ok(saysRefusal(message, expected.err), message);
    assert.equal(await page.$eval("#tornado-figure", (e) => e.hidden), true);
    const [record] = commandRecords(pairs);
    assertShowsRecord(await shown(page, "#point"), record, "the point with --carry-loss");
    await page.close();
  });
});

// The tolerance of each input beside its field, the samples drawn from the
// box, and the chart's value range: the form, the command line and the
// address agree, and the rows are the command's.
describe("tolerances, their samples and the value range", () => {
  const STUDY = [
    ...Object.entries(EXAMPLE).filter(([k]) => k !== "feed"),
    ["feed", "0.005:0.03:0.001"],
    ["limit", "Temp<=900"],
    ["best", "max:S"],
  ];
  const TOLERANCES = [["tolerance", "p=±10%"], ["tolerance", "Tstr=±20"]];

  // The fields of the tolerances, the samples and the value range.
  const fields = (page) =>
    page.$$eval("#form input[id^=tol-], #form select, #in-samples, #in-seed, #in-y-range", (es) =>
      es.map((e) => [e.id, e.value, e.disabled])
    );

  test("typed, they give the command line and the address, which reads back", async () => {
    const page = await open(query(STUDY));
    assert.equal(await page.$eval("#dist-pressure", (e) => e.disabled), true, "a distribution without a tolerance");
    await typeInto(page, "#tol-pressure", "10%");
    await page.select("#dist-pressure", "normal");
    await typeInto(page, "#tol-chip-temp", "20");
    await typeInto(page, "#in-samples", "200");
    await typeInto(page, "#in-seed", "5");
    await typeInto(page, "#in-plot", "Temp");
    await typeInto(page, "#in-y-range", "Temp=0:1200");
    await settled(page);
    assert.equal(await page.$eval("#dist-pressure", (e) => e.disabled), false);
    const words = [...argumentsOf(STUDY), "--tolerance", "p=±10%:normal", "--tolerance", "Tstr=±20",
      "--samples", "200", "--seed", "5"];
    const line = await page.$eval("#command-line", (e) => e.textContent);
    assert.equal(line, "drillcalc calc " + words.map((w) => (/[<±]/.test(w) ? `'${w}'` : w)).join(" ") +
      " --y-range Temp=0:1200 --plot chart.svg --y Temp");
    const search = await page.evaluate(() => location.search);
    assert.match(search, /&tolerance=p=%C2%B110%25:normal&tolerance=Tstr=%C2%B120&samples=200&seed=5&plot=Temp&y-range=Temp=0:1200$/);
    // What the command makes of it is shown: its rows, or its refusal.
    const chartFile = join(downloads, "chart.svg");
    const expected = command(["--format", "csv", ...words, "--y-range", "Temp=0:1200", "--plot", chartFile, "--y", "Temp"]);
    const message = await page.$eval("#message", (e) => (e.hidden ? "" : e.textContent));
    if (expected.status === 2) assert.ok(saysRefusal(message, expected.err), message);
    else assert.equal(message, expected.err.trim());
    const again = await open(search);
    assert.deepEqual(await fields(again), await fields(page));
    assert.equal(await again.$eval("#command-line", (e) => e.textContent), line);
    await again.close();
    await page.close();
  });

  test("the best point over the tolerance box is the command's row, and not the plain one", async () => {
    const pairs = [...STUDY, ...TOLERANCES];
    const csv = command(["--format", "csv", ...argumentsOf(pairs)]);
    assert.equal(csv.status, 0, csv.err);
    const [best] = csvRecords(csv.out.toString());
    const [plain] = commandRecords(STUDY);
    assert.notEqual(best.S, plain.S, "the box changes nothing: no test of it");
    const page = await open(query(pairs));
    const rows = await page.$$eval("#rows-table tbody tr", (trs) =>
      trs.map((tr) => Object.fromEntries([...tr.cells].map((td) => [td.dataset.symbol, td.dataset.value])))
    );
    assert.deepEqual(rows, [best]);
    assert.equal(await page.$eval("#study-summary", (e) => e.textContent), "The best point");
    assert.equal(await page.$eval("#tol-pressure", (e) => e.value), "10%");
    assert.deepEqual(await download(page, "#save-csv", "drillcalc-rows.csv"), csv.out);
    await page.close();
  });

  // [what, the address's pairs]
  const REFUSALS = [
    ["a tolerance that is no number", [...STUDY, ["tolerance", "Tstr=±abc"]]],
    ["a tolerance of no input, from the address", [...STUDY, ["tolerance", "chip-temp=±20"]]],
    ["an input given two", [...STUDY, ["tolerance", "S=±1%"], ["tolerance", "S=±2%"]]],
  ];
  for (const [what, pairs] of REFUSALS) {
    test(`the command's refusal is shown: ${what}`, async () => {
      const expected = command(argumentsOf(pairs));
      assert.equal(expected.status, 2);
      const page = await open(query(pairs));
      assert.equal(await page.$eval("#output", (e) => e.dataset.state), "error");
      const message = await page.$eval("#message", (e) => (e.hidden ? "" : e.textContent));
      assert.ok(saysRefusal(message, expected.err), message);
      await page.close();
    });
  }

  // The spread's columns as the command writes them, shown for a point as
  // a result's percentiles a line, and in a study's rows (a command
  // without --samples leaves this to the test of its refusal above).
  const drawsSamples = command(["--help"]).out.toString().includes("--samples");
  test("the samples' percentiles and break share are the command's", { skip: !drawsSamples && "no --samples" }, async () => {
    const point = [...pointPairs([["limit", "Temp<=1200"], ["best", "max:S"]]), ["tolerance", "Tstr=±20:normal"],
      ["tolerance", "p=±10%"], ["samples", "300"], ["seed", "9"]];
    const study = [...STUDY, ...TOLERANCES, ["samples", "300"]];
    for (const pairs of [point, study]) {
      const csv = command(["--format", "csv", ...argumentsOf(pairs)]);
      assert.equal(csv.status, 0, csv.err);
      const [record] = csvRecords(csv.out.toString());
      for (const column of ["Temp.p5", "Temp.p50", "Temp.p95", "breakShare"]) assert.ok(column in record, column);
      const page = await open(query(pairs));
      if (pairs === point) {
        assertShowsRecord(await shown(page, "#point"), record, "the point's spread");
        const temp = await page.$$eval("#point .percentiles tr", (trs) =>
          trs.map((tr) => [...tr.cells].map((c) => c.textContent)).find((cells) => cells[0] === "Temp")
        );
        assert.deepEqual(temp, ["Temp", record["Temp.p5"], record["Temp.p50"], record["Temp.p95"], CELSIUS]);
      } else {
        assert.deepEqual(await download(page, "#save-csv", "drillcalc-rows.csv"), csv.out);
        const symbols = await page.$$eval("#rows-table thead tr:first-child th", (ths) => ths.map((t) => t.textContent));
        const header = await page.$$eval("#rows-table thead tr:last-child th", (ths) => ths.map((t) => t.textContent));
        assert.equal(header[symbols.indexOf("Temp.p95")], CELSIUS);
        assert.equal(header[symbols.indexOf("margin")], "%");
      }
      await page.close();
    }
  });

  test("switching units carries a tolerance in the input's units, and a value range in its result's", async () => {
    const pairs = [...STUDY, ["tolerance", "p=±5"], ["tolerance", "S=±2%"], ["plot", "YT"], ["y-range", "0:100"],
      ["y-range", "Temp=0:1200"]];
    const page = await open(query(pairs));
    const values = () =>
      page.evaluate(() => ["tol-pressure", "tol-feed", "in-y-range"].map((id) => document.getElementById(id).value));
    await page.click('input[name="units"][value="si"]');
    await settled(page);
    assert.deepEqual(await values(), ["4.903325", "2%", "0:980.665; Temp=0:1200"]);
    await page.click('input[name="units"][value="own"]');
    await settled(page);
    assert.deepEqual(await values(), ["5", "2%", "0:100; Temp=0:1200"]);
    await page.close();
  });
});

// A study the command finished with a note on standard error (its best
// point at the end of its range) shows the note as a note, and the best
// column's words as the command writes them.
test("a best point at the end of its range: a note, and the best column's words", async () => {
  const pairs = [
    ["speed", "1000,3000"],
    ...Object.entries(EXAMPLE).filter(([k]) => k !== "speed" && k !== "feed"),
    ["feed", "0.005:0.01:0.005"],
    ["limit", "Temp<=1000"],
    ["best", "max:S"],
    ["per", "Np"],
  ];
  const expected = command(["--format", "csv", ...argumentsOf(pairs)]);
  assert.equal(expected.status, 0);
  assert.match(expected.err, /end of its range/);
  const page = await open(query(pairs));
  assert.equal(await page.$eval("#output", (e) => e.dataset.state), "done");
  const box = await page.$eval("#message", (e) => ({
    text: e.hidden ? "" : e.textContent,
    note: e.classList.contains("note"),
    role: e.getAttribute("role"),
  }));
  assert.deepEqual(box, { text: expected.err.trim(), note: true, role: "status" });
  const best = await page.$$eval('#rows-table td[data-symbol="best"]', (es) => es.map((e) => [e.dataset.value, e.textContent]));
  const words = csvRecords(expected.out.toString()).map((r) => r.best);
  assert.deepEqual(words, ["range-end", "none without warnings: heat-clamped"]);
  assert.deepEqual(best, words.map((w) => [w, w]));
  // A usage error is still an error.
  const refused = await open(query(pointPairs([["feed", "abc"]])));
  assert.equal(await refused.$eval("#message", (e) => e.classList.contains("note")), false);
  await refused.close();
  // One point of a group: its best word's meaning is the word's own.
  const single = await open(query(pointPairs([["limit", "Temp<=1000"], ["best", "max:S"], ["per", "Np"]])));
  const meaning = await single.$eval('#point [data-symbol="best"]', (e) => e.closest(".quantity").textContent);
  assert.match(meaning, /end of its range/);
  assert.match(meaning, /range-end/);
  await single.close();
  await page.close();
});

// The page in Russian: its own words from texts.js, the command's from the
// module in Russian (the native command's in a Russian locale), numbers
// shown with a decimal comma and read with a point or a comma, and the
// address, the command line and the saved rows in the command's grammar,
// the same bytes in every language.
describe("in Russian", () => {
  const RUSSIAN = { LC_ALL: "ru_RU.UTF-8" };
  // What the native command writes in Russian.
  const russianCommand = (args) => {
    const r = spawnSync(program, ["calc", ...args], { maxBuffer: 1 << 30, env: { ...process.env, ...RUSSIAN } });
    return { status: r.status, out: r.stdout, err: r.stderr.toString() };
  };
  // A page whose browser prefers `languages` (navigator.languages).
  const openPreferring = async (search, languages) => {
    const saves = mkdtempSync(join(downloads, "d-"));
    const page = await newPageSaving(browser, saves);
    savesOf.set(page, saves);
    await page.setViewport({ width: 1280, height: 900 });
    await page.evaluateOnNewDocument((list) => {
      Object.defineProperty(Navigator.prototype, "languages", { get: () => list, configurable: true });
    }, languages);
    await page.goto(pageUrl + search);
    await settled(page);
    return page;
  };
  const pageLanguage = (page) =>
    page.evaluate(() => ({
      lang: document.documentElement.lang,
      title: document.title,
      pressed: document.querySelector("#languages [aria-pressed=true]").dataset.language,
      feedLabel: document.querySelector("label[for=in-feed]").textContent,
    }));
  // The figures' texts as shown, by symbol.
  const shownTexts = (page, selector) =>
    page.$$eval(selector + " [data-symbol][data-value]", (es) => es.map((e) => [e.dataset.symbol, e.textContent]));
  const STUDY = [
    ...Object.entries(EXAMPLE).filter(([k]) => k !== "speed" && k !== "feed"),
    ["speed", "800,1000"],
    ["feed", "0.004:0.02:0.004"],
    ["limit", "Temp<=900"],
  ];
  const rowsOf = (page) =>
    page.$$eval("#rows-table tbody tr", (trs) =>
      trs.map((tr) => Object.fromEntries([...tr.cells].map((td) => [td.dataset.symbol, td.dataset.value])))
    );

  test("the language comes from the address, else from the browser's languages", async () => {
    // [address, the browser's languages, the page's language]
    for (const [search, languages, expected] of [
      ["?lang=ru", ["en-US", "en"], "ru"],
      ["", ["ru-RU", "ru", "en"], "ru"],
      ["", ["de-DE", "en-GB", "ru"], "en"],
      ["?lang=en", ["ru-RU"], "en"],
    ]) {
      const page = await openPreferring(search, languages);
      const shownIn = await pageLanguage(page);
      assert.equal(shownIn.lang, expected, search + " " + languages);
      assert.equal(shownIn.pressed, expected);
      if (expected === "ru") {
        assert.equal(shownIn.title, "drillcalc — режимы резания при глубоком сверлении");
        assert.match(shownIn.feedLabel, /^S подача \(см\/об\)$/);
      } else {
        assert.match(shownIn.feedLabel, /^S feed \(cm\/rev\)$/);
      }
      await page.close();
    }
  });

  test("a point: the command's figures with a decimal comma, the catalog's Russian words, no English left", async () => {
    const page = await open(query(pointPairs([])) + "&lang=ru");
    const [record] = commandRecords(pointPairs([]));
    assertShowsRecord(await shown(page, "#point"), record, "the example in Russian");
    const texts = new Map(await shownTexts(page, "#point"));
    assert.equal(texts.get("Temp"), record.Temp.replace(".", ","));
    assert.equal(texts.get("Np"), record.Np);
    const temperature = await page.$eval('#point [data-symbol="Temp"]', (e) => e.closest(".quantity").textContent);
    assert.match(temperature, /температура/);
    assert.match(await page.$eval("#unit-pressure", (e) => e.textContent), /кГ\/см²/);
    assert.equal(await page.$eval("#in-feed", (e) => e.value), "0,01");
    // None of the page's own English texts is left in what it shows.
    const { TEXTS } = await import("../../src/web/page/texts.js");
    await page.click("#point .warnings details summary");
    const visible = await page.evaluate(() => document.body.innerText);
    for (const [key, entry] of Object.entries(TEXTS)) {
      if (typeof entry.en === "string" && / \S/.test(entry.en)) assert.ok(!visible.includes(entry.en), key);
    }
    assert.doesNotMatch(visible, /[a-z]{3,} [a-z]{3,} [a-z]{3,}/, "three English words in a row");
    await page.close();
  });

  test("a grid: its rows, its CSV and JSON the command's bytes, its chart the Russian command's", async () => {
    const page = await open(query(STUDY) + "&lang=ru");
    const args = argumentsOf(STUDY);
    const csv = command(["--format", "csv", ...args]);
    assert.deepEqual(await rowsOf(page), csvRecords(csv.out.toString()));
    const cell = await page.$eval('#rows-table tbody td[data-symbol="S"]', (e) => e.textContent);
    assert.equal(cell, "0,004");
    assert.deepEqual(await download(page, "#save-csv", "drillcalc-rows.csv"), csv.out);
    assert.deepEqual(await download(page, "#save-json", "drillcalc-rows.json"), command(["--format", "json", ...args]).out);
    const chartFile = join(downloads, "chart-ru.svg");
    russianCommand([...args, "--plot", chartFile]);
    const chart = readFileSync(chartFile);
    assert.match(chart.toString(), /[а-я]/, "the Russian command's chart is Russian");
    assert.deepEqual(await download(page, "#save-chart", "drillcalc-chart.svg"), chart);
    assert.match(await page.$eval("#study-summary", (e) => e.textContent), /^10 строк$/);
    assert.match(await page.$eval("#command-line", (e) => e.textContent), / --feed 0\.004:0\.02:0\.004 /);
    await page.close();
  });

  test("the command's help is the Russian command's", async () => {
    const page = await open("?help&lang=ru");
    const help = await page.$eval("#help", (e) => (e.hidden ? null : e.textContent));
    assert.equal(help, russianCommand(["--help"]).out.toString());
    assert.match(help, /[а-я]/);
    await page.close();
  });

  test("a refusal is the Russian command's, at its field, named in Russian", async () => {
    const pairs = pointPairs([["limit", "Tmp<=5"]]);
    const expected = russianCommand(argumentsOf(pairs));
    assert.equal(expected.status, 2);
    const page = await open(query(pairs) + "&lang=ru");
    const message = await page.$eval("#message", (e) => (e.hidden ? "" : e.textContent));
    assert.equal(message, "Ограничения: " + refusalWords(expected.err));
    assert.match(message, /не исходная величина/);
    assert.deepEqual(await page.$$eval("[aria-invalid=true]", (es) => es.map((e) => e.id)), ["in-limits"]);
    await page.close();
  });

  test("typed with a comma or a point, a value is the command's; a semicolon separates a list's values", async () => {
    const page = await open(query(pointPairs([])) + "&lang=ru");
    await typeInto(page, "#in-feed", "0,02");
    await settled(page);
    assert.match(await page.evaluate(() => location.search), /&feed=0\.02&.*lang=ru$/);
    let [record] = commandRecords(pointPairs([["feed", "0.02"]]));
    assertShowsRecord(await shown(page, "#point"), record, "a feed typed 0,02");
    await typeInto(page, "#in-pressure", "49.5");
    await settled(page);
    [record] = commandRecords(pointPairs([["feed", "0.02"], ["pressure", "49.5"]]));
    assertShowsRecord(await shown(page, "#point"), record, "a pressure typed 49.5");
    assert.equal(await page.$eval("#in-pressure", (e) => e.value), "49.5", "the box keeps what was typed");
    // A refusal quotes the value as typed, with its comma.
    await typeInto(page, "#in-feed", "0,0x");
    await settled(page);
    const message = await page.$eval("#message", (e) => (e.hidden ? "" : e.textContent));
    assert.ok(message.startsWith("Подача (S): '0,0x'"), message);
    assert.deepEqual(await page.$$eval("[aria-invalid=true]", (es) => es.map((e) => e.id)), ["in-feed"]);
    await typeInto(page, "#in-feed", "0,02");
    await settled(page);
    await typeInto(page, "#in-speed", "800; 1000");
    await typeInto(page, "#in-feed", "0,005:0,01:0,005");
    await typeInto(page, "#in-limits", "Temp<=900,5");
    await settled(page);
    const study = pointPairs([["speed", "800, 1000"], ["feed", "0.005:0.01:0.005"], ["pressure", "49.5"]]).concat([
      ["limit", "Temp<=900.5"],
    ]);
    assert.deepEqual(await rowsOf(page), commandRecords(study));
    assert.match(await page.$eval("#command-line", (e) => e.textContent), /--speed '800, 1000' .*--limit 'Temp<=900\.5'/);
    await page.close();
  });

  test("the unit switch carries the values, shown with a comma; the address keeps the point", async () => {
    const page = await open(query(pointPairs([])) + "&lang=ru");
    await page.click('input[name="units"][value="si"]');
    await page.waitForFunction(() => location.search.includes("units=si"));
    await settled(page);
    assert.equal(await page.$eval("#in-pressure", (e) => e.value), "49,03325");
    assert.equal(await page.$eval("#unit-pressure", (e) => e.textContent), "(бар)");
    assert.match(await page.evaluate(() => location.search), /pressure=49\.03325&.*&units=si.*&lang=ru$/);
    const [record] = commandRecords(pointPairs([["units", "si"], ["pressure", "49.03325"], ["feed", "0.1"]]));
    assertShowsRecord(await shown(page, "#point"), record, "in SI, in Russian");
    await page.close();
  });

  test("switching keeps the state: the form, the rows and the address; the chart is made again in the language", async () => {
    const page = await open(query(STUDY));
    await typeInto(page, "#in-columns", "Np,S,Temp");
    await settled(page);
    const before = {
      rows: await rowsOf(page),
      search: await page.evaluate(() => location.search),
      line: await page.$eval("#command-line", (e) => e.textContent),
    };
    const args = [...argumentsOf(STUDY), "--columns", "Np,S,Temp"];
    const charts = {};
    for (const [language, run] of [["en", command], ["ru", russianCommand]]) {
      const file = join(downloads, "switch-" + language + ".svg");
      run([...args, "--plot", file]);
      charts[language] = readFileSync(file);
    }
    for (const [language, button] of [["ru", "Русский"], ["en", "English"]]) {
      await page.click(`#languages [data-language="${language}"]`);
      await page.waitForFunction((l) => document.documentElement.lang === l, {}, language);
      await settled(page);
      assert.equal(await page.$eval("#languages [aria-pressed=true]", (e) => e.textContent), button);
      assert.deepEqual(await rowsOf(page), before.rows, language);
      assert.equal(await page.$eval("#command-line", (e) => e.textContent), before.line);
      assert.equal(await page.evaluate(() => location.search), before.search + (language === "ru" ? "&lang=ru" : ""));
      assert.equal(await page.$eval("#in-columns", (e) => e.value), "Np,S,Temp");
      assert.equal(await page.$eval("#in-speed", (e) => e.value), language === "ru" ? "800;1000" : "800,1000");
      assert.deepEqual(await download(page, "#save-chart", "drillcalc-chart.svg"), charts[language], language);
    }
    await page.close();
  });
});

describe("machine and drill profiles", () => {
  const MACHINE = resolve("../../doc/profiles/bta1.toml");
  const DRILL = resolve("../../doc/profiles/bta20.toml");
  // A study the drill gives the drill's inputs of, the machine limits.
  const STUDY = [
    ["speed", "400:2800:400"],
    ["pressure", "50"],
    ["feed", "0.005:0.02:0.005"],
    ["best", "max:vf"],
    ["depth", "250"],
    ["holes", "40"],
  ];
  const WITH_PROFILES = ["--machine", MACHINE, "--drill", DRILL];
  const rowsOf = (page) =>
    page.$$eval("#rows-table tbody tr", (trs) =>
      trs.map((tr) => Object.fromEntries([...tr.cells].map((td) => [td.dataset.symbol, td.dataset.value])))
    );
  const chosen = (page, kind) => page.$eval("#in-" + kind, (e) => e.value);
  const choices = (page, kind) => page.$$eval("#in-" + kind + " option", (os) => os.map((o) => o.value));
  // Imports the file as a profile of `kind` through its picker; resolves
  // once the study with it is shown (or the refusal is).
  const importFile = async (page, kind, file) => {
    const picker = await page.$("#import-" + kind);
    await picker.uploadFile(file);
    await page.waitForFunction(
      (k) =>
        document.getElementById("status-" + k).textContent !== "" ||
        !document.getElementById("error-in-" + k).hidden,
      { polling: 20, timeout: 60000 },
      kind
    );
    await settled(page);
  };
  const errorAt = (page, kind) => page.$eval("#error-in-" + kind, (e) => (e.hidden ? "" : e.textContent));
  let folder;
  before(() => {
    folder = mkdtempSync(join(tmpdir(), "drillcalc-profiles-"));
  });
  after(() => rmSync(folder, { recursive: true, force: true }));

  test("imported, they give the command's study, export as their bytes and outlive a reload", async () => {
    const expected = csvRecords(command(["--format", "csv", ...argumentsOf(STUDY), ...WITH_PROFILES]).out.toString());
    assert.equal(expected.length, 1);
    assert.match(expected[0].violated, /^$/);
    const page = await open(query(STUDY));
    // The drill's inputs missing: the command's refusal, until the drill comes.
    assert.equal(await page.$eval("#output", (e) => e.dataset.state), "error");
    await importFile(page, "machine", MACHINE);
    await importFile(page, "drill", DRILL);
    assert.equal(await chosen(page, "machine"), "BTA 1");
    assert.equal(await chosen(page, "drill"), "BTA 20");
    const rows = await rowsOf(page);
    assert.equal(rows.length, 1);
    for (const symbol of ["Np", "S", "vf", "Pc", "M", "YT", "time", "timeTotal", "violated", "best", "withinLimits"]) {
      assert.equal(rows[0][symbol], expected[0][symbol], symbol);
    }
    assert.match(await page.evaluate(() => location.search), /machine=BTA%201&drill=BTA%2020&depth=250&holes=40/);
    assert.match(
      await page.$eval("#command-line", (e) => e.textContent),
      /--machine 'BTA 1' --drill 'BTA 20' --depth 250 --holes 40/
    );
    // The drill's inputs: where they come from, and a value typed in its
    // place, which the study takes as the command takes the command line's.
    const drillNote = (option) => page.$eval("#drill-" + option, (e) => (e.hidden ? null : e.textContent));
    await page.waitForFunction(() => !document.getElementById("drill-diameter").hidden, { polling: 20 });
    assert.equal(await page.$eval("#in-diameter", (e) => e.placeholder), "20");
    assert.equal(await drillNote("diameter"), "from the drill BTA 20");
    assert.equal(await drillNote("rake"), "from the drill BTA 20");
    assert.equal(await drillNote("speed"), null);
    await typeInto(page, "#in-diameter", "22");
    await settled(page);
    assert.equal(await drillNote("diameter"), "in place of the drill's 20 (BTA 20)");
    const wider = csvRecords(
      command(["--format", "csv", ...argumentsOf(STUDY), ...WITH_PROFILES, "--diameter", "22"]).out.toString()
    );
    assert.equal((await rowsOf(page))[0].Dc, "22");
    assert.equal((await rowsOf(page))[0].vf, wider[0].vf);
    await typeInto(page, "#in-diameter", "");
    await settled(page);

    assert.deepEqual(await download(page, "#export-machine", "BTA 1.toml"), readFileSync(MACHINE));
    assert.deepEqual(await download(page, "#export-drill", "BTA 20.toml"), readFileSync(DRILL));

    await page.reload();
    await settled(page);
    assert.equal(await chosen(page, "machine"), "BTA 1");
    assert.deepEqual(await rowsOf(page), rows);

    // A machine's violated limits are the command's too, by their names.
    const slow = STUDY.filter(([k]) => k !== "best").concat([["limit", "Temp<=900"]]);
    const violated = csvRecords(command(["--format", "csv", ...argumentsOf(slow), ...WITH_PROFILES]).out.toString());
    assert.ok(violated.some((r) => r.violated.includes("machine.")), "a machine's limit is violated somewhere");
    await page.goto(pageUrl + query(slow) + "&machine=BTA%201&drill=BTA%2020");
    await settled(page);
    const grid = await rowsOf(page);
    assert.equal(grid.length, violated.length);
    grid.forEach((row, i) => assert.equal(row.violated, violated[i].violated, "row " + i));

    // The spindle's chart: the command's, when asked with a machine.
    await page.goto(pageUrl + query(STUDY) + "&machine=BTA%201&drill=BTA%2020");
    await settled(page);
    await page.click("#in-power-curve");
    await settled(page);
    const chartFile = join(folder, "power-curve.svg");
    command([...argumentsOf(STUDY), ...WITH_PROFILES, "--power-curve", "--plot", chartFile]);
    assert.deepEqual(await download(page, "#save-chart", "drillcalc-chart.svg"), readFileSync(chartFile));
    assert.match(await page.evaluate(() => location.search), /&power-curve$/);

    // Deleted, it is gone from the choice and the address.
    await page.click("#delete-machine");
    await settled(page);
    assert.deepEqual(await choices(page, "machine"), [""]);
    assert.doesNotMatch(await page.evaluate(() => location.search), /machine=/);
    await page.close();
  });

  test("a bad profile is refused at its choice with its line and key, in either language, and not kept", async () => {
    const bad = join(folder, "bad.toml");
    writeFileSync(bad, 'name = "Bad"\n[spindle]\npower = -1\n');
    for (const [lang, env, place] of [
      ["en", {}, "Bad, line 3, column 9: "],
      ["ru", { LC_ALL: "ru_RU.UTF-8" }, "«Bad», строка 3, столбец 9: "],
    ]) {
      const r = spawnSync(program, ["calc", ...argumentsOf(pointPairs([])), "--machine", bad], {
        env: { ...process.env, ...env },
      });
      assert.equal(r.status, 2);
      const words = r.stderr.toString().split("\n")[0].replace(/^drillcalc calc: '[^']*':3:9: /, "");
      const page = await open(query(pointPairs([])) + "&lang=" + lang);
      await importFile(page, "machine", bad);
      assert.equal(await errorAt(page, "machine"), place + words);
      assert.match(words, /spindle\.power/);
      assert.deepEqual(await choices(page, "machine"), [""]);
      assert.equal(await page.$eval("#in-machine", (e) => e.getAttribute("aria-invalid")), "true");
      await page.close();
    }
  });

  test("an address naming a profile the browser does not keep says so at its choice", async () => {
    for (const [lang, words] of [
      ["en", "This browser keeps no machine profile named BTA 9"],
      ["ru", "В этом браузере нет профиля станка «BTA 9»"],
    ]) {
      const page = await open(query(pointPairs([["machine", "BTA 9"]])) + "&lang=" + lang);
      assert.equal(await page.$eval("#output", (e) => e.dataset.state), "error");
      assert.ok((await errorAt(page, "machine")).startsWith(words), await errorAt(page, "machine"));
      assert.equal(await chosen(page, "machine"), "BTA 9");
      await page.close();
    }
  });

  test("the process sheet: saved, the command's bytes; printed from a frame of the page with its style; in either language", async () => {
    const kept = JSON.stringify({
      version: 1,
      machines: [{ name: "BTA 1", text: readFileSync(MACHINE, "utf8") }],
      drills: [{ name: "BTA 20", text: readFileSync(DRILL, "utf8") }],
    });
    // The profiles kept already, and the frame's print() counted.
    const setup = (data) => {
      localStorage.setItem("drillcalc.profiles", data);
      window.drillcalcPrinted = 0;
      const frameWindow = Object.getOwnPropertyDescriptor(HTMLIFrameElement.prototype, "contentWindow").get;
      Object.defineProperty(HTMLIFrameElement.prototype, "contentWindow", {
        get() {
          const w = frameWindow.call(this);
          if (w) w.print = () => window.drillcalcPrinted++;
          return w;
        },
      });
    };
    const study = [...STUDY, ["label", "Shaft 12, op. 20"]];
    for (const [lang, env] of [
      ["en", {}],
      ["ru", { LC_ALL: "ru_RU.UTF-8" }],
    ]) {
      const sheetFile = join(folder, "sheet-" + lang + ".html");
      const r = spawnSync(program, ["calc", ...argumentsOf(study), ...WITH_PROFILES, "--sheet", sheetFile], {
        env: { ...process.env, ...env },
      });
      assert.equal(r.status, 0, r.stderr.toString());
      const expected = readFileSync(sheetFile);
      const page = await open(query(study) + "&machine=BTA%201&drill=BTA%2020&lang=" + lang, [], {
        setup: [setup, kept],
      });
      assert.equal(await page.$eval("#output", (e) => e.dataset.state), "done");
      assert.deepEqual(await download(page, "#save-sheet", "drillcalc-sheet.html"), expected);
      await page.click("#print-sheet");
      await page.waitForFunction(() => window.drillcalcPrinted === 1, { polling: 20, timeout: 60000 });
      const printed = await page.evaluate((html) => {
        const frame = document.getElementById("sheet-frame");
        const d = frame.contentDocument;
        return {
          // (Without its style: a style element the parser meets is a
          // violation of the page's policy.)
          same: d.body.innerHTML === new DOMParser().parseFromString(html.replace(/<style>[^<]*<\/style>/, ""), "text/html").body.innerHTML,
          title: d.title,
          heading: getComputedStyle(d.querySelector("h1")).fontSize,
          violations: window.drillcalcViolations,
        };
      }, expected.toString());
      assert.equal(printed.same, true);
      assert.match(printed.title, /Shaft 12, op\. 20/);
      assert.equal(printed.heading, "21.3333px"); // 16pt: the sheet's own style
      assert.deepEqual(printed.violations, []);
      await page.close();
    }
  });

  test("without the browser's storage, or with it full, the page says so and keeps the profiles while it is open", async () => {
    const breakStorage = (how) => {
      if (how === "unavailable") {
        Object.defineProperty(window, "localStorage", {
          get() {
            throw new DOMException("denied", "SecurityError");
          },
        });
      } else {
        Storage.prototype.setItem = () => {
          throw new DOMException("full", "QuotaExceededError");
        };
      }
    };
    for (const [how, lang, words] of [
      ["unavailable", "en", /storage is unavailable/],
      ["full", "en", /storage for this page is full/],
      ["unavailable", "ru", /хранилище недоступно/],
    ]) {
      const page = await open(query(pointPairs([])) + "&lang=" + lang, [], { setup: [breakStorage, how] });
      await importFile(page, "machine", MACHINE);
      assert.equal(await chosen(page, "machine"), "BTA 1");
      assert.equal(await page.$eval("#output", (e) => e.dataset.state), "done");
      assert.match(await page.$eval("#storage-note", (e) => (e.hidden ? "" : e.textContent)), words);
      await page.close();
    }
  });
});
