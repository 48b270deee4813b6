// The form, made from the catalog: a field for each input (its symbol,
// meaning and unit in a real label), the units, the limits and the best
// point, the spread, the chart and the rows' columns, each field of an
// option of the command with the command's own words for it.  The form
// holds nothing of its own: it is drawn from the page's state (render) and
// tells each edit to `onEdit(change)`, a function that changes the state.

import { DISTRIBUTIONS, FLAG_FIELDS } from "./address.js";

// The form's sections and the options of each: the state's field, the
// command's option, the field's name for a person, an example.  Each
// field's description and the form of its value are the catalog's.
const SECTIONS = [
  {
    id: "limits",
    legend: "Limits and the best point",
    fields: [
      { key: "limits", option: "limit", name: "Limits", several: true, example: "Temp<=900; Mscaled<=600" },
      { key: "best", option: "best", name: "Best point", example: "max:S" },
      { key: "per", option: "per", name: "Best for each value of", example: "Np" },
    ],
    flags: ["refine", "allow-warnings"],
  },
  {
    id: "spread",
    legend: "Spread over the tolerances",
    pair: true,
    fields: [
      { key: "samples", option: "samples", name: "Samples", example: "none" },
      { key: "seed", option: "seed", name: "Seed", example: "the command's" },
    ],
    flags: [],
  },
  {
    id: "chart-settings",
    legend: "Chart",
    fields: [
      { key: "plot", option: "y", name: "Results drawn", example: "Temp" },
      { key: "x", option: "x", name: "Across", example: "the input with the most values" },
      { key: "yRanges", option: "y-range", name: "Value range", several: true, example: "the drawn values'" },
    ],
    flags: ["map", "log-y", "sensitivity"],
  },
  {
    id: "rows-settings",
    legend: "Rows",
    fields: [{ key: "columns", option: "columns", name: "Columns", example: "every column" }],
    flags: [],
  },
];

// What a person calls the option's field, for messages that name it.
export function fieldNames(catalog) {
  const names = new Map(catalog.inputs.map((i) => [i.option, i.meaning + " (" + i.symbol + ")"]));
  for (const section of SECTIONS) for (const f of section.fields) names.set(f.option, f.name.toLowerCase());
  names.set("tolerance", "tolerance (±)");
  names.set("units", "units");
  return names;
}

// The id of the field of the command's option, if the form has one.
export function fieldIdOf(catalog, option) {
  if (catalog.inputByOption.has(option)) return "in-" + option;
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
  // `root` the <form>, `catalog` the command's, `onEdit(change)` called
  // with a function that makes the edit on a state.
  constructor(root, catalog, onEdit) {
    this.root = root;
    this.catalog = catalog;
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

  build() {
    const rows = this.root.querySelector("#input-rows");
    for (const input of this.catalog.inputs) rows.append(this.inputField(input));
    const actions = this.root.querySelector(".actions");
    for (const section of SECTIONS) actions.before(this.section(section));
    this.root.querySelector("#form-loading").remove();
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
    if (input.default !== null) box.placeholder = String(input.default);
    return element("div", { className: "field" }, label, this.valueLine(input, box), this.errorNote(box.id));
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
      title: "how far " + input.symbol + " may stray on the shop floor: a value in its units, or a percentage",
    });
    const tolerance = this.textBox("tol-" + input.option, "tolerance-" + input.option);
    tolerance.className = "tolerance";
    tolerance.placeholder = "tol.";
    tolerance.dataset.edit = "tolerance";
    tolerance.setAttribute("aria-label", input.symbol + " tolerance, ± a value in its units or a percentage");
    tolerance.setAttribute("aria-describedby", "tolerance-hint");
    const distribution = element("select", { id: "dist-" + input.option, name: "distribution-" + input.option });
    distribution.dataset.edit = "distribution";
    distribution.setAttribute("aria-label", "how the samples of " + input.symbol + " spread over its tolerance");
    for (const d of DISTRIBUTIONS) distribution.append(new Option(d, d));
    for (const e of [box, tolerance, distribution]) e.dataset.option = input.option;
    return element("div", { className: "value-line" }, box, sign, tolerance, distribution);
  }

  // A section of option fields and flags, each described in the catalog's
  // words.
  section(section) {
    const set = element("fieldset", { id: section.id }, element("legend", { textContent: section.legend }));
    const fields = section.fields.map((f) => {
      const option = this.catalog.options.get(f.option);
      const id = fieldIdOf(this.catalog, f.option);
      const form = option.valueName + (f.several ? ", separated by ;" : "");
      const label = element("label", { htmlFor: id }, f.name + " ", element("span", { className: "unit", textContent: form }));
      const box = this.textBox(id, f.option);
      box.placeholder = f.example;
      box.dataset.edit = f.key;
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

  // An edit of a field as a change of the state.
  edited(target) {
    const what = target.dataset.edit;
    const option = target.dataset.option;
    let change = null;
    if (target.name === "units") change = (s) => (s.units = target.value);
    else if (what === "input") change = (s) => (s.inputs[option] = target.value);
    else if (what === "tolerance") change = (s) => (s.tolerances[option] = target.value);
    else if (what === "distribution") change = (s) => (s.distributions[option] = target.value);
    else if (target.type === "checkbox" && what) change = (s) => (s[what] = target.checked);
    else if (what) change = (s) => (s[what] = target.value);
    if (change) this.onEdit(change, target);
  }

  // Draws the fields from `state`; a box keeps its caret where its text is
  // the state's already.
  render(state) {
    const setValue = (box, value) => {
      if (box.value !== value) box.value = value;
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
      "Also from the address, passed to the command as they are: " +
      state.extra.map(([k, v]) => (v === null ? "--" + k : "--" + k + " " + v)).join(" ");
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
