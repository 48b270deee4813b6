// The form, made from the catalog: a field for each input (its symbol,
// meaning and unit in a real label), the units, the limits and the best
// point, the spread, the chart and the rows' columns, each field of an
// option of the command with the command's own words for it, the page's
// own in the page's language (texts.js).  The form holds nothing of its
// own: it is drawn from the page's state (render) and tells each edit to
// `onEdit(change)`, a function that changes the state.  The numbers of a
// field are shown and read in the language's way (language.js): the state
// keeps the command's.

import { DISTRIBUTIONS, FLAG_FIELDS } from "./address.js";
import { shownNumbers, typedNumbers } from "./language.js";
import { say } from "./texts.js";

// The form's sections and the options of each: the state's field, the
// command's option, the keys of the field's name for a person and of an
// example (texts.js), and the kind of numbers it holds (language.js).
// Each field's description and the form of its value are the catalog's.
const SECTIONS = [
  {
    id: "limits",
    legend: "limitsSection",
    fields: [
      { key: "limits", option: "limit", name: "limits", several: true, example: "limitsExample", numbers: "limits" },
      { key: "best", option: "best", name: "best", example: "bestExample" },
      { key: "per", option: "per", name: "per", example: "perExample" },
    ],
    flags: ["refine", "allow-warnings"],
  },
  {
    id: "spread",
    legend: "spreadSection",
    pair: true,
    fields: [
      { key: "samples", option: "samples", name: "samples", example: "samplesExample" },
      { key: "seed", option: "seed", name: "seed", example: "seedExample" },
    ],
    flags: [],
  },
  {
    id: "chart-settings",
    legend: "chartSection",
    fields: [
      { key: "plot", option: "y", name: "plot", example: "plotExample" },
      { key: "x", option: "x", name: "across", example: "acrossExample" },
      { key: "yRanges", option: "y-range", name: "yRange", several: true, example: "yRangeExample", numbers: "ranges" },
    ],
    flags: ["map", "log-y", "sensitivity", "power-curve"],
  },
  {
    id: "hole",
    legend: "holeSection",
    pair: true,
    fields: [
      { key: "depth", option: "depth", name: "depth", example: "depthExample", numbers: "values" },
      { key: "holes", option: "holes", name: "holes", example: "holesExample" },
    ],
    flags: [],
  },
  {
    id: "sheet-settings",
    legend: "sheetSection",
    fields: [{ key: "label", option: "label", name: "label", example: "labelExample" }],
    flags: [],
  },
  {
    id: "rows-settings",
    legend: "rowsSection",
    fields: [{ key: "columns", option: "columns", name: "columns", example: "columnsExample" }],
    flags: [],
  },
];

// What a person calls the option's field in `language`, for messages that
// name it.
export function fieldNames(catalog, language = "en") {
  const names = new Map(catalog.inputs.map((i) => [i.option, i.meaning + " (" + i.symbol + ")"]));
  for (const section of SECTIONS) {
    for (const f of section.fields) names.set(f.option, say(language, f.name).toLowerCase());
  }
  names.set("tolerance", say(language, "toleranceName"));
  names.set("units", say(language, "unitsName"));
  names.set("machine", say(language, "machineProfile"));
  names.set("drill", say(language, "drillProfile"));
  return names;
}

// The id of the field of the command's option, if the form has one.
export function fieldIdOf(catalog, option) {
  if (catalog.inputByOption.has(option)) return "in-" + option;
  if (option === "machine" || option === "drill") return "in-" + option; // the profiles' choices
  for (const section of SECTIONS) {
    const field = section.fields.find((f) => f.option === option);
    if (field) return "in-" + field.option.replace(/^y$/, "plot").replace(/^limit$/, "limits");
  }
  return null;
}

function element(tag, props = {}, ...children) {
  const e = Object.assign(document.createElement(tag), props);
  e.append(...children);
  return e;
}

export class Form {
  // `root` the <form>, `catalog` the command's in `language`,
  // `onEdit(change)` called with a function that makes the edit on a state.
  constructor(root, catalog, language, onEdit) {
    this.root = root;
    this.catalog = catalog;
    this.language = language;
    this.onEdit = onEdit;
    this.build();
    root.addEventListener("input", (event) => this.edited(event.target));
    root.addEventListener("change", (event) => {
      if (event.target.type === "checkbox" || event.target.tagName === "SELECT" || event.target.type === "radio") {
        this.edited(event.target);
      }
    });
    root.addEventListener("submit", (event) => event.preventDefault());
  }

  // The fields, made anew in the words of `catalog` and `language`; the
  // next render fills them from the state.
  setLanguage(catalog, language) {
    this.catalog = catalog;
    this.language = language;
    this.build();
  }

  say(key, ...values) {
    return say(this.language, key, ...values);
  }

  build() {
    const rows = this.root.querySelector("#input-rows");
    rows.replaceChildren(...this.catalog.inputs.map((input) => this.inputField(input)));
    for (const made of this.root.querySelectorAll("fieldset.options")) made.remove();
    const actions = this.root.querySelector(".actions");
    for (const section of SECTIONS) actions.before(this.section(section));
    this.root.querySelector("#form-loading")?.remove();
    this.root.querySelector("#form-fields").hidden = false;
  }

  inputField(input) {
    const unit = element("span", { className: "unit", id: "unit-" + input.option });
    const label = element(
      "label",
      { htmlFor: "in-" + input.option },
      element("span", { className: "symbol", textContent: input.symbol }),
      " " + input.meaning + " ",
      unit
    );
    const box = this.textBox("in-" + input.option, input.option);
    box.setAttribute("aria-describedby", "values-hint");
    box.dataset.edit = "input";
    box.dataset.numbers = "values";
    if (input.default !== null) box.placeholder = String(input.default);
    const drillNote = element("p", { className: "drill-note", id: "drill-" + input.option, hidden: true });
    return element("div", { className: "field" }, label, this.valueLine(input, box), drillNote, this.errorNote(box.id));
  }

  textBox(id, name) {
    return element("input", { type: "text", id, name, spellcheck: false, autocomplete: "off" });
  }

  errorNote(id) {
    return element("p", { className: "field-error", id: "error-" + id, hidden: true });
  }

  // The input's box, then its tolerance: "±", a box for the value or the
  // percentage, and the distribution of its samples.
  valueLine(input, box) {
    const sign = element("label", {
      className: "tolerance-sign",
      htmlFor: "tol-" + input.option,
      textContent: "±",
      title: this.say("toleranceTitle", input.symbol),
    });
    const tolerance = this.textBox("tol-" + input.option, "tolerance-" + input.option);
    tolerance.className = "tolerance";
    tolerance.placeholder = this.say("tolerancePlaceholder");
    tolerance.dataset.edit = "tolerance";
    tolerance.dataset.numbers = "values";
    tolerance.setAttribute("aria-label", this.say("toleranceLabel", input.symbol));
    tolerance.setAttribute("aria-describedby", "tolerance-hint");
    const distribution = element("select", { id: "dist-" + input.option, name: "distribution-" + input.option });
    distribution.dataset.edit = "distribution";
    distribution.setAttribute("aria-label", this.say("distributionLabel", input.symbol));
    for (const d of DISTRIBUTIONS) distribution.append(new Option(this.say(d), d));
    for (const e of [box, tolerance, distribution]) e.dataset.option = input.option;
    return element("div", { className: "value-line" }, box, sign, tolerance, distribution);
  }

  // A section of option fields and flags, each described in the catalog's
  // words.
  section(section) {
    const legend = element("legend", { textContent: this.say(section.legend) });
    const set = element("fieldset", { id: section.id, className: "options" }, legend);
    const fields = section.fields.map((f) => {
      const option = this.catalog.options.get(f.option);
      const id = fieldIdOf(this.catalog, f.option);
      const form = option.valueName + (f.several ? this.say("separatedBySemicolons") : "");
      const name = this.say(f.name);
      const label = element("label", { htmlFor: id }, name + " ", element("span", { className: "unit", textContent: form }));
      const box = this.textBox(id, f.option);
      box.placeholder = shownNumbers(this.language, f.numbers, this.say(f.example));
      box.dataset.edit = f.key;
      if (f.numbers) box.dataset.numbers = f.numbers;
      const help = element("p", { className: "hint", id: "hint-" + id, textContent: option.help });
      box.setAttribute("aria-describedby", help.id);
      return element("div", { className: "field" }, label, box, help, this.errorNote(id));
    });
    if (section.pair) set.append(element("div", { className: "field-pair" }, ...fields));
    else set.append(...fields);
    for (const flag of section.flags) {
      const box = element("input", { type: "checkbox", id: "in-" + flag, name: flag });
      box.dataset.edit = FLAG_FIELDS[flag];
      set.append(element("label", { className: "choice" }, box, " " + this.catalog.options.get(flag).help));
    }
    return set;
  }

  field(id) {
    return this.root.querySelector("#" + CSS.escape(id));
  }

  // The state's text of what a box holds: its numbers read in the
  // language's way.
  typed(box) {
    return typedNumbers(this.language, box.dataset.numbers, box.value);
  }

  // An edit of a field as a change of the state.
  edited(target) {
    const what = target.dataset.edit;
    const option = target.dataset.option;
    const text = target.type === "text" ? this.typed(target) : target.value;
    let change = null;
    if (target.name === "units") change = (s) => (s.units = target.value);
    else if (what === "input") change = (s) => (s.inputs[option] = text);
    else if (what === "tolerance") change = (s) => (s.tolerances[option] = text);
    else if (what === "distribution") change = (s) => (s.distributions[option] = target.value);
    else if (target.type === "checkbox" && what) change = (s) => (s[what] = target.checked);
    else if (what) change = (s) => (s[what] = text);
    if (change) this.onEdit(change, target);
  }

  // Draws the fields from `state`; a box keeps its text (and its caret)
  // where it reads as the state's already: "0.5" typed in Russian stays
  // as typed until the form is drawn anew in another way.
  render(state) {
    const setValue = (box, value) => {
      if (box.type === "text" && this.typed(box) === value) return;
      const shown = box.type === "text" ? shownNumbers(this.language, box.dataset.numbers, value) : value;
      if (box.value !== shown) box.value = shown;
    };
    for (const input of this.catalog.inputs) {
      setValue(this.field("in-" + input.option), state.inputs[input.option]);
      setValue(this.field("tol-" + input.option), state.tolerances[input.option]);
      const distribution = this.field("dist-" + input.option);
      setValue(distribution, state.distributions[input.option]);
      // A distribution is a choice only for an input given a tolerance.
      distribution.disabled = state.tolerances[input.option] === "";
      const unit = this.catalog.unitOf(input.symbol, state.units);
      this.field("unit-" + input.option).textContent = unit ? "(" + unit + ")" : "";
    }
    for (const radio of this.root.querySelectorAll('input[name="units"]')) radio.checked = radio.value === state.units;
    for (const box of this.root.querySelectorAll("fieldset:not(#drilling-data) input[type=text]")) {
      setValue(box, state[box.dataset.edit]);
    }
    for (const [flag, key] of Object.entries(FLAG_FIELDS)) this.field("in-" + flag).checked = state[key];
    const extra = this.field("extra-options");
    extra.hidden = state.extra.length === 0;
    extra.textContent =
      this.say("extraOptions") +
      state.extra.map(([k, v]) => (v === null ? "--" + k : "--" + k + " " + v)).join(" ");
  }

  // Says which inputs the drill `name` gives (`gives`: option → the value
  // the study took from it, "" where not known): an empty field shows the
  // drill's value as its placeholder, a field typed in says that its
  // value stands in place of the drill's, as the command line's does.
  // Without a drill (null), each field is as the catalog makes it.
  showDrill(state, name, gives) {
    for (const input of this.catalog.inputs) {
      const box = this.field("in-" + input.option);
      const note = this.field("drill-" + input.option);
      const given = gives && gives.has(input.option);
      const value = given ? gives.get(input.option) : "";
      const shown = value ? shownNumbers(this.language, "values", value) : "";
      box.placeholder = given && shown ? shown : input.default !== null ? String(input.default) : "";
      note.hidden = !given;
      if (!given) continue;
      note.textContent =
        state.inputs[input.option] === "" ? this.say("fromDrill", name) : this.say("overridesDrill", name, shown);
    }
  }

  // Marks the field `id` as the one a usage error comes from, with the
  // error's words under it; null clears every mark.
  markError(id, text) {
    for (const box of this.root.querySelectorAll("[aria-invalid]")) {
      box.removeAttribute("aria-invalid");
      const note = this.field("error-" + box.id);
      if (note) note.hidden = true;
      box.setAttribute("aria-describedby", box.getAttribute("aria-describedby").replace(/ ?error-\S+/, ""));
    }
    const box = id && this.field(id);
    if (!box) return;
    box.setAttribute("aria-invalid", "true");
    const note = this.field("error-" + id);
    note.textContent = text;
    note.hidden = false;
    box.setAttribute("aria-describedby", (box.getAttribute("aria-describedby") + " " + note.id).trim());
  }
}
