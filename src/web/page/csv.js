// The rows as the command writes them in CSV: a header of symbols, then a
// record a point, each ended by CR LF.  The text of a large study is kept
// whole and only the records shown are split into fields.
"use strict";

// The fields of one record.  No field the command writes holds a comma, a
// quote or a line end, so none is quoted but the one empty field of a
// record that has no other, written "".
function csvFields(record) {
  return record === '""' ? [""] : record.split(",");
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
