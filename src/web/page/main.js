// The page put together: the form and its address, the worker that runs
// the study command, and what is shown of each study.
"use strict";

const CHART_PATH = "/page/chart.svg";
const TORNADO_PATH = "/page/tornado.svg";

// The command's exit statuses that the page tells apart (exit_status.h).
const FAULTED = 1; // some point's calculation faulted; its row says so
const USAGE_ERROR = 2; // options the command cannot use
const NO_BEST = 3; // --best found no point within the limits
const IO_ERROR = 4; // a write error, or a read error of its input

// Whether a run's command refused its options or could not finish: its
// messages are then an error, not a note.
const runFailed = (result) => result.status === USAGE_ERROR || result.status === IO_ERROR;

const byId = (id) => document.getElementById(id);
const output = byId("output");
const runner = new StudyRunner(byId("worker-source").textContent);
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

let faults = {};
let shown = null; // the study on screen: {state, rows bytes, chart bytes}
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

const form = new Form(byId("form"), () => formChanged());

function setState(name) {
  output.dataset.state = name;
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
    byId("progress-text").textContent =
      done.toLocaleString("en") + " of " + total.toLocaleString("en") + " points";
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

function describeStatus(state, status, count) {
  const rows =
    state.best !== "" && state.per === "" && count === 1
      ? "The best point"
      : count.toLocaleString("en") + (count === 1 ? " row" : " rows") + (state.best !== "" ? " of best points" : "");
  if (status === FAULTED) return rows + "; some points faulted (their rows say so)";
  if (status === NO_BEST) return rows + "; no best point";
  return rows;
}

// The command's help, when the address asked for it (--help): its own
// text, as it reads at a terminal.
function showHelp(text) {
  const box = byId("help");
  box.hidden = text === null;
  box.textContent = text === null ? "" : text;
}

function show(state, result) {
  // Only the rows shown are decoded: a large study's text would not fit
  // one string, and decoding all of it would hold up the page.
  const rows = new CsvRows(result.rows, result.rowStarts);
  showMessage(result.messages.trim(), runFailed(result));
  const help = result.help ?? null;
  showHelp(help);
  if (help !== null) {
    byId("point").hidden = byId("study").hidden = true;
    studyView.showChart(null);
    shown = { state, rows: result.rows, chart: null };
    setState("done");
    return;
  }
  const grid = isGrid(state);
  byId("point").hidden = grid;
  if (!grid) {
    if (rows.count > 0) showPoint(byId("point"), rows.recordBySymbol(0), form.columns, state.units, faults);
    else byId("point").replaceChildren();
  }
  // A study's rows and chart; a chart asked for a single point is drawn
  // under its figures.
  byId("study").hidden = !grid && !result.chart;
  if (grid || result.chart) studyView.show(rows, result.chart, (s) => columnUnit(form.columns, s, state.units));
  else studyView.showChart(null);
  byId("study-summary").textContent = describeStatus(state, result.status, rows.count);
  byId("save-chart").disabled = !result.chart;
  byId("save-csv").disabled = byId("save-json").disabled = rows.count === 0 && result.status === USAGE_ERROR;
  shown = { state, rows: result.rows, chart: result.chart };
  setState(runFailed(result) ? "error" : "done");
}

// Whether the page draws the chart of its own accord (a grid, no chart
// asked for): a chart the command cannot draw of such a study (too many
// lines, too many points) then leaves the rows without it.
function chartUnasked(state) {
  return state.plot === "" && isGrid(state);
}

function compute(state) {
  setState("computing");
  startProgress();
  computing = runner
    .run(commandArguments(state, CHART_PATH, "csv"), showProgress)
    .then((result) => {
      if (result.status !== USAGE_ERROR || !chartUnasked(state)) return result;
      return runner.run(commandArguments(state, null, "csv"), showProgress).then((rows) => {
        if (rows.status === USAGE_ERROR) return rows;
        const why = result.messages.trim().split("\n")[0].replace(/^drillcalc calc: /, "");
        rows.messages = "No chart: " + why + "\n" + rows.messages;
        return rows;
      });
    })
    .then((result) => {
      if (!showsSensitivity(state) || result.help != null) return [result, null];
      // The point's sensitivity after its figures: the worker runs one
      // calculation at a time, and a newer request stops either.
      return runner
        .run(sensitivityArguments(state, TORNADO_PATH, "csv"))
        .then((sensitivity) => [result, sensitivity]);
    })
    .then(([result, sensitivity]) => {
      stopProgress();
      show(state, result);
      if (sensitivity) {
        sensitivityView.show(sensitivity, runFailed(sensitivity));
        shown.sensitivity = sensitivity;
      } else {
        sensitivityView.hide();
      }
    })
    .catch((error) => {
      if (error.cancelled) return; // a newer study took its place
      stopProgress();
      setState("error");
      showHelp(null);
      sensitivityView.hide();
      showMessage("The calculation could not be run: " + error.message);
    });
}

function formChanged() {
  const state = form.read();
  byId("command-line").textContent = commandLine(state);
  const query = queryOf(state);
  try {
    history.replaceState(null, "", query === "" ? location.pathname : query);
  } catch (e) {
    // Some browsers keep the address of a file:// page as it is.
  }
  compute(state);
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

byId("reset-example").addEventListener("click", () => {
  form.write(exampleState());
  formChanged();
});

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
    .then(() => runner.run(commandArguments(shown.state, null, "json")))
    .then((result) => saveBytes(result.rows, "drillcalc-rows.json", "application/json"))
    .catch((error) => {
      if (!error.cancelled) showMessage("The JSON rows could not be made: " + error.message);
    })
    .finally(() => (button.disabled = false));
});

form.write(stateFromQuery(location.search));
// The line shown and the study computed are both of what the form holds.
byId("command-line").textContent = commandLine(form.read());
runner.info.then(
  (info) => {
    faults = info.faults;
    form.setColumns(Object.fromEntries(info.columns.map((c) => [c.symbol, c])));
    compute(form.read());
  },
  (error) => {
    setState("error");
    showMessage("The calculator could not start in this browser: " + error.message);
  }
);
