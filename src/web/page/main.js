// The page put together: the state it is drawn from, the form and the
// address made of it, the worker that runs the study command, and what is
// shown of each study.  Every event changes the one state (edit); the form,
// the address, the command line and the study shown are made from it.  The
// page speaks the language of `language` (language.js): its own words from
// texts.js, the command's from the module in that language.

import {
  commandArguments,
  commandLine,
  exampleState,
  isGrid,
  limitsOf,
  queryOf,
  sensitivityArguments,
  sheetArguments,
  showsSensitivity,
  stateFromQuery,
} from "./address.js";
import { Catalog } from "./catalog.js";
import { CsvRows } from "./csv.js";
import { Form, fieldIdOf, fieldNames } from "./form.js";
import { chosenLanguage, languagePair, shownCount, shownNumbers } from "./language.js";
import { pointSummary, showPoint } from "./point_view.js";
import { PROFILE_KINDS, ProfileStore, exportFileName, openStorage, profileInputs, shownName } from "./profiles.js";
import { ProfilesView } from "./profiles_view.js";
import { SensitivityView } from "./sensitivity_view.js";
import { StudyView, saveBytes } from "./study_view.js";
import { LANGUAGES, say, shownParts } from "./texts.js";
import { carriedState, carryFrom, valuesToCarry } from "./units_switch.js";
import { Cancelled, StudyRunner } from "./worker_pool.js";

// The names the page gives the charts it asks for; the study gives each
// back by its name.
const CHART_FILE = "chart.svg";
const TORNADO_FILE = "tornado.svg";
const SHEET_FILE = "sheet.html";

const byId = (id) => document.getElementById(id);
const output = byId("output");

// The page's language: the address's, else the browser's.
let language = chosenLanguage(location.search, navigator.languages);
const t = (key, ...values) => say(language, key, ...values);

// Writes the page's own texts in its language: every element's data-text
// and data-label (index.html), the title, the html element's language,
// and which language the switch shows as chosen.
function writeTexts() {
  document.documentElement.lang = language;
  document.title = t("title");
  for (const e of document.querySelectorAll("[data-text]")) {
    e.replaceChildren(...shownParts(language, e.dataset.text, e.dataset.version));
  }
  for (const e of document.querySelectorAll("[data-label]")) e.setAttribute("aria-label", t(e.dataset.label));
  for (const button of byId("languages").children) {
    button.setAttribute("aria-pressed", String(button.dataset.language === language));
  }
}

// The switch: a button for each language, named in its own.
for (const [tag, name] of Object.entries(LANGUAGES)) {
  const button = document.createElement("button");
  button.type = "button";
  button.lang = tag;
  button.dataset.language = tag;
  button.textContent = name;
  button.addEventListener("click", () => setLanguage(tag));
  byId("languages").append(button);
}
writeTexts();

const runner = new StudyRunner(byId("worker-source").textContent, {
  onRestart: (reason) => showStatus(t("restarted", reason)),
  words: t,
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

// The machine and drill profiles the browser keeps (profiles.js).
const store = new ProfileStore(openStorage());
let profilesView = null;

let catalogs = null; // the command's catalog in each language
let catalog = null; // in the page's
let form = null;
// The page's state: what the form shows, the address says and the study
// computes.  Only edit and setState change it.
let state = null;
let shown = null; // the study on screen: {state, result, rows bytes, chart bytes, sensitivity}
let progressTimer = null;
// The newest calculation's runs, settled once it is shown (or replaced): a
// download's own run waits for it, which would otherwise take the place of
// one of its runs (the point's sensitivity follows its figures).
let computing = Promise.resolve();
// What the chosen drill gives: {name, text, units, values: option → the
// value a study of the drill alone took from it}, for the form's notes at
// its inputs (learnDrill).
let drillGave = null;

// Runs the study command with `args` for the state `s`: the profiles it
// chooses are written where the arguments name them.
function runStudy(s, args, onProgress) {
  return runner.run(args, onProgress, language, profileInputs(store, s));
}

// Settles once the newest calculation is shown, however many took the
// place of the one under way.
function computed() {
  const under = computing;
  return under.then(() => (under === computing ? undefined : computed()));
}

function setOutputState(name) {
  output.dataset.state = name;
}

// The visible status line: loading, a worker restarted.  (Once told
// anything, it is no longer the loading line a switch of the language
// writes anew.)
function showStatus(text) {
  const line = byId("status-line");
  delete line.dataset.text;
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
    byId("progress-text").textContent = t("pointsDone", shownCount(language, done), shownCount(language, total));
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
// options named as the form names their fields, an input's value quoted
// as the form shows it (with a decimal comma in Russian).  With the id of
// the field it comes from, when the form has one.
function refusal(messages, s = state) {
  const names = fieldNames(catalog, language);
  const line = messages.trim().split("\n")[0].replace(/^drillcalc calc: /, "");
  const profile = profileRefusal(line, s);
  if (profile) return profile;
  const lead = /^--([a-z-]+): /.exec(line);
  const field = lead && catalog.options.has(lead[1]) ? fieldIdOf(catalog, lead[1]) : null;
  const name = lead ? (names.get(lead[1]) ?? lead[1]) : null;
  let text = name ? name + ": " + line.slice(lead[0].length) : line;
  const value = lead && Object.hasOwn(s.inputs, lead[1]) ? s.inputs[lead[1]] : "";
  if (value) text = text.replaceAll("'" + value + "'", "'" + shownNumbers(language, "values", value) + "'");
  // "missing inputs: --diameter (Dc), ...": each by its field's name.
  text = text.replace(/--([a-z-]+) \((\w+)\)/g, (whole, option) => (names.has(option) ? names.get(option) : whole));
  return { text: capitalized(text), field };
}

// A profile's refusal ("'/profiles/drill.toml':2:1: 'foo': is not a key
// ..."), in the page's words at the profile's choice: the profile by its
// name, its line and column.
function profileRefusal(line, s) {
  for (const [kind, { path }] of Object.entries(PROFILE_KINDS)) {
    const quoted = "'" + path + "'";
    if (!line.startsWith(quoted)) continue;
    const place = /^:(\d+)(?::(\d+))?: /.exec(line.slice(quoted.length));
    const rest = place ? line.slice(quoted.length + place[0].length) : line.slice(quoted.length).replace(/^: /, "");
    const where = place ? t("profilePlace", s[kind], place[1], place[2]) : s[kind] + ": ";
    return { text: capitalized(where + rest), field: "in-" + kind };
  }
  return null;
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
      ? t("theBestPoint")
      : t("rowCount", count, shownCount(language, count)) + (s.best !== "" ? t("ofBestPoints") : "");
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
    const { text, field } = refusal(result.messages, s);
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
    shown = { state: s, result, rows: result.rows, chart: null };
    announce(t("help"));
    return "done";
  }
  const grid = isGrid(s);
  byId("point").hidden = grid;
  if (!grid) {
    if (rows.count > 0) {
      const row = rows.recordBySymbol(0);
      showPoint(byId("point"), catalog, row, s.units, language);
      if (!failed) announce(pointSummary(catalog, row, s.units, decisiveSymbols(s), language));
    } else {
      byId("point").replaceChildren();
    }
  }
  // A study's rows and chart; a chart asked for a single point is drawn
  // under its figures.
  byId("study").hidden = !grid && !chart;
  const unitOf = (symbol) => catalog.unitOf(symbol, s.units);
  if (grid || chart) studyView.show(rows, chart, unitOf, leadingColumns(s), language);
  else studyView.showChart(null);
  const summary = describeStatus(s, result.status, rows.count);
  byId("study-summary").textContent = summary;
  if (grid && !failed) announce(summary);
  byId("save-chart").disabled = !chart;
  byId("save-csv").disabled = byId("save-json").disabled = rows.count === 0 && failed;
  shown = { state: s, result, rows: result.rows, chart };
  return failed ? "error" : "done";
}

// Learns which inputs the state's drill gives, and their values, from the
// module's reading of its profile (drillcalc_profile_json): each as the
// drill's file writes it, a bare number written in the state's units.
// (The page does not read the file itself.)  What it learns is kept only
// while the state still has that drill in those units.
function learnDrill(s) {
  const profile = s.drill !== "" ? store.get("drill", s.drill) : null;
  if (!profile || knowsDrill(s)) return;
  runner
    .readProfile("drill", profile.text, language)
    .then((said) => {
      if (said.refusal !== undefined) return; // the study's own run says why
      const given = catalog.inputs.filter((i) => Object.hasOwn(said.inputs, i.symbol));
      const texts = given.map((i) => [i.symbol, said.inputs[i.symbol]]);
      const written =
        s.units === "own" ? Promise.resolve(texts.map(([, text]) => text)) : runner.convert(texts, "own", s.units);
      return written.then((shown) => {
        if (!state || state.drill !== s.drill || state.units !== s.units) return;
        // A text with its unit ("0.75in") is not carried: it says its unit.
        const values = new Map(given.map((input, i) => [input.option, shown[i] ?? texts[i][1]]));
        drillGave = { name: s.drill, text: profile.text, units: s.units, values };
        showDrill(state);
      });
    })
    .catch(() => {}); // the worker ended meanwhile: the next calculation asks again
}

function knowsDrill(s) {
  const profile = store.get("drill", s.drill);
  return (
    drillGave !== null && profile !== null && drillGave.name === s.drill && drillGave.text === profile.text &&
    drillGave.units === s.units
  );
}

function showDrill(s) {
  form.showDrill(s, s.drill, s.drill === "" ? null : knowsDrill(s) ? drillGave.values : new Map());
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

// Computes the state `s` and shows it; `quietly`, without the progress
// bar, what is shown staying until the outcome takes its place (the same
// study again, its texts in another language).
function compute(s, quietly = false) {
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
  const missing = missingProfile(s);
  if (missing) {
    stopProgress();
    showHelp(null);
    sensitivityView.hide();
    showMessage(missing.text);
    form.markError(missing.field, missing.text);
    announce(missing.text);
    computing = Promise.resolve();
    finished(serial, s, "error");
    return;
  }
  const progress = quietly ? () => {} : showProgress;
  if (!quietly) startProgress();
  computing = runStudy(s, commandArguments(catalog, s, CHART_FILE, "csv"), progress)
    .then(newest)
    .then((result) => {
      if (!runFailed(result) || !chartUnasked(s)) return result;
      return runStudy(s, commandArguments(catalog, s, null, "csv"), progress).then((rows) => {
        if (runFailed(rows)) return rows;
        const why = refusal(result.messages, s).text;
        rows.messages = t("noChart") + why + "\n" + rows.messages;
        return rows;
      });
    })
    .then((result) => {
      if (!showsSensitivity(s) || result.help != null) return [result, null];
      // The point's sensitivity after its figures: the worker runs one
      // calculation at a time, and a newer request stops either.
      return runStudy(s, sensitivityArguments(catalog, s, TORNADO_FILE, "csv")).then((sensitivity) => [
        result,
        sensitivity,
      ]);
    })
    .then(newest)
    .then(([result, sensitivity]) => {
      stopProgress();
      const outcome = show(s, result);
      if (sensitivity) {
        showSensitivity(sensitivity);
        shown.sensitivity = sensitivity;
      } else {
        sensitivityView.hide();
      }
      finished(serial, s, outcome);
      learnDrill(s);
    })
    .catch((error) => {
      if (error.cancelled) return; // a newer study took its place
      stopProgress();
      showHelp(null);
      sensitivityView.hide();
      const text = t("notRun") + error.message;
      showMessage(text);
      announce(text);
      finished(serial, s, "error");
    });
}

// A profile the state chooses that the browser does not keep (an address
// from another browser, a profile deleted): {text, field}, or null.
function missingProfile(s) {
  for (const kind of Object.keys(PROFILE_KINDS)) {
    if (s[kind] !== "" && store.get(kind, s[kind]) === null) {
      return { text: t(kind === "machine" ? "noSuchMachine" : "noSuchDrill", s[kind]), field: "in-" + kind };
    }
  }
  return null;
}

// The point's sensitivity run's outcome in its view.
function showSensitivity(sensitivity) {
  const failed = runFailed(sensitivity);
  sensitivity.chart = fileNamed(sensitivity, TORNADO_FILE);
  const result = failed ? { ...sensitivity, messages: refusal(sensitivity.messages).text } : sensitivity;
  sensitivityView.show(result, failed, language);
}

// Draws the form and the command line from the state.
function render() {
  form.render(state);
  profilesView.render(state, store);
  showDrill(state);
  // The spindle's chart is a choice where there is a machine to draw.
  byId("in-power-curve").disabled = state.machine === "" && !state.powerCurve;
  byId("command-line").textContent = commandLine(catalog, state);
}

// The address of the state `s`.
function writeAddress(s) {
  const query = queryOf(catalog, s, languagePair(language, navigator.languages));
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

// Whether what is shown holds texts of the module's (the command's
// messages, its help, a chart), which only a new run gives in another
// language.
function showsModuleTexts(on) {
  return on.result.messages.trim() !== "" || on.result.help != null || on.chart !== null || Boolean(on.sensitivity);
}

// The page in the language `next`: every text of its own written anew,
// the form made again in the catalog's words of that language, the state
// kept whole.  The figures shown are drawn again as they are; the study is
// run again, quietly, only where the module's own texts are shown.
function setLanguage(next) {
  if (next === language) return;
  language = next;
  writeTexts();
  if (!catalogs) return; // the form is not made yet: it will be in this language
  catalog = catalogs[language];
  form.setLanguage(catalog, language);
  profilesView.setLanguage(language);
  render();
  if (shown && shown.state === state) {
    const { sensitivity } = shown;
    show(state, shown.result);
    if (sensitivity) {
      showSensitivity(sensitivity);
      shown.sensitivity = sensitivity;
    }
  }
  if (!shown || shown.state !== state) compute(state); // the study under way, asked for again
  else if (showsModuleTexts(shown)) compute(state, true);
  else writeAddress(state);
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
      showMessage(t("notSwitched") + error.message);
    }
  );
}

byId("copy-command").addEventListener("click", () => {
  const text = byId("command-line").textContent;
  const status = byId("copy-status");
  const copied = () => (status.textContent = t("copied"));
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
  status.textContent = t("selected");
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
    .then(() => runStudy(shown.state, commandArguments(catalog, shown.state, null, "json")))
    .then((result) => saveBytes(result.rows, "drillcalc-rows.json", "application/json"))
    .catch((error) => {
      if (!error.cancelled) showMessage(t("noJson") + error.message);
    })
    .finally(() => (button.disabled = false));
});

// The machine's and the drill's import, export and delete.
const profileActions = {
  imported: (kind, file) => importProfile(kind, file),
  exported(kind, name) {
    const profile = store.get(kind, name);
    if (profile) saveBytes(new TextEncoder().encode(profile.text), exportFileName(name), "application/toml");
  },
  deleted(kind, name) {
    if (store.get(kind, name) === null) return;
    store.remove(kind, name);
    profilesView.tell(kind, "");
    if (state[kind] === name) edit((s) => (s[kind] = ""));
    else render();
  },
};

// A profile's text as the file holds it: decoded as UTF-8 with its byte
// order mark kept, so that an export gives back the file's bytes.
function fileText(file) {
  return file.arrayBuffer().then((buffer) => new TextDecoder("utf-8", { ignoreBOM: true }).decode(buffer));
}

// A refusal of the module's reading of a profile ("3:9: spindle.power:
// ..."), in the page's words at the profile's choice: the profile by its
// name, its line and column.
function profileTextRefusal(kind, name, refusal) {
  const place = /^(\d+):(\d+): /.exec(refusal);
  const where = place ? t("profilePlace", name, place[1], place[2]) : name + ": ";
  return { text: capitalized(where + refusal.slice(place ? place[0].length : 0)), field: "in-" + kind };
}

// Reads the file, has the module read it as a profile of `kind`, and keeps
// it and chooses it when the module takes it; a refusal is said at the
// profile's choice, and nothing is kept.
function importProfile(kind, file) {
  profilesView.tell(kind, "");
  fileText(file)
    .then((text) =>
      runner.readProfile(kind, text, language).then((said) => {
        const name = shownName(said.name, file.name);
        if (said.refusal !== undefined) {
          const refused = profileTextRefusal(kind, name, said.refusal);
          form.markError(refused.field, refused.text);
          profilesView.tell(kind, "");
          return;
        }
        const replaced = store.put(kind, name, text);
        profilesView.tell(kind, t(replaced ? "profileReplaced" : "profileImported", name));
        edit((s) => (s[kind] = name));
      })
    )
    .catch((error) => {
      const text = t("profileNotRead", error.message);
      form.markError("in-" + kind, text);
    });
}

// The process sheet of the state: the study run again with --sheet, which
// gives back its page; `use(bytes)` prints or saves it.  The button is
// busy meanwhile; a refusal (a study with no one point to put on a sheet)
// is the command's, in the page's words.
function withSheet(button, use) {
  if (!state) return;
  const s = state;
  button.disabled = true;
  computed()
    .then(() => runStudy(s, sheetArguments(catalog, s, SHEET_FILE, "csv", CHART_FILE)))
    .then((result) => {
      const sheet = fileNamed(result, SHEET_FILE);
      if (!sheet) throw new Error(refusal(result.messages, s).text);
      use(sheet);
    })
    .catch((error) => {
      if (!error.cancelled) showMessage(t("noSheet") + error.message);
    })
    .finally(() => (button.disabled = false));
}

byId("print-sheet").addEventListener("click", (event) =>
  withSheet(event.currentTarget, (sheet) => printSheet(new TextDecoder().decode(sheet)))
);
byId("save-sheet").addEventListener("click", (event) =>
  withSheet(event.currentTarget, (sheet) => saveBytes(sheet, "drillcalc-sheet.html", "text/html"))
);

// Prints the sheet's HTML from a frame of the page's own.  The page's
// policy lets no other document's style in (a frame of this page, or a
// window it opens, has the page's policy), so the sheet's style is taken
// out of its text before the browser's parser reads the rest (which runs
// nothing; a style element it met would be reported as refused), the body
// put into the frame, and the style given as a style sheet made by
// script, which the policy allows.
function printSheet(html) {
  const styles = [];
  const markup = html.replace(/<style>([\s\S]*?)<\/style>/g, (whole, css) => {
    styles.push(css);
    return "";
  });
  const parsed = new DOMParser().parseFromString(markup, "text/html");
  byId("sheet-frame")?.remove();
  const frame = document.createElement("iframe");
  frame.id = "sheet-frame";
  frame.className = "sheet-frame";
  frame.title = t("sheetTitle");
  document.body.append(frame);
  const view = frame.contentWindow;
  const sheetDocument = view.document;
  sheetDocument.documentElement.lang = parsed.documentElement.lang;
  sheetDocument.title = parsed.title;
  const style = new view.CSSStyleSheet();
  style.replaceSync(styles.join("\n"));
  sheetDocument.adoptedStyleSheets = [style];
  sheetDocument.body.replaceChildren(...[...parsed.body.childNodes].map((n) => sheetDocument.importNode(n, true)));
  view.focus();
  view.print();
}

// The form and the state wait for the catalog: the module says what the
// command's inputs and options are.
runner.info.then(
  (texts) => {
    catalogs = Object.fromEntries(Object.entries(texts).map(([tag, text]) => [tag, new Catalog(text)]));
    catalog = catalogs[language];
    profilesView = new ProfilesView(byId("profile-lines"), byId("storage-note"), language, profileActions);
    form = new Form(byId("form"), catalog, language, (change, target) => {
      if (target.name === "units") switchUnits(target.value);
      else edit(change);
    });
    showStatus("");
    setState(stateFromQuery(catalog, location.search));
  },
  (error) => {
    setOutputState("error");
    showStatus("");
    showMessage(t("notStarted") + error.message);
  }
);
