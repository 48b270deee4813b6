// The form: a field for each input (its symbol, meaning and unit in a real
// label), the units, the limits and the best point, the chart.  It reads
// into the state of address.js and is filled from it.
"use strict";

// ---- decimal texts, for carrying typed values across the units ----------

// A decimal of more significant digits than this is left as typed: no
// number of the calculation needs a tenth of them, and exact arithmetic on
// a text of a million digits would hold up the page for a second.
const MOST_DIGITS = 100;

// A plain decimal "-12.5e3" as sign × digits × 10^exponent, or null (also
// for one of more than MOST_DIGITS significant digits).
function parseDecimal(text) {
  const m = /^([-+]?)(\d*)(?:\.(\d*))?(?:[eE]([-+]?\d+))?$/.exec(text);
  if (!m || (m[2] === "" && (m[3] === undefined || m[3] === ""))) return null;
  const fraction = m[3] || "";
  const significant = ((m[2] || "") + fraction).replace(/^0+/, "");
  if (significant.length > MOST_DIGITS) return null;
  return {
    negative: m[1] === "-",
    digits: BigInt(significant || "0"),
    exponent: Number(m[4] || 0) - fraction.length,
  };
}

function decimalText(negative, digits, exponent) {
  let d = digits.toString();
  while (d.length > 1 && d.endsWith("0")) {
    d = d.slice(0, -1);
    exponent += 1;
  }
  let text;
  if (digits === 0n) text = "0";
  else if (exponent >= 0) text = d + "0".repeat(exponent);
  else if (-exponent < d.length) text = d.slice(0, d.length + exponent) + "." + d.slice(d.length + exponent);
  else text = "0." + "0".repeat(-exponent - d.length) + d;
  return (negative && digits !== 0n ? "-" : "") + text;
}

// The calculation's numbers are single-precision: from the least above
// zero to the largest.  A decimal of a magnitude outside them is none of
// them; it is left as typed for the command to judge, and no work grows
// with the size of its exponent (1e300000000 would otherwise be written out
// digit by digit).
const LEAST_MAGNITUDE = 1.401298464324817e-45;
const GREATEST_MAGNITUDE = 3.4028234663852886e38;

function withinRange(digits, exponent) {
  if (digits === 0n) return true;
  const text = digits.toString();
  // The power of ten just above it first: the exponent may be any size.
  const order = text.length + exponent;
  if (order < -50 || order > 50) return false;
  const magnitude = Number(text + "e" + exponent);
  return magnitude >= LEAST_MAGNITUDE && magnitude <= GREATEST_MAGNITUDE;
}

// value × factor exactly, or value ÷ factor to 9 significant digits (as
// many as a single-precision value holds); null for what is no plain
// decimal, or lies (or would lie) outside the calculation's range.
function scaleDecimal(text, factor, divide) {
  const v = parseDecimal(text.trim());
  const f = parseDecimal(String(factor));
  if (!v || !f || f.digits === 0n || !withinRange(v.digits, v.exponent)) return null;
  if (!divide) {
    const exponent = v.exponent + f.exponent;
    const digits = v.digits * f.digits;
    return withinRange(digits, exponent) ? decimalText(v.negative, digits, exponent) : null;
  }
  if (v.digits === 0n) return "0";
  // Enough digits of the quotient, then rounded half up to nine.
  const shift = 30;
  let q = (v.digits * 10n ** BigInt(shift)) / f.digits;
  let exponent = v.exponent - f.exponent - shift;
  const excess = q.toString().length - 9;
  if (excess > 0) {
    const p = 10n ** BigInt(excess);
    q = (q + p / 2n) / p;
    exponent += excess;
  }
  return withinRange(q, exponent) ? decimalText(v.negative, q, exponent) : null;
}

// Every number of a value text (a list, a range, a limit's value) carried
// into the other units; null when some part is not a plain decimal.
function convertValues(text, factor, divide) {
  if (factor === 1 || text.trim() === "") return text;
  const parts = text.split(/([,:])/);
  const out = [];
  for (const part of parts) {
    if (part === "," || part === ":") {
      out.push(part);
      continue;
    }
    const scaled = scaleDecimal(part, factor, divide);
    if (scaled === null) return null;
    out.push(scaled);
  }
  return out.join("");
}

// ---- the form -------------------------------------------------------------

// The form's text fields besides the inputs: the state's field → the id of
// its box.
const TEXT_FIELDS = {
  limits: "in-limits",
  best: "in-best",
  per: "in-per",
  samples: "in-samples",
  seed: "in-seed",
  plot: "in-plot",
  x: "in-x",
  yRanges: "in-y-range",
};

class Form {
  constructor(root, onChange) {
    this.root = root;
    this.onChange = onChange;
    this.columns = {}; // by symbol, once the module is there
    this.units = "own";
    this.other = new Map(); // field id → its text in the other units, kept while it is not edited
    this.extra = [];
    this.buildInputs();
    root.addEventListener("input", (event) => this.changed(event));
    root.addEventListener("change", (event) => {
      if (event.target.name === "units") this.switchUnits(event.target.value);
    });
    root.addEventListener("submit", (event) => event.preventDefault());
  }

  buildInputs() {
    const rows = this.root.querySelector("#input-rows");
    for (const input of INPUTS) {
      const field = document.createElement("div");
      field.className = "field";
      const label = document.createElement("label");
      label.htmlFor = "in-" + input.option;
      const unit = document.createElement("span");
      unit.className = "unit";
      unit.id = "unit-" + input.option;
      label.append(
        Object.assign(document.createElement("span"), { className: "symbol", textContent: input.symbol }),
        " " + input.meaning + " ",
        unit
      );
      const box = document.createElement("input");
      box.type = "text";
      box.id = "in-" + input.option;
      box.name = input.option;
      box.spellcheck = false;
      box.autocomplete = "off";
      box.setAttribute("aria-describedby", "values-hint");
      if (input.option === "chip-temp") box.placeholder = "100";
      field.append(label, this.valueLine(input, box));
      rows.append(field);
    }
  }

  // The input's box, then its tolerance: "±", a box for the value or the
  // percentage, and the distribution of its samples.
  valueLine(input, box) {
    const line = document.createElement("div");
    line.className = "value-line";
    const sign = document.createElement("label");
    sign.className = "tolerance-sign";
    sign.htmlFor = "tol-" + input.option;
    sign.textContent = "±";
    sign.title = "how far " + input.symbol + " may stray on the shop floor: a value in its units, or a percentage";
    const tolerance = document.createElement("input");
    tolerance.type = "text";
    tolerance.id = "tol-" + input.option;
    tolerance.name = "tolerance-" + input.option;
    tolerance.className = "tolerance";
    tolerance.spellcheck = false;
    tolerance.autocomplete = "off";
    tolerance.placeholder = "tol.";
    tolerance.setAttribute("aria-label", input.symbol + " tolerance, ± a value in its units or a percentage");
    tolerance.setAttribute("aria-describedby", "tolerance-hint");
    const distribution = document.createElement("select");
    distribution.id = "dist-" + input.option;
    distribution.name = "distribution-" + input.option;
    distribution.setAttribute("aria-label", "how the samples of " + input.symbol + " spread over its tolerance");
    for (const d of DISTRIBUTIONS) distribution.append(new Option(d, d));
    line.append(box, sign, tolerance, distribution);
    return line;
  }

  // The units of the module's columns, once it has said them.
  setColumns(columns) {
    this.columns = columns;
    this.showUnits();
  }

  showUnits() {
    for (const input of INPUTS) {
      const unit = unitOf(this.columns, input.symbol, this.units);
      this.root.querySelector("#unit-" + input.option).textContent = unit ? "(" + unit + ")" : "";
    }
  }

  // A distribution is a choice only for an input given a tolerance.
  showDistributions() {
    for (const input of INPUTS) {
      this.field("dist-" + input.option).disabled = this.field("tol-" + input.option).value === "";
    }
  }

  field(id) {
    return this.root.querySelector("#" + id);
  }

  changed(event) {
    if (event.target.name === "units") return;
    this.showDistributions();
    this.other.delete(event.target.id);
    this.onChange();
  }

  // Carries the typed values into the other units, so that the same point
  // stays shown: a pressure of 50 kG/cm² becomes 49.03325 bar, a feed of
  // 0.01 cm/rev 0.1 mm/rev, a limit's value likewise; back again the text
  // as it was, unless it was changed meanwhile.  A value that cannot be
  // carried is left as typed.  Every field's new text is found before any
  // is changed: a switch that fails changes nothing, and the units chosen
  // stay those the fields are in.
  switchUnits(units) {
    if (units === this.units) return;
    let changes;
    try {
      changes = this.carriedInto(units);
    } catch (e) {
      this.checkUnits();
      throw e;
    }
    for (const [box, text] of changes) {
      this.other.set(box.id, box.value);
      box.value = text;
    }
    this.units = units;
    this.showUnits();
    this.onChange();
  }

  // [box, its text in `units`] for each field that carries values.
  carriedInto(units) {
    const toSi = units === "si";
    const factorOf = (symbol) => (this.columns[symbol] ? this.columns[symbol].siFactor : 1);
    // The field's text in the new units: as it was there, if it is unchanged
    // since, else `convert`ed (null: kept as it is).
    const carried = (box, convert) => {
      const kept = this.other.get(box.id);
      const converted = kept !== undefined ? kept : convert(box.value);
      return [box, converted === null ? box.value : converted];
    };
    const changes = INPUTS.map((input) =>
      carried(this.field("in-" + input.option), (text) => convertValues(text, factorOf(input.symbol), !toSi))
    );
    const convertLimit = (limit) => {
      const m = /^(\s*)(\w+)(\s*[<>]=\s*)(.*?)(\s*)$/.exec(limit);
      if (!m || !this.columns[m[2]]) return limit;
      const value = convertValues(m[4], factorOf(m[2]), !toSi);
      return value === null ? limit : m[1] + m[2] + m[3] + value + m[5];
    };
    changes.push(carried(this.field("in-limits"), (text) => text.split(";").map(convertLimit).join(";")));
    // A tolerance in the input's units is carried with it; a percentage
    // stays what it is.
    for (const input of INPUTS) {
      const convert = (text) => (/%\s*$/.test(text) ? text : convertValues(text, factorOf(input.symbol), !toSi));
      changes.push(carried(this.field("tol-" + input.option), convert));
    }
    // A value range of a named result is carried in that result's units;
    // one of every panel only when the chart draws one result, whose units
    // it then is in.
    const drawn = this.field("in-plot").value.trim();
    const convertRange = (range) => {
      const m = /^(\s*)(?:(\w+)(\s*=\s*))?(.*?)(\s*)$/.exec(range);
      const symbol = m[2] ?? drawn;
      if (!this.columns[symbol]) return range;
      const value = convertValues(m[4], factorOf(symbol), !toSi);
      return value === null ? range : m[1] + (m[2] ? m[2] + m[3] : "") + value + m[5];
    };
    changes.push(carried(this.field("in-y-range"), (text) => text.split(";").map(convertRange).join(";")));
    return changes;
  }

  // The units' buttons as the fields' units are.
  checkUnits() {
    for (const radio of this.root.querySelectorAll('input[name="units"]')) radio.checked = radio.value === this.units;
  }

  // The state the fields hold.
  read() {
    const state = emptyState();
    for (const input of INPUTS) {
      state.inputs[input.option] = this.field("in-" + input.option).value;
      state.tolerances[input.option] = this.field("tol-" + input.option).value;
      state.distributions[input.option] = this.field("dist-" + input.option).value;
    }
    state.units = this.units;
    for (const [key, id] of Object.entries(TEXT_FIELDS)) state[key] = this.field(id).value;
    for (const [key, name] of Object.entries(FLAG_FIELDS)) state[name] = this.field("in-" + key).checked;
    state.extra = this.extra;
    return state;
  }

  // Fills the fields from `state`.
  write(state) {
    for (const input of INPUTS) {
      this.field("in-" + input.option).value = state.inputs[input.option];
      this.field("tol-" + input.option).value = state.tolerances[input.option];
      this.field("dist-" + input.option).value = state.distributions[input.option];
    }
    this.units = state.units;
    this.checkUnits();
    for (const [key, id] of Object.entries(TEXT_FIELDS)) this.field(id).value = state[key];
    for (const [key, name] of Object.entries(FLAG_FIELDS)) this.field("in-" + key).checked = state[name];
    this.extra = state.extra;
    this.other.clear();
    const extra = this.field("extra-options");
    extra.hidden = state.extra.length === 0;
    extra.textContent =
      "Also from the address, passed to the command as they are: " +
      state.extra.map(([k, v]) => (v === null ? "--" + k : "--" + k + " " + v)).join(" ");
    this.showUnits();
    this.showDistributions();
  }
}
