// csv.js: the page's table reads the command's CSV rows (a header of
// symbols, records ended by CR LF) without splitting the whole text.
import { test } from "node:test";
import assert from "node:assert/strict";
import { loadPageScripts, plain } from "./load.mjs";

const { CsvRows } = loadPageScripts(["csv.js"], ["CsvRows"]);

// [what, text, columns, records]
const CASES = [
  ["records ended by CR LF", "Np,S\r\n1000,0.01\r\n1200,0.02\r\n", ["Np", "S"], [["1000", "0.01"], ["1200", "0.02"]]],
  ["the last record without its line end", "Np,S\r\n1000,0.01\r\n1200,0.02", ["Np", "S"],
    [["1000", "0.01"], ["1200", "0.02"]]],
  ["records ended by LF alone", "Np,S\n1000,0.01\n", ["Np", "S"], [["1000", "0.01"]]],
  ["empty fields kept in their places", "Np,error,warnings\r\n1000,,\r\n,5,heat-clamped\r\n",
    ["Np", "error", "warnings"], [["1000", "", ""], ["", "5", "heat-clamped"]]],
  // A record of one empty field would be an empty line: the command writes it "".
  ["the one empty field of a one-column record", 'warnings\r\n""\r\nheat-clamped\r\n', ["warnings"],
    [[""], ["heat-clamped"]]],
  ["a header and no records", "Np,S\r\n", ["Np", "S"], []],
  ["no text at all", "", [], []],
];

for (const [what, text, columns, records] of CASES) {
  test(what, () => {
    const rows = new CsvRows(text);
    assert.deepEqual(plain(rows.columns), columns);
    assert.equal(rows.count, records.length);
    assert.deepEqual(
      records.map((_, i) => plain(rows.record(i))),
      records
    );
  });
}

test("a record by symbol, a field the record lacks empty", () => {
  const rows = new CsvRows("Np,S,Temp\r\n1000,0.01,812.5\r\n1200\r\n");
  assert.deepEqual(plain(rows.recordBySymbol(0)), { Np: "1000", S: "0.01", Temp: "812.5" });
  assert.deepEqual(plain(rows.recordBySymbol(1)), { Np: "1200", S: "", Temp: "" });
});
