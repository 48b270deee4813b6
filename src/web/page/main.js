// The page put together: the state it is drawn from, the form and the
// address made of it, the worker that runs the study command, and what is
// shown of each study.  Every event changes the one state (edit); the form,
// the address, the command line and the study shown are made from it.

import {
  commandArguments,
  commandLine,
  isGrid,
  limitsOf,
  queryOf,
  sensitivityArguments,
  showsSensitivity,
  stateFromQuery,
  exampleState,
} from "./address.js";
import { Catalog } from "./catalog.js";
import { CsvRows } from "./csv.js";
import { Form, fieldIdOf, fieldNames } from "./form.js";
import { pointSummary, showPoint } from "./point_view.js";
import { SensitivityView } from "./sensitivity_view.js";
import { StudyView, saveBytes } from "./study_view.js";
import { carriedState, carryFrom, valuesToCarry } from "./units_switch.js";
import { Cancelled, StudyRunner } from "./worker_pool.js";

// The names the page gives the charts it asks for; the study gives each
// back by its name.
const CHART_FILE = "chart.svg";
const TORNADO_FILE = "tornado.svg";

const byId = (id) => document.getElementById(id);
const output = byId("output");
const runner = new StudyRunner(byId("worker-source").textContent, {
  onRestart: (reason) => showStatus("The calculator " + reason + ": a new one was started and ran the study again."),
});
const studyView = new StudyView({
  table: byId("rows-table"),
  chartFigure: byId("chart-figure"),
  chartImage: byId("chart-image"),
  pager: byId("pager"),
  pageStatus: byId("page-status"),
  firstPage: byId("first-page"),
  previousPage: byId("previous-page"),
  nextPage: byId("next-page"),
  lastPage: byId("last-page"),
});
const sensitivityView = new SensitivityView({
  section: byId("sensitivity"),
  message: byId("sensitivity-message"),
  figure: byId("tornado-figure"),
  image: byId("tornado-image"),
  table: byId("sensitivity-table"),
  saveRows: byId("save-sensitivity-csv"),
  saveChart: byId("save-tornado"),
});

let catalog = null;
let form = null;
// The page's state: what the form shows, the address says and the study
// computes.  Only edit and setState change it.
let state = null;
let shown = null; // the study on screen: {state, rows bytes, chart bytes, sensitivity}
let progressTimer = null;
// The newest calculation's runs, settled once it is shown (or replaced): a
// download's own run waits for it, which would otherwise take the place of
// one of its runs (the point's sensitivity follows its figures).
let computing = Promise.resolve();

// Settles once the newest calculation is shown, however many took the
// place of the one under way.
function computed() {
  const under = computing;
  return under.then(() => (under === computing ? undefined : computed()));
}

function setOutputState(name) {
  output.dataset.state = name;
}

// The visible status line: loading, a worker restarted.
function showStatus(text) {
  const line = byId("status-line");
  line.hidden = text === "";
  line.textContent = text;
}

// The one line a screen reader is told of the outcome.
function announce(text) {
  byId("live-summary").textContent = text;
}

// The command's messages: an error when it refused the study or could not
// finish it, else a note (a study whose best point is the end of its range,
// say, which the command tells on standard error with status 0).
function showMessage(text, isError = true) {
  const box = byId("message");
  box.hidden = text === "";
  box.textContent = text;
  box.classList.toggle("note", !isError);
  box.setAttribute("role", isError ? "alert" : "status");
}

// The progress bar: while the command has said nothing, one that only says
// it is busy; then the command's own count of the points done.
function showProgress(done, total) {
  const bar = byId("progress");
  if (total === undefined) {
    bar.removeAttribute("value");
    byId("progress-text").textContent = "";
  } else {
    bar.max = total;
    bar.value = done;
    byId("progress-text").textContent = done.toLocaleString("en") + " of " + total.toLocaleString("en") + " points";
  }
}

function startProgress() {
  clearTimeout(progressTimer);
  // A point takes a few milliseconds: no bar flickers for it.
  progressTimer = setTimeout(() => {
    byId("progress-box").hidden = false;
  }, 150);
  showProgress();
}

function stopProgress() {
  clearTimeout(progressTimer);
  byId("progress-box").hidden = true;
}

// Whether a run ended without rows: the command refused its options or
// could not go on, and its messages say why.  (A run with rows that ends
// with a status of its own, a faulted point or no best point, has rows to
// show.)
function runFailed(result) {
  return result.status !== 0 && result.help == null && new CsvRows(result.rows).columns.length === 0;
}

// A refusal in a page user's words: the first line of the command's
// message, without the command's name and its pointer to --help, the
// options named as the form names their fields.  With the id of the field
// it comes from, when the form has one.
function refusal(messages) {
  const names = fieldNames(catalog);
  const line = messages.trim().split("\n")[0].replace(/^drillcalc calc: /, "");
  const lead = /^--([a-z-]+): /.exec(line);
  const field = lead && catalog.options.has(lead[1]) ? fieldIdOf(catalog, lead[1]) : null;
  const name = lead ? (names.get(lead[1]) ?? lead[1]) : null;
  let text = name ? name + ": " + line.slice(lead[0].length) : line;
  // "missing inputs: --diameter (Dc), ...": each by its field's name.
  text = text.replace(/--([a-z-]+) \((\w+)\)/g, (whole, option) => (names.has(option) ? names.get(option) : whole));
  return { text: capitalized(text), field };
}

function capitalized(text) {
  return text.charAt(0).toUpperCase() + text.slice(1);
}

// The quantities the state's limits and best point name: the results that
// decide its points.
function decisiveSymbols(s) {
  const limited = limitsOf(s).map((l) => /^\s*(\w+)/.exec(l)?.[1]).filter(Boolean);
  const best = /^(?:max|min):(\w+)$/.exec(s.best.trim());
  return [...limited, ...(best ? [best[1]] : [])];
}

// The columns a study's table leads with: the inputs that vary, the
// limited quantities, then the best column, the margin and the warnings.
function leadingColumns(s) {
  const varying = catalog.inputs.filter((i) => /[,:]/.test(s.inputs[i.option])).map((i) => i.symbol);
  const worst = decisiveSymbols(s).map((q) => q + ".worst");
  return [...varying, ...decisiveSymbols(s), ...worst, "best", "withinLimits", "violated", "margin", "warnings", "error"];
}

function describeStatus(s, status, count) {
  const rows =
    s.best !== "" && s.per === "" && count === 1
      ? "The best point"
      : count.toLocaleString("en") + (count === 1 ? " row" : " rows") + (s.best !== "" ? " of best points" : "");
  return status === 0 ? rows : rows + "; " + catalog.statusMeaning(status);
}

// The command's help, when the address asked for it (--help): its own
// text, as it reads at a terminal.
function showHelp(text) {
  const box = byId("help");
  box.hidden = text === null;
  box.textContent = text === null ? "" : text;
}

// The file of the study's result named `name`, as bytes, or null.
function fileNamed(result, name) {
  const file = (result.files || []).find((f) => f.name === name);
  return file ? file.bytes : null;
}

// Shows the outcome of a study of the state `s`; returns the output's
// state it leaves ("done", or "error" for a refusal).
function show(s, result) {
  // Only the rows shown are decoded: a large study's text would not fit
  // one string, and decoding all of it would hold up the page.
  const rows = new CsvRows(result.rows, result.rowStarts);
  const failed = runFailed(result);
  const chart = fileNamed(result, CHART_FILE);
  const help = result.help ?? null;
  showHelp(help);
  if (failed) {
    const { text, field } = refusal(result.messages);
    showMessage(text);
    form.markError(field, text);
    announce(text);
  } else {
    showMessage(result.messages.trim(), false);
    form.markError(null);
  }
  if (help !== null) {
    byId("point").hidden = byId("study").hidden = true;
    studyView.showChart(null);
    shown = { state: s, rows: result.rows, chart: null };
    announce("The command's help");
    return "done";
  }
  const grid = isGrid(s);
  byId("point").hidden = grid;
  if (!grid) {
    if (rows.count > 0) {
      const row = rows.recordBySymbol(0);
      showPoint(byId("point"), catalog, row, s.units);
      if (!failed) announce(pointSummary(catalog, row, s.units, decisiveSymbols(s)));
    } else {
      byId("point").replaceChildren();
    }
  }
  // A study's rows and chart; a chart asked for a single point is drawn
  // under its figures.
  byId("study").hidden = !grid && !chart;
  const unitOf = (symbol) => catalog.unitOf(symbol, s.units);
  if (grid || chart) studyView.show(rows, chart, unitOf, leadingColumns(s));
  else studyView.showChart(null);
  const summary = describeStatus(s, result.status, rows.count);
  byId("study-summary").textContent = summary;
  if (grid && !failed) announce(summary);
  byId("save-chart").disabled = !chart;
  byId("save-csv").disabled = byId("save-json").disabled = rows.count === 0 && failed;
  shown = { state: s, rows: result.rows, chart };
  return failed ? "error" : "done";
}

// Whether the page draws the chart of its own accord (a grid, no chart
// asked for): a chart the command cannot draw of such a study (too many
// lines, too many points) then leaves the rows without it.
function chartUnasked(s) {
  return s.plot === "" && isGrid(s);
}

// Counts the calculations, so that only the newest one's end is told.
let calculations = 0;

// Once what a calculation shows is drawn: the address written (a browser
// may take a frame's time to record it, which the figures need not wait
// for), then the output's state told.
function finished(serial, s, outcome) {
  setTimeout(() => {
    if (serial !== calculations) return;
    writeAddress(s);
    setOutputState(outcome);
  }, 0);
}

function compute(s) {
  const serial = ++calculations;
  // A calculation's later runs (the rows without the chart, the
  // sensitivity) and its showing go no further once a newer one has
  // begun: they would show an older state over the newer one's.
  const newest = (value) => {
    if (serial !== calculations) throw new Cancelled();
    return value;
  };
  setOutputState("computing");
  showStatus("");
  startProgress();
  computing = runner
    .run(commandArguments(catalog, s, CHART_FILE, "csv"), showProgress)
    .then(newest)
    .then((result) => {
      if (!runFailed(result) || !chartUnasked(s)) return result;
      return runner.run(commandArguments(catalog, s, null, "csv"), showProgress).then((rows) => {
        if (runFailed(rows)) return rows;
        const why = refusal(result.messages).text;
        rows.messages = "No chart: " + why + "\n" + rows.messages;
        return rows;
      });
    })
    .then((result) => {
      if (!showsSensitivity(s) || result.help != null) return [result, null];
      // The point's sensitivity after its figures: the worker runs one
      // calculation at a time, and a newer request stops either.
      return runner
        .run(sensitivityArguments(catalog, s, TORNADO_FILE, "csv"))
        .then((sensitivity) => [result, sensitivity]);
    })
    .then(newest)
    .then(([result, sensitivity]) => {
      stopProgress();
      const outcome = show(s, result);
      if (sensitivity) {
        const failed = runFailed(sensitivity);
        sensitivity.chart = fileNamed(sensitivity, TORNADO_FILE);
        sensitivityView.show(failed ? { ...sensitivity, messages: refusal(sensitivity.messages).text } : sensitivity, failed);
        shown.sensitivity = sensitivity;
      } else {
        sensitivityView.hide();
      }
      finished(serial, s, outcome);
    })
    .catch((error) => {
      if (error.cancelled) return; // a newer study took its place
      stopProgress();
      showHelp(null);
      sensitivityView.hide();
      const text = "The calculation could not be run: " + error.message;
      showMessage(text);
      announce(text);
      finished(serial, s, "error");
    });
}

// Draws the form and the command line from the state.
function render() {
  form.render(state);
  byId("command-line").textContent = commandLine(catalog, state);
}

// The address of the state `s`.
function writeAddress(s) {
  const query = queryOf(catalog, s);
  if (query === location.search) return;
  try {
    history.replaceState(null, "", query === "" ? location.pathname : query);
  } catch (e) {
    // Some browsers keep the address of a file:// page as it is.
  }
}

function setState(next) {
  state = next;
  render();
  compute(state);
}

// A change of the state made by `change(state)`, on a copy: the state
// shown before stays whole until the new one takes its place.
function edit(change) {
  const next = structuredClone(state);
  change(next);
  setState(next);
}

// The form's numbers carried into `units` by the module, so that the
// stored point stays the same.  A switch that fails changes nothing.
// Until the module answers, the page is busy, as while it computes: what
// it shows is not yet what the form is switching to.
function switchUnits(units) {
  if (units === state.units) return;
  const before = state;
  const shownAs = output.dataset.state;
  const serial = calculations;
  const wanted = valuesToCarry(catalog, before);
  setOutputState("computing");
  runner.convert(wanted, before.units, units).then(
    (texts) => {
      if (state !== before) return; // edited meanwhile: that edit's state and calculation stand
      setState(carriedState(catalog, before, units, carryFrom(wanted, texts)));
    },
    (error) => {
      render();
      if (serial === calculations) setOutputState(shownAs);
      showMessage("The units could not be switched: " + error.message);
    }
  );
}

byId("copy-command").addEventListener("click", () => {
  const text = byId("command-line").textContent;
  const status = byId("copy-status");
  const copied = () => (status.textContent = "copied");
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(text).then(copied, () => selectCommand(status));
  } else {
    selectCommand(status);
  }
});

// Where the clipboard cannot be written, the command is selected for the
// keyboard's own copy.
function selectCommand(status) {
  const range = document.createRange();
  range.selectNodeContents(byId("command-line"));
  const selection = getSelection();
  selection.removeAllRanges();
  selection.addRange(range);
  status.textContent = "selected: copy it with the keyboard";
}

byId("reset-example").addEventListener("click", () => setState(exampleState(catalog)));

byId("save-csv").addEventListener("click", () => {
  if (shown) saveBytes(shown.rows, "drillcalc-rows.csv", "text/csv");
});

byId("save-sensitivity-csv").addEventListener("click", () => {
  if (shown && shown.sensitivity) saveBytes(shown.sensitivity.rows, "drillcalc-sensitivity.csv", "text/csv");
});

byId("save-tornado").addEventListener("click", () => {
  if (shown && shown.sensitivity && shown.sensitivity.chart) {
    saveBytes(shown.sensitivity.chart, "drillcalc-tornado.svg", "image/svg+xml");
  }
});

byId("save-chart").addEventListener("click", () => {
  if (shown && shown.chart) saveBytes(shown.chart, "drillcalc-chart.svg", "image/svg+xml");
});

// The JSON rows are the command's too: computed again in that format.
byId("save-json").addEventListener("click", () => {
  if (!shown) return;
  const button = byId("save-json");
  button.disabled = true;
  computed()
    .then(() => runner.run(commandArguments(catalog, shown.state, null, "json")))
    .then((result) => saveBytes(result.rows, "drillcalc-rows.json", "application/json"))
    .catch((error) => {
      if (!error.cancelled) showMessage("The JSON rows could not be made: " + error.message);
    })
    .finally(() => (button.disabled = false));
});

// The form and the state wait for the catalog: the module says what the
// command's inputs and options are.
runner.info.then(
  (text) => {
    catalog = new Catalog(text);
    form = new Form(byId("form"), catalog, (change, target) => {
      if (target.name === "units") switchUnits(target.value);
      else edit(change);
    });
    showStatus("");
    setState(stateFromQuery(catalog, location.search));
  },
  (error) => {
    setOutputState("error");
    showStatus("");
    showMessage("The calculator could not start in this browser: " + error.message);
  }
);
