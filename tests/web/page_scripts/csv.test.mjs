// csv.js: the page's table reads the command's CSV rows (a header of
// symbols, records ended by CR LF) from the command's bytes, decoding only
// the records it shows: a study's whole text may not fit one string.
import { test } from "node:test";
import assert from "node:assert/strict";
import { CsvRows, lineStarts } from "../../../src/web/page/csv.js";

// A TextDecoder that counts the bytes it is given, the page's own for as
// long as a test needs it.
let decodedBytes = 0;
class CountingDecoder extends TextDecoder {
  decode(bytes, options) {
    decodedBytes += bytes ? bytes.length : 0;
    return super.decode(bytes, options);
  }
}

const plain = (value) => JSON.parse(JSON.stringify(value));

const bytesOf = (text) => new TextEncoder().encode(text);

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
  ["characters of several bytes", "Tstr,note\r\n100,µ°\r\n", ["Tstr", "note"], [["100", "µ°"]]],
  ["a header and no records", "Np,S\r\n", ["Np", "S"], []],
  // Rows in SI units record them on a comment line before the header.
  ["the units' record before the header", "# units: si\r\nNp,S\r\n1000,0.1\r\n", ["Np", "S"], [["1000", "0.1"]]],
  ["no bytes at all", "", [], []],
];

for (const [what, text, columns, records] of CASES) {
  test(what, () => {
    // The line starts found here, or given as the worker finds them.
    for (const rows of [new CsvRows(bytesOf(text)), new CsvRows(bytesOf(text), lineStarts(bytesOf(text)))]) {
      assert.deepEqual(plain(rows.columns), columns);
      assert.equal(rows.count, records.length);
      assert.deepEqual(
        records.map((_, i) => plain(rows.record(i))),
        records
      );
    }
  });
}

test("a record by symbol, a field the record lacks empty", () => {
  const rows = new CsvRows(bytesOf("Np,S,Temp\r\n1000,0.01,812.5\r\n1200\r\n"));
  assert.deepEqual(plain(rows.recordBySymbol(0)), { Np: "1000", S: "0.01", Temp: "812.5" });
  assert.deepEqual(plain(rows.recordBySymbol(1)), { Np: "1200", S: "", Temp: "" });
});

test("only the header and the records read are decoded, the rows counted on the bytes", () => {
  const record = "1000,0.01,812.5\r\n";
  const bytes = bytesOf("Np,S,Temp\r\n" + record.repeat(20000));
  const pageDecoder = globalThis.TextDecoder;
  globalThis.TextDecoder = CountingDecoder;
  try {
    decodedBytes = 0;
    const rows = new CsvRows(bytes, lineStarts(bytes));
    assert.equal(rows.count, 20000);
    assert.deepEqual(plain(rows.record(19999)), ["1000", "0.01", "812.5"]);
    assert.equal(decodedBytes, "Np,S,Temp\r\n".length + record.length);
  } finally {
    globalThis.TextDecoder = pageDecoder;
  }
});
