// The rows as the command writes them in CSV: a header of symbols, then a
// record a point, each ended by CR LF; in SI units a comment line
// ("# units: si") comes before the header.  The rows of a large study are kept
// as the command's bytes, and only the records shown are decoded into text
// and split into fields: the text of a study of some hundred megabytes
// would not fit one string of the browser's, and decoding all of it would
// hold up the page.
const LINE_FEED = 10;
const NUMBER_SIGN = 35;

// Where each line of `bytes` starts (the header's first, then a record's
// each), as a typed array.  The worker finds them, so that the page itself
// never runs through all the bytes of a large study.
export function lineStarts(bytes) {
  const Offsets = bytes.length < 2 ** 32 ? Uint32Array : Float64Array;
  let starts = new Offsets(1024);
  let count = 0;
  for (let at = 0; at < bytes.length; ) {
    if (count === starts.length) {
      const more = new Offsets(2 * starts.length);
      more.set(starts);
      starts = more;
    }
    starts[count++] = at;
    const end = bytes.indexOf(LINE_FEED, at);
    at = end < 0 ? bytes.length : end + 1;
  }
  return starts.slice(0, count);
}

// The fields of one record.  No field the command writes holds a comma, a
// quote or a line end, so none is quoted but the one empty field of a
// record that has no other, written "".
function csvFields(record) {
  return record === '""' ? [""] : record.split(",");
}

// The records of CSV bytes: record(i) decodes and splits the i-th (0 the
// first after the header) into its fields.  `starts` are the bytes' line
// starts when they are known already (lineStarts).
export class CsvRows {
  constructor(bytes, starts) {
    this.bytes = bytes;
    this.starts = starts || lineStarts(bytes);
    this.decoder = new TextDecoder();
    // The header's line: past the comment lines before it.
    this.header = 0;
    while (this.header < this.starts.length && bytes[this.starts[this.header]] === NUMBER_SIGN) this.header++;
    this.columns = this.header < this.starts.length ? csvFields(this.line(this.header)) : [];
  }

  line(n) {
    const start = this.starts[n];
    const end = n + 1 < this.starts.length ? this.starts[n + 1] : this.bytes.length;
    return this.decoder.decode(this.bytes.subarray(start, end)).replace(/\r?\n$/, "");
  }

  get count() {
    return Math.max(this.starts.length - this.header - 1, 0);
  }

  record(i) {
    return csvFields(this.line(this.header + i + 1));
  }

  // The i-th record as {symbol: text}.
  recordBySymbol(i) {
    const fields = this.record(i);
    return Object.fromEntries(this.columns.map((c, k) => [c, fields[k] ?? ""]));
  }
}
