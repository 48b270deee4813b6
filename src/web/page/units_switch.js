// Switching the form between the unit systems: every number the form holds
// in a quantity's units (an input's values, a limit's value, a tolerance in
// its input's units, a chart's value range) is written anew in the other
// system, by the module's own rule (drillcalc_convert_value_text): the
// text is read and stored as the float it types, and that float written in
// the other system, so that own → SI → own keeps every stored value.  The
// page does no arithmetic of its own on the values.
//
// The switch is two steps, because the module answers from the worker:
// valuesToCarry names every [symbol, text] the state holds, the worker
// converts them, and carriedState writes the state anew from its answers.

import { limitsOf } from "./address.js";

// The numbers of a value text and what lies between them: a list
// "40,50,60" or a range "0.005:0.03:0.005" as its pieces and separators,
// each piece with the blanks around it kept apart.
function eachNumber(text, carry) {
  if (text.trim() === "") return text;
  const out = [];
  for (const part of text.split(/([,:])/)) {
    if (part === "," || part === ":") {
      out.push(part);
      continue;
    }
    const m = /^(\s*)(.*?)(\s*)$/s.exec(part);
    const carried = carry(m[2]);
    if (carried === null) return null; // a piece the module cannot carry: the text stays as typed
    out.push(m[1] + carried + m[3]);
  }
  return out.join("");
}

// The state with each value carried into `units` by `carry(symbol, text)`
// (the text in the other system, or null where it cannot be carried: the
// field's text is then kept as it is).
export function carriedState(catalog, state, units, carry) {
  const next = structuredClone(state);
  next.units = units;
  const values = (symbol, text) => eachNumber(text, (piece) => carry(symbol, piece)) ?? text;
  for (const input of catalog.inputs) {
    next.inputs[input.option] = values(input.symbol, state.inputs[input.option]);
    // A tolerance in the input's units is carried with it; a percentage
    // stays what it is.
    const tolerance = state.tolerances[input.option];
    if (!/%\s*$/.test(tolerance)) next.tolerances[input.option] = values(input.symbol, tolerance);
  }
  // A limit's value in its quantity's units: NAME<=VALUE, NAME>=VALUE.
  const limit = (text) => {
    const m = /^(\s*)(\w+)(\s*[<>]=\s*)(.*?)(\s*)$/s.exec(text);
    if (!m || !catalog.columns.has(m[2])) return text;
    return m[1] + m[2] + m[3] + values(m[2], m[4]) + m[5];
  };
  if (limitsOf(state).length > 0) next.limits = state.limits.split(";").map(limit).join(";");
  // A value range of a named result in that result's units; one of every
  // panel only when the chart draws one result, whose units it then is in.
  const drawn = state.plot.trim();
  const range = (text) => {
    const m = /^(\s*)(?:(\w+)(\s*=\s*))?(.*?)(\s*)$/s.exec(text);
    const symbol = m[2] ?? drawn;
    if (!catalog.columns.has(symbol)) return text;
    return m[1] + (m[2] ? m[2] + m[3] : "") + values(symbol, m[4]) + m[5];
  };
  next.yRanges = state.yRanges.split(";").map(range).join(";");
  return next;
}

// Every [symbol, text] the state's fields hold a number of, once each.
export function valuesToCarry(catalog, state) {
  const wanted = new Map();
  carriedState(catalog, state, state.units, (symbol, text) => {
    wanted.set(symbol + "\u0000" + text, [symbol, text]);
    return text;
  });
  return [...wanted.values()];
}

// The carry of carriedState from the worker's answers: `texts[i]` is the
// text of `wanted[i]` in the other system, or null.
export function carryFrom(wanted, texts) {
  const known = new Map(wanted.map(([symbol, text], i) => [symbol + "\u0000" + text, texts[i]]));
  return (symbol, text) => known.get(symbol + "\u0000" + text) ?? null;
}
