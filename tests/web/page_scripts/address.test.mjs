// address.js: the page's address is the study command's line.  A link must
// reproduce the study (query → state → query), what the form has no field
// for must reach the command as it was given, so that the command judges it,
// and "Copy as command" must give a line a shell reads back word for word.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import * as address from "../../../src/web/page/address.js";
import { catalog, plain } from "./fixture.mjs";

// The address's calls with the command's catalog given.
const page = {
  emptyState: () => address.emptyState(catalog),
  exampleState: () => address.exampleState(catalog),
  stateFromQuery: (query) => address.stateFromQuery(catalog, query),
  queryOf: (state) => address.queryOf(catalog, state),
  limitsOf: address.limitsOf,
  isGrid: address.isGrid,
  commandArguments: (...args) => address.commandArguments(catalog, ...args),
  commandLine: (state) => address.commandLine(catalog, state),
  sensitivityArguments: (...args) => address.sensitivityArguments(catalog, ...args),
  sheetArguments: (...args) => address.sheetArguments(catalog, ...args),
  tolerancesOf: (state) => address.tolerancesOf(catalog, state),
};

const EXAMPLE_ARGUMENTS = ["--speed", "1000", "--diameter", "20", "--outer-angle", "30", "--inner-angle", "20",
  "--offset", "5", "--rake", "0", "--pressure", "50", "--feed", "0.01"];

// A state from the empty one with `fields` set (`inputs`, `tolerances` and
// `distributions` merged).
function stateWith(fields) {
  const state = plain(page.emptyState());
  const merged = ["inputs", "tolerances", "distributions"];
  for (const key of merged) Object.assign(state[key], fields[key] || {});
  for (const [key, value] of Object.entries(fields)) if (!merged.includes(key)) state[key] = value;
  return state;
}

describe("reading an address", () => {
  test("no query is the worked example, with the chip temperature left to the command", () => {
    for (const query of ["", "?"]) {
      const state = plain(page.stateFromQuery(query));
      assert.deepEqual(state, plain(page.exampleState()));
      assert.equal(state.inputs["chip-temp"], "");
      assert.deepEqual(plain(page.commandArguments(page.stateFromQuery(query), "chart.svg", null)), EXAMPLE_ARGUMENTS);
    }
  });

  test("a query with anything in it starts from empty fields, not the example", () => {
    const state = plain(page.stateFromQuery("?feed=0.02"));
    assert.equal(state.inputs.feed, "0.02");
    assert.equal(state.inputs.speed, "");
  });

  // [query, the fields of the state it gives besides the empty state's]
  const CASES = [
    ["percent-encoded and plain signs alike", "?limit=Temp%3C%3D900&limit=Mscaled<=600&best=max:S",
      { limits: "Temp<=900; Mscaled<=600", best: "max:S" }],
    ["a stray % is kept as it is", "?speed=10%&feed=0.01", { inputs: { speed: "10%", feed: "0.01" } }],
    ["a flag by its name alone or with an empty value", "?refine&allow-warnings=&map&log-y&sensitivity",
      { refine: true, allowWarnings: true, map: true, logY: true, sensitivity: true }],
    // What the form cannot hold goes to the command, in the address's order,
    // which refuses it by name as on its own command line.
    ["an input given twice: the second for the command", "?speed=1000&speed=1200",
      { inputs: { speed: "1000" }, extra: [["speed", "1200"]] }],
    ["units the form has no choice for", "?units=kg", { extra: [["units", "kg"]] }],
    ["plot and its other name y are one option", "?y=Temp&plot=M", { plot: "Temp", extra: [["plot", "M"]] }],
    ["a flag with a value", "?refine=yes", { extra: [["refine", "yes"]] }],
    ["an input or a limit without a value", "?speed&limit", { extra: [["speed", null], ["limit", null]] }],
    ["options without a field, in their order", "?input=points.csv&format=json&jobs=2",
      { extra: [["input", "points.csv"], ["format", "json"], ["jobs", "2"]] }],
    ["empty pieces between & are nothing", "?&&feed=0.01&", { inputs: { feed: "0.01" } }],
    // A text box drops a line end, so that what it showed would not be the
    // value given: such a value goes to the command as it is, which judges
    // it, and the box stays empty.  The results drawn go as --y (--plot
    // names the chart's file).
    ["values with line ends, for the command", "?feed=0.01%0A5&limit=Temp<=900%0D&limit=M<=5&best=max:S%0A&y=Temp%0AM",
      { limits: "M<=5", extra: [["feed", "0.01\n5"], ["limit", "Temp<=900\r"], ["best", "max:S\n"], ["y", "Temp\nM"]] }],
    ["a NUL is a value's like any other character", "?feed=0.01%00--chip-temp%00500",
      { inputs: { feed: "0.01\u0000--chip-temp\u0000500" } }],
    // A tolerance goes into its input's fields by the input's symbol, with
    // either sign; what those fields cannot hold goes to the command.
    ["tolerances by symbol, a value or a percentage, either sign", "?tolerance=Tstr=%C2%B120&tolerance=p=+-10%25",
      { tolerances: { "chip-temp": "20", pressure: "10%" } }],
    ["a normal spread is the tolerance's suffix", "?tolerance=S=±3%25:normal&samples=1000&seed=7",
      { tolerances: { feed: "3%" }, distributions: { feed: "normal" }, samples: "1000", seed: "7" }],
    ["tolerances the fields cannot hold, for the command",
      "?tolerance=chip-temp=±20&tolerance=Tstr=20&tolerance=Np=±&tolerance=p=±1&tolerance=p=±2&tolerance",
      { tolerances: { pressure: "1" },
        extra: [["tolerance", "chip-temp=±20"], ["tolerance", "Tstr=20"], ["tolerance", "Np=±"], ["tolerance", "p=±2"],
          ["tolerance", null]] }],
    ["value ranges, repeatable; one with a ; or empty for the command", "?y-range=Temp=0:1000&y-range=0:5&y-range=1:2;3&y-range=",
      { yRanges: "Temp=0:1000; 0:5", extra: [["y-range", "1:2;3"], ["y-range", ""]] }],
  ];
  for (const [what, query, fields] of CASES) {
    test(what, () => {
      assert.deepEqual(plain(page.stateFromQuery(query)), stateWith(fields));
    });
  }
});

describe("writing an address", () => {
  test("the state's own order, signs kept readable", () => {
    const query = "?speed=800,1000&feed=0.005:0.03:0.005&units=si&columns=Np,S,Temp&limit=Temp<=900&limit=Mscaled<=600" +
      "&best=max:S&per=Np&tolerance=Np=%C2%B12%25&tolerance=Tstr=%C2%B120:normal&samples=500&seed=3" +
      "&refine&allow-warnings&plot=Temp,M&x=S&y-range=Temp=0:1200&y-range=0:5&map&log-y&sensitivity&jobs=2";
    assert.equal(page.queryOf(page.stateFromQuery(query)), query);
  });

  test("only what would change the query's reading is encoded, and read back", () => {
    const state = stateWith({
      inputs: { speed: "1 000", feed: "0.01#2" },
      limits: "Temp<=900",
      best: "max:S&x=1",
      extra: [["note", "50%+"]],
    });
    const query = page.queryOf(state);
    assert.equal(query, "?speed=1%20000&feed=0.01%232&limit=Temp<=900&best=max:S%26x=1&note=50%25%2B");
    assert.deepEqual(plain(page.stateFromQuery(query)), state);
  });

  test("the limits field is split at ; and at line ends, blanks dropped", () => {
    const state = stateWith({ limits: " Temp<=900 ;\n\nMscaled<=600;; " });
    assert.deepEqual(plain(page.limitsOf(state)), ["Temp<=900", "Mscaled<=600"]);
    assert.equal(page.queryOf(state), "?limit=Temp<=900&limit=Mscaled<=600");
  });

  test("a tolerance is written as the command takes it, its field's text as typed", () => {
    const state = stateWith({
      tolerances: { speed: "2%", "chip-temp": " 20", feed: "0.001" },
      distributions: { speed: "normal", pressure: "normal" },
    });
    // The pressure's distribution without a tolerance is nothing.
    assert.deepEqual(plain(page.tolerancesOf(state)), ["Np=±2%:normal", "S=±0.001", "Tstr=± 20"]);
    const query = page.queryOf(state);
    assert.equal(query, "?tolerance=Np=%C2%B12%25:normal&tolerance=S=%C2%B10.001&tolerance=Tstr=%C2%B1%2020");
    const back = plain(page.stateFromQuery(query));
    assert.deepEqual(back.tolerances, state.tolerances);
    assert.equal(page.queryOf(back), query);
  });

  test("an empty state is an empty query", () => {
    assert.equal(page.queryOf(page.emptyState()), "");
  });
});

describe("the command's arguments", () => {
  const chartCases = [
    // [what, query, chart file, page format, arguments after the inputs]
    ["one point draws no chart, and its chart settings are left out", "?speed=1000&x=S&map&log-y", "chart.svg", null, []],
    ["one point is drawn when a result is asked for", "?speed=1000&plot=Temp", "chart.svg", null,
      ["--plot", "chart.svg", "--y", "Temp"]],
    ["a grid draws its chart, with the command's choice of results", "?speed=800,1000&x=S&log-y", "chart.svg", null,
      ["--x", "S", "--log-y", "--plot", "chart.svg"]],
    ["a range is a grid too", "?speed=800:1200:200", "chart.svg", null, ["--plot", "chart.svg"]],
    ["points from a file are a grid", "?speed=1000&input=p.csv", "chart.svg", null,
      ["--input", "p.csv", "--plot", "chart.svg"]],
    ["no chart file: no chart, even for a grid", "?speed=800,1000&x=S", null, null, []],
    ["the page's own run: its format and one thread, the address's left out", "?speed=1000&format=json&jobs=8&per=Np",
      null, "csv", ["--per", "Np"]],
    ["a second chart option from the address reaches the command", "?speed=1000&x=S&x=Dc&plot=M&plot=YT", "c.svg",
      null, ["--x", "S", "--x", "Dc", "--plot", "YT", "--plot", "c.svg", "--y", "M"]],
    ["a flag with a value is given as --flag=value, for the command to refuse", "?speed=1000&refine=yes&map=1",
      null, null, ["--refine=yes", "--map=1"]],
    ["an option without a value is given bare", "?speed=1000&speed", null, null, ["--speed"]],
    // The tolerances and their samples shape the rows, chart or none; the
    // value ranges go with a chart.
    ["tolerances in the inputs' order, and the samples", "?speed=1000&tolerance=Tstr=±20:normal&tolerance=Np=+-2%25" +
      "&samples=100&seed=1&y-range=0:900", null, null,
      ["--tolerance", "Np=±2%", "--tolerance", "Tstr=±20:normal", "--samples", "100", "--seed", "1"]],
    ["value ranges with the chart", "?speed=1000&plot=Temp&y-range=Temp=0:900&y-range=1:2", "c.svg", null,
      ["--y-range", "Temp=0:900", "--y-range", "1:2", "--plot", "c.svg", "--y", "Temp"]],
    // The sensitivity is a run of its own: the study's never has it.
    ["the study's run leaves the sensitivity to its own", "?speed=1000&sensitivity&plot=Temp", "chart.svg", "csv",
      ["--plot", "chart.svg", "--y", "Temp"]],
    // A profile is named on the command line as the command finds it in
    // its folders, and read on the page's own run from where the worker
    // writes it; the hole is passed as typed.
    ["the profiles by name on the command line, the hole", "?speed=1000&machine=BTA 1&drill=BTA 20&depth=250&holes=4",
      null, null, ["--machine", "BTA 1", "--drill", "BTA 20", "--depth", "250", "--holes", "4"]],
    ["the profiles from the module's files on the page's run", "?speed=1000&drill=BTA 20&machine=BTA 1", null, "csv",
      ["--machine", "/profiles/machine.toml", "--drill", "/profiles/drill.toml"]],
    // The spindle's chart, drawn even for one point, has no panels to
    // choose; without a machine the box asks for nothing.
    ["the spindle's chart with a machine, the other chart's settings left out",
      "?speed=1000&machine=M&power-curve&plot=Temp&x=S&log-y", "c.svg", null,
      ["--machine", "M", "--power-curve", "--plot", "c.svg"]],
    ["no spindle's chart without a machine", "?speed=1000&power-curve", "c.svg", null, []],
  ];
  for (const [what, query, chartFile, pageFormat, after] of chartCases) {
    test(what, () => {
      const args = plain(page.commandArguments(page.stateFromQuery(query), chartFile, pageFormat));
      const before = pageFormat ? ["--format", pageFormat, "--jobs", "1"] : [];
      const speed = /speed=([^&]*)/.exec(query)[1];
      assert.deepEqual(args, [...before, "--speed", speed, ...after]);
    });
  }

  test("isGrid: a list, a range or an input file, in any input", () => {
    for (const [query, grid] of [["?speed=1000", false], ["?rake=-5,5", true], ["?chip-temp=100:300:100", true],
      ["?input=p.csv", true], ["?speed=-1e3", false]]) {
      assert.equal(page.isGrid(page.stateFromQuery(query)), grid, query);
    }
  });
});

test("the sheet's run: the study as the page runs it, its chart only where asked, and --sheet", () => {
  const run = (query) => plain(page.sheetArguments(page.stateFromQuery(query), "s.html", "csv")).slice(4);
  assert.deepEqual(run("?speed=800,1000&best=max:S&label=Shaft 12"), ["--speed", "800,1000", "--best", "max:S",
    "--label", "Shaft 12", "--sheet", "s.html"]);
  // The label is the sheet's alone: the command refuses it on a study without one.
  assert.deepEqual(plain(page.commandArguments(page.stateFromQuery("?speed=1000&label=Shaft"), null, null)),
    ["--speed", "1000"]);
  assert.deepEqual(run("?speed=800,1000&machine=M&power-curve"), ["--speed", "800,1000", "--machine",
    "/profiles/machine.toml", "--power-curve", "--plot", "chart.svg", "--sheet", "s.html"]);
});

test("the profiles and the hole read back from the address they write", () => {
  const query = "?speed=1000&machine=BTA%201&drill=BTA%2020&depth=250&holes=4&power-curve";
  const state = page.stateFromQuery(query);
  assert.deepEqual([state.machine, state.drill, state.depth, state.holes, state.powerCurve],
    ["BTA 1", "BTA 20", "250", "4", true]);
  assert.equal(page.queryOf(state), query);
});

describe("the sensitivity's run", () => {
  // [what, query, arguments after the inputs]: the point, its units and
  // what the form has no field for; never the limits, the best point or the
  // line chart's settings, which shape rows of points.
  const CASES = [
    ["the point alone, the tornado of the command's choice", "?speed=1000&limit=Temp<=900&best=max:S&per=Np&refine",
      ["--sensitivity", "--plot", "t.svg"]],
    ["the results the chart's field names", "?speed=1000&plot=Temp,M&x=S&map&log-y",
      ["--sensitivity", "--plot", "t.svg", "--y", "Temp,M"]],
    ["its units, and the address's other options for the command to judge", "?speed=1000&units=si&trace&refine=1",
      ["--units", "si", "--trace", "--refine=1", "--sensitivity", "--plot", "t.svg"]],
    // The rows' columns shape rows of points.
    ["no columns of the rows", "?speed=1000&columns=Temp", ["--sensitivity", "--plot", "t.svg"]],
    ["no tolerances, samples or value ranges", "?speed=1000&tolerance=p=±10%25&samples=10&seed=2&y-range=0:9",
      ["--sensitivity", "--plot", "t.svg"]],
  ];
  for (const [what, query, after] of CASES) {
    test(what, () => {
      const args = plain(page.sensitivityArguments(page.stateFromQuery(query), "t.svg", null));
      assert.deepEqual(args, ["--speed", "1000", ...after]);
    });
  }

  test("the page's own run takes its format and one thread in place of the address's", () => {
    const args = plain(page.sensitivityArguments(page.stateFromQuery("?speed=1000&format=json&jobs=4"), "t.svg", "csv"));
    assert.deepEqual(args, ["--format", "csv", "--jobs", "1", "--speed", "1000", "--sensitivity", "--plot", "t.svg"]);
  });

  test("the command line shows its command on a second line, for one point only", () => {
    const point = page.stateFromQuery("?speed=1000&feed=0.01&limit=Temp<=900&sensitivity");
    assert.equal(page.commandLine(point),
      "drillcalc calc --speed 1000 --feed 0.01 --limit 'Temp<=900'\n" +
      "drillcalc calc --speed 1000 --feed 0.01 --sensitivity --plot tornado.svg");
    const grid = page.stateFromQuery("?speed=800,1000&sensitivity");
    assert.equal(page.commandLine(grid), "drillcalc calc --speed 800,1000 --plot chart.svg");
  });
});

describe("the command line", () => {
  test("the worked example needs no quoting", () => {
    assert.equal(page.commandLine(page.exampleState()), "drillcalc calc " + EXAMPLE_ARGUMENTS.join(" "));
  });

  test("a word a shell would change is quoted so that it reads back as it was", () => {
    const state = page.stateFromQuery("?speed=800,1000&limit=Temp<=900&per=&note=it's&x=&x=");
    assert.equal(page.commandLine(state),
      "drillcalc calc --speed 800,1000 --limit 'Temp<=900' --note 'it'\\''s' --x '' --plot chart.svg");
  });
});
