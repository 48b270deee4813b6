// catalog.js: what the page reads of the command's catalog.  A derived
// column ("Temp.p95") must find its quantity and the quantity's unit, an
// input file's own column must not be taken for a derived one, and a best
// column's words with their reason must find their meaning.
import { test } from "node:test";
import assert from "node:assert/strict";
import { catalog } from "./fixture.mjs";

test("inputs by their bare options, in the command's order; flags are the options without a value", () => {
  assert.deepEqual(catalog.inputs.map((i) => i.option).slice(0, 2), ["speed", "diameter"]);
  assert.equal(catalog.inputByOption.get("pressure").symbol, "p");
  for (const [name, flag] of [["refine", true], ["map", true], ["limit", false], ["speed", false], ["nothing", false]]) {
    assert.equal(catalog.isFlag(name), flag, name);
  }
});

test("units and meanings of columns, derived columns and unknown ones", () => {
  // [symbol, own unit, SI unit (as people read them), kind, meaning starts with]
  const CASES = [
    ["p", "kG/cm²", "bar", "input", "coolant pressure"],
    ["Temp.p95", "°C", "°C", "derived", "the 95th percentile of Temp"],
    ["YT.worst", "kG", "N", "derived", "the worst value of YT"],
    ["margin", "%", "%", "derived", "the smallest distance"],
    ["breakShare", "", "", "derived", "the share of the samples"],
    // An input file's column of its own, even one that looks derived.
    ["note", "", "", "derived", "a column of the input file"],
    ["Nope.p95", "", "", "derived", "a column of the input file"],
  ];
  for (const [symbol, own, si, kind, meaning] of CASES) {
    assert.equal(catalog.unitOf(symbol, "own"), own, symbol);
    assert.equal(catalog.unitOf(symbol, "si"), si, symbol);
    assert.equal(catalog.kindOf(symbol), kind, symbol);
    assert.ok(catalog.meaningOf(symbol).startsWith(meaning), symbol + ": " + catalog.meaningOf(symbol));
  }
});

test("a best column's text: its word's meaning, a reason after the word", () => {
  assert.match(catalog.bestMeaning("range-end"), /end of its range/);
  assert.match(catalog.bestMeaning("none within the limits: Temp<=900"), /keeps the limits/);
  assert.equal(catalog.bestMeaning("range-endless"), "");
  assert.equal(catalog.statusMeaning(3), catalog.raw.exitStatuses.find((s) => s.status === 3).meaning);
  assert.equal(catalog.faultMeaning(11), "division by zero");
  assert.equal(catalog.faultMeaning(7), "");
});
