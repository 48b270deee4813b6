// The page's address is the study command's line: its query string holds
// the command's long options by name with the same values
// (?speed=1000&feed=0.005:0.03:0.005&limit=Temp<=900&best=max:S), read on
// load and written back as the form changes, so that a link reproduces the
// study.  `plot=LIST` draws the chart of those results (the command's
// --plot FILE --y LIST).  `sensitivity` adds the point's sensitivity view:
// a second run of the command, with --sensitivity, for the point alone.
// Options the form has no field for are kept in their order and handed to
// the command as they are, so the command itself judges them, as it would
// on its own command line.  `tolerance=Tstr=±20` is the command's
// --tolerance of an input (its field beside the input's), `:normal` at its
// end the samples' distribution within it; `y-range=LO:HI` or
// `y-range=NAME=LO:HI` the chart's value range, repeatable as on the
// command line.  `lang=ru` is the page's language (language.js), which
// the command is not given.  `machine=NAME` and `drill=NAME` choose a
// profile the page keeps by its name (profiles.js): the page's run reads
// its text from the module's file system, the command line names it as
// the command finds it in a folder of profiles (--machine NAME);
// `power-curve` draws the chosen machine's spindle in place of the chart.

// (Which options are flags, given without a value, the catalog says: the
// command's own list, not the page's.)

import { isLanguageKey } from "./language.js";
import { PROFILE_KINDS } from "./profiles.js";

// The flags the form has a box for: address key → state field.
export const FLAG_FIELDS = {
  refine: "refine",
  "allow-warnings": "allowWarnings",
  map: "map",
  "log-y": "logY",
  sensitivity: "sensitivity",
  "power-curve": "powerCurve",
};

// The chart's settings the form has fields for.
const CHART_KEYS = new Set(["x", "y-range", "map", "log-y"]);

// Settings of the form besides the inputs, by their address keys.
const SETTINGS = ["units", "machine", "drill", "depth", "holes", "label", "columns", "best", "per", "samples", "seed", "x"];

// The spread of a toleranced input's samples: drawn evenly over its
// tolerance, or normally with the tolerance as three standard deviations
// (the command's ":normal" after the tolerance).
export const DISTRIBUTIONS = ["uniform", "normal"];

// The state of the form: the texts of its fields, the inputs those of the
// catalog's, in its order.
export function emptyState(catalog) {
  const inputs = catalog.inputs;
  return {
    inputs: Object.fromEntries(inputs.map((i) => [i.option, ""])),
    // Each input's tolerance as typed after its ± ("20", "3%"; "" for none),
    // and the distribution of its samples.
    tolerances: Object.fromEntries(inputs.map((i) => [i.option, ""])),
    distributions: Object.fromEntries(inputs.map((i) => [i.option, "uniform"])),
    units: "own",
    machine: "", // the name of the machine profile chosen; "" for none
    drill: "", // and of the drill profile
    depth: "", // the hole's depth, for the time and coolant per hole
    holes: "",
    label: "", // the part and the operation the process sheet names
    columns: "", // the columns of the rows, by symbol; "" for all
    limits: "", // limits separated by ";"
    best: "",
    per: "",
    samples: "", // the points drawn from each point's tolerance box
    seed: "",
    x: "",
    yRanges: "", // the chart's value ranges separated by ";"
    plot: "", // the results the chart draws; "" for the command's choice
    refine: false,
    allowWarnings: false,
    map: false, // the chart as a map of two inputs
    logY: false, // the chart's values on a logarithmic scale
    sensitivity: false, // the point's elasticities and their tornado chart
    powerCurve: false, // the chart as the machine's spindle power and torque
    extra: [], // [key, value or null], as the address gave them
  };
}

// The worked example: what the page shows when its address asks for nothing.
export const EXAMPLE_QUERY =
  "?speed=1000&diameter=20&outer-angle=30&inner-angle=20&offset=5&rake=0&pressure=50&feed=0.01";

export function exampleState(catalog) {
  return stateFromQuery(catalog, EXAMPLE_QUERY);
}

function decodePart(text) {
  try {
    return decodeURIComponent(text);
  } catch (e) {
    return text; // a stray % is taken as it is
  }
}

// Whether a value can be a text field's: a text box cannot hold a line end
// (it drops it), and the value it showed would then not be the one given.
function fitsField(value) {
  return value !== null && !/[\r\n]/.test(value);
}

// A tolerance as the command takes it, "Tstr=±20:normal", read into the
// state's fields of its input: whether it could be (an input's symbol, its
// sign, a value, the input's first), else the command is given it as it is.
function readTolerance(catalog, state, value, taken) {
  const m = /^([^=]*)=(?:±|\+-)(.*)$/s.exec(value ?? "");
  const input = m && catalog.inputBySymbol.get(m[1]);
  if (!input || taken.has(input.symbol) || !fitsField(value)) return false;
  const normal = /:normal$/.test(m[2]);
  const text = normal ? m[2].slice(0, -":normal".length) : m[2];
  if (text === "") return false;
  taken.add(input.symbol);
  state.tolerances[input.option] = text;
  state.distributions[input.option] = normal ? "normal" : "uniform";
  return true;
}

// The state of a query string ("?speed=1000&..."); the example when it
// holds nothing.  A key given again is left to the command, which refuses
// it by name as on its own command line; so is a value the form's field
// cannot hold as it is (one with a line end), which the command judges as
// it would on its own command line.
export function stateFromQuery(catalog, query) {
  const text = query.replace(/^\?/, "");
  // (An address that names only the page's language asks for no study.)
  const pieces = text.split("&").filter((p) => p !== "" && !isLanguageKey(decodePart(p.split("=")[0])));
  if (pieces.length === 0) return exampleState(catalog);
  const state = emptyState(catalog);
  const taken = new Set();
  const toleranced = new Set(); // the inputs whose tolerances the form holds
  const limits = [];
  const yRanges = [];
  for (const piece of pieces) {
    const eq = piece.indexOf("=");
    const key = decodePart(eq < 0 ? piece : piece.slice(0, eq));
    const value = eq < 0 ? null : decodePart(piece.slice(eq + 1));
    const first = !taken.has(key);
    taken.add(key);
    if (key === "limit" && fitsField(value)) {
      limits.push(value);
    } else if (key === "y-range" && fitsField(value) && value.trim() !== "" && !value.includes(";")) {
      yRanges.push(value);
    } else if (key === "tolerance" && readTolerance(catalog, state, value, toleranced)) {
      // read into its input's fields
    } else if (first && fitsField(value) && key in state.inputs) {
      state.inputs[key] = value;
    } else if (first && key === "units" && value !== "own" && value !== "si") {
      state.extra.push([key, value]); // not a choice of the form: the command says what is wrong with it
    } else if (first && fitsField(value) && SETTINGS.includes(key)) {
      state[key] = value;
    } else if (first && value !== null && (key === "plot" || key === "y")) {
      // The results drawn; passed as --y when the field cannot hold them,
      // --plot being the chart's file on the command line.
      if (fitsField(value)) state.plot = value;
      else state.extra.push(["y", value]);
      taken.add("plot").add("y");
    } else if (first && (value === null || value === "") && key in FLAG_FIELDS) {
      state[FLAG_FIELDS[key]] = true;
    } else {
      state.extra.push([key, value]);
    }
  }
  state.limits = limits.join("; ");
  state.yRanges = yRanges.join("; ");
  return state;
}

// The pieces of a field that holds several values separated by ";" (or
// line ends), blanks dropped.
function piecesOf(text) {
  return text
    .split(/[;\n]/)
    .map((l) => l.trim())
    .filter((l) => l !== "");
}

// The limits of the field, one a piece.
export function limitsOf(state) {
  return piecesOf(state.limits);
}

// The chart's value ranges, as --y-range takes each.
export function yRangesOf(state) {
  return piecesOf(state.yRanges);
}

// "Tstr=±20" for each input given a tolerance, in the inputs' order: its
// symbol, the sign, the value as typed (in the input's units, or a
// percentage of its value) and ":normal" for normally spread samples.
export function tolerancesOf(catalog, state) {
  return catalog.inputs.filter((i) => state.tolerances[i.option] !== "").map(
    (i) => i.symbol + "=±" + state.tolerances[i.option] + (state.distributions[i.option] === "normal" ? ":normal" : "")
  );
}

// Percent-encodes only what a query value cannot hold as it is, so that an
// address reads as the command line does: limit=Temp<=900.
function encodePart(text) {
  return text.replace(/[^A-Za-z0-9\-_.~!*'(),:;<=>@/$?]/g, (c) => encodeURIComponent(c));
}

function queryPairs(catalog, state) {
  const pairs = [];
  for (const [option, value] of Object.entries(state.inputs)) {
    if (value !== "") pairs.push([option, value]);
  }
  if (state.units !== "own") pairs.push(["units", state.units]);
  for (const key of ["machine", "drill", "depth", "holes", "label"]) if (state[key] !== "") pairs.push([key, state[key]]);
  if (state.columns !== "") pairs.push(["columns", state.columns]);
  for (const limit of limitsOf(state)) pairs.push(["limit", limit]);
  if (state.best !== "") pairs.push(["best", state.best]);
  if (state.per !== "") pairs.push(["per", state.per]);
  for (const tolerance of tolerancesOf(catalog, state)) pairs.push(["tolerance", tolerance]);
  if (state.samples !== "") pairs.push(["samples", state.samples]);
  if (state.seed !== "") pairs.push(["seed", state.seed]);
  if (state.refine) pairs.push(["refine", null]);
  if (state.allowWarnings) pairs.push(["allow-warnings", null]);
  if (state.plot !== "") pairs.push(["plot", state.plot]);
  if (state.x !== "") pairs.push(["x", state.x]);
  for (const range of yRangesOf(state)) pairs.push(["y-range", range]);
  if (state.map) pairs.push(["map", null]);
  if (state.logY) pairs.push(["log-y", null]);
  if (state.sensitivity) pairs.push(["sensitivity", null]);
  if (state.powerCurve) pairs.push(["power-curve", null]);
  return pairs.concat(state.extra);
}

// The query string of the state: "?speed=1000&...", the page's language
// last when `language` is its pair (["lang", "ru"]; language.js).
export function queryOf(catalog, state, language = null) {
  const pairs = queryPairs(catalog, state).concat(language ? [language] : []);
  const parts = pairs.map(([k, v]) => (v === null ? encodePart(k) : encodePart(k) + "=" + encodePart(v)));
  return parts.length === 0 ? "" : "?" + parts.join("&");
}

// Whether the state is a study of many points rather than one: an input
// holding a list or a range, or points from a file.
export function isGrid(state) {
  return Object.values(state.inputs).some((v) => /[,:]/.test(v)) || state.extra.some(([k]) => k === "input");
}

// Whether the chart is the spindle's power and torque of the machine
// chosen (the command's --power-curve), which the box asks for only where
// there is a machine to draw.
export function drawsPowerCurve(state) {
  return state.powerCurve && state.machine !== "";
}

// Whether the chart is drawn: for a grid, and whenever the address asks.
export function drawsChart(state) {
  return state.plot !== "" || isGrid(state) || drawsPowerCurve(state);
}

// A profile's argument: on the page's own run the file the worker writes
// for it, on the command line its name, which the command looks for in
// its folders of profiles.
function profileArgument(kind, state, pageFormat) {
  return pageFormat ? PROFILE_KINDS[kind].path : state[kind];
}

// The options a page's own run sets itself (pageRunArguments), in place of
// those the address may give for a terminal.
const PAGE_RUN_KEYS = new Set(["format", "jobs"]);

// A run of the page's own: rows in `pageFormat` on the one thread a page's
// module has; none for the command line (no `pageFormat`).
function pageRunArguments(pageFormat) {
  return pageFormat ? ["--format", pageFormat, "--jobs", "1"] : [];
}

// An address's pair as the command's arguments: a flag alone, a flag given
// a value in one argument (which the command refuses by name), or an
// option and its value.
function optionArguments(catalog, key, value) {
  if (value === null) return ["--" + key];
  if (catalog.isFlag(key)) return ["--" + key + "=" + value];
  return ["--" + key, value];
}

// The command's arguments for the state (without "calc").  `chartFile` is
// where --plot writes the chart (none: no chart).  With a `pageFormat` they are those of the
// page's own run: rows in that format (csv for the table and its download,
// json for that download) on the one thread a page's module has, in place
// of the format and the threads the address may name for a terminal.
export function commandArguments(catalog, state, chartFile, pageFormat) {
  const args = pageRunArguments(pageFormat);
  const chart = Boolean(chartFile) && drawsChart(state);
  const pairs = queryPairs(catalog, state);
  const fromForm = pairs.length - state.extra.length;
  for (const [n, [key, value]] of pairs.entries()) {
    // The sensitivity is a run of its own, the sheet's label goes with
    // the sheet (sheetArguments), and the spindle's chart is asked below.
    if (["plot", "sensitivity", "power-curve", "label"].includes(key) && n < fromForm) continue;
    if ((key === "machine" || key === "drill") && n < fromForm) {
      args.push("--" + key, profileArgument(key, state, pageFormat));
      continue;
    }
    // The chart's fields go with a chart only: the page draws none for a
    // single point unless asked, and none into the JSON rows' run.
    // The spindle's chart has no panels to choose or scale.
    if ((!chart || drawsPowerCurve(state)) && CHART_KEYS.has(key) && n < fromForm) continue;
    if (pageFormat && PAGE_RUN_KEYS.has(key)) continue;
    args.push(...optionArguments(catalog, key, value));
  }
  if (chart && drawsPowerCurve(state)) {
    args.push("--power-curve", "--plot", chartFile);
  } else if (chart) {
    args.push("--plot", chartFile);
    if (state.plot !== "") args.push("--y", state.plot);
  }
  return args;
}

// The arguments of a run that writes the process sheet into `sheetFile`:
// the study as the page computes it, and --sheet.  The chart the sheet
// shows is the one asked for (the spindle's, or the results named) into
// `chartFile`; else the sheet draws the study's own where it has one.
export function sheetArguments(catalog, state, sheetFile, pageFormat, chartFile = "chart.svg") {
  const asked = state.plot !== "" || drawsPowerCurve(state);
  const label = state.label !== "" ? ["--label", state.label] : [];
  return commandArguments(catalog, state, asked ? chartFile : null, pageFormat).concat(label, ["--sheet", sheetFile]);
}

// Whether the page shows the sensitivity view: asked for, of the one point
// the page shows.
export function showsSensitivity(state) {
  return state.sensitivity && !isGrid(state);
}

// The arguments of the sensitivity view's run: the point as the form and
// the address name it, its units and the options the form has no field for
// (the command judges those), with --sensitivity and the tornado chart of
// the results the chart's field names (the command's choice when empty)
// into `chartFile`.  The limits, the best point, the tolerances and their
// samples and the line chart's settings shape rows of points, which
// --sensitivity has no place for.
export function sensitivityArguments(catalog, state, chartFile, pageFormat) {
  const args = pageRunArguments(pageFormat);
  for (const [option, value] of Object.entries(state.inputs)) {
    if (value !== "") args.push("--" + option, value);
  }
  if (state.units !== "own") args.push("--units", state.units);
  // The drill gives inputs of the point; the machine only limits.
  if (state.drill !== "") args.push("--drill", profileArgument("drill", state, pageFormat));
  for (const [key, value] of state.extra) {
    if (pageFormat && PAGE_RUN_KEYS.has(key)) continue;
    args.push(...optionArguments(catalog, key, value));
  }
  args.push("--sensitivity", "--plot", chartFile);
  if (state.plot !== "") args.push("--y", state.plot);
  return args;
}

// A word as a POSIX shell reads it back: quoted when it holds anything but
// letters, digits and a few harmless signs.
function shellWord(word) {
  if (/^[A-Za-z0-9_.,:\/=+@%-]+$/.test(word)) return word;
  return "'" + word.replace(/'/g, "'\\''") + "'";
}

// "drillcalc calc --speed 1000 ...": the same study from a terminal; with
// the sensitivity view, its own command on a second line.
export function commandLine(catalog, state) {
  const line = (args) => ["drillcalc", "calc"].concat(args).map(shellWord).join(" ");
  const study = line(commandArguments(catalog, state, "chart.svg", null));
  return showsSensitivity(state)
    ? study + "\n" + line(sensitivityArguments(catalog, state, "tornado.svg", null))
    : study;
}
