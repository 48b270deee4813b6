// units_switch.js: which texts of the state a switch of the units carries,
// and how the module's answers are put back.  The carrying itself is the
// module's (drillcalc_convert_value_text), tested with the page in the
// browser tests; here a stand-in marks each number it is given.
import { test } from "node:test";
import assert from "node:assert/strict";
import { emptyState } from "../../../src/web/page/address.js";
import { carriedState, carryFrom, valuesToCarry } from "../../../src/web/page/units_switch.js";
import { catalog, plain } from "./fixture.mjs";

function stateWith(fields) {
  const state = emptyState(catalog);
  for (const key of ["inputs", "tolerances", "distributions"]) Object.assign(state[key], fields[key] || {});
  for (const [key, value] of Object.entries(fields)) if (!(key in state) || typeof value !== "object") state[key] = value;
  return state;
}

// Every number as "SYMBOL[TEXT]"; "x" is no number.
const mark = (symbol, text) => (text === "x" ? null : symbol + "[" + text + "]");

test("each number of each field in its quantity's units; separators, blanks and the rest kept", () => {
  const state = stateWith({
    inputs: { speed: "800, 1000", feed: "0.005:0.03:0.005", pressure: "" },
    tolerances: { pressure: "5", feed: "2%", "chip-temp": " 20 " },
    limits: "Temp<=900; YT >= 10;Nothing<=5; garbled",
    plot: "M",
    yRanges: "0:100; Temp=0:1200",
  });
  const next = carriedState(catalog, state, "si", mark);
  assert.equal(next.units, "si");
  assert.deepEqual(
    { ...next.inputs, ...Object.fromEntries(Object.entries(next.tolerances).map(([k, v]) => ["±" + k, v])) },
    {
      ...state.inputs,
      speed: "Np[800], Np[1000]",
      feed: "S[0.005]:S[0.03]:S[0.005]",
      ...Object.fromEntries(Object.keys(state.tolerances).map((k) => ["±" + k, ""])),
      "±pressure": "p[5]",
      "±feed": "2%", // a percentage is no quantity's
      "±chip-temp": " Tstr[20] ",
    }
  );
  assert.equal(next.limits, "Temp<=Temp[900]; YT >= YT[10];Nothing<=5; garbled");
  // A range of every panel is in the units of the one result drawn.
  assert.equal(next.yRanges, "M[0]:M[100]; Temp=Temp[0]:Temp[1200]");
  assert.equal(state.inputs.speed, "800, 1000", "the state switched from is left as it was");
});

test("a field with any piece the module cannot carry stays as typed", () => {
  const state = stateWith({ inputs: { speed: "800,x" }, plot: "Temp,M", yRanges: "0:100" });
  const next = carriedState(catalog, state, "si", mark);
  assert.equal(next.inputs.speed, "800,x");
  assert.equal(next.yRanges, "0:100", "two results drawn: no one unit for the range");
});

test("the module is asked each number once, and its answers put back; a missing answer keeps the text", () => {
  const state = stateWith({ inputs: { speed: "800,800", pressure: "50" }, limits: "p<=50" });
  const wanted = valuesToCarry(catalog, state);
  assert.deepEqual(plain(wanted), [["Np", "800"], ["p", "50"]]);
  const next = carriedState(catalog, state, "si", carryFrom(wanted, ["800", null]));
  assert.equal(next.inputs.speed, "800,800");
  assert.equal(next.inputs.pressure, "50");
  assert.equal(next.limits, "p<=50");
});
