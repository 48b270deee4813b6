// The rows as the command writes them in CSV: a header of symbols, then a
// record a point, each ended by CR LF.  The text of a large study is kept
// whole and only the records shown are split into fields.
"use strict";

// The fields of one record (quoted fields as CSV has them, though the
// command quotes only the one empty field of a record that has no other).
function csvFields(record) {
  const fields = [];
  let at = 0;
  for (;;) {
    let field = "";
    if (record[at] === '"') {
      at += 1;
      for (;;) {
        const quote = record.indexOf('"', at);
        if (quote < 0) {
          field += record.slice(at);
          at = record.length;
          break;
        }
        field += record.slice(at, quote);
        at = quote + 1;
        if (record[at] !== '"') break;
        field += '"';
        at += 1;
      }
      const comma = record.indexOf(",", at);
      at = comma < 0 ? record.length : comma;
    } else {
      const comma = record.indexOf(",", at);
      field = record.slice(at, comma < 0 ? record.length : comma);
      at = comma < 0 ? record.length : comma;
    }
    fields.push(field);
    if (at >= record.length) return fields;
    at += 1; // the comma
  }
}

// The records of CSV text, found once: record(i) splits the i-th (0 the
// first after the header) into its fields.
class CsvRows {
  constructor(text) {
    this.text = text;
    this.starts = [];
    let at = 0;
    while (at < text.length) {
      this.starts.push(at);
      const end = text.indexOf("\n", at);
      at = end < 0 ? text.length : end + 1;
    }
    this.columns = this.starts.length > 0 ? csvFields(this.line(0)) : [];
  }

  line(n) {
    const start = this.starts[n];
    const end = n + 1 < this.starts.length ? this.starts[n + 1] : this.text.length;
    return this.text.slice(start, end).replace(/\r?\n$/, "");
  }

  get count() {
    return Math.max(this.starts.length - 1, 0);
  }

  record(i) {
    return csvFields(this.line(i + 1));
  }

  // The i-th record as {symbol: text}.
  recordBySymbol(i) {
    const fields = this.record(i);
    return Object.fromEntries(this.columns.map((c, k) => [c, fields[k] ?? ""]));
  }
}
