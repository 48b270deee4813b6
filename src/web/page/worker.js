// The page's worker: one WebAssembly module of the study command, kept from
// study to study.  Each message {id, args} runs `drillcalc calc ARGS` in it
// and answers with the command's exit status, its rows (with their line
// starts, for CSV), its messages, its help when it was asked for (text,
// else null) and the chart it wrote, as bytes; while a long study runs,
// the command's progress line (its standard error, which the page shows as
// a bar) comes as {type: "progress", done, total}.  A study is stopped by ending the
// worker: the page keeps a spare one ready.
"use strict";

let running = null; // the id of the study being computed
let errorLine = "";

// The progress line is rewritten in place: "\r\x1b[K" and the line, which
// names the points done and in all ("1200/40000 points, ...").
function standardErrorByte(byte) {
  if (byte !== 13) {
    errorLine += String.fromCharCode(byte);
    return;
  }
  const match = /(\d+)\/(\d+) points/.exec(errorLine);
  errorLine = "";
  if (match && running !== null) {
    postMessage({ type: "progress", id: running, done: Number(match[1]), total: Number(match[2]) });
  }
}

// The worker connects to nothing.  The module, without fetch, decodes its
// WebAssembly from its own text at once; with it, it would first try to
// fetch that text's data: address, which the page's policy refuses and a
// browser reports as an error of the page.
self.fetch = undefined;

const loaded = createDrillcalcModule({
  print() {},
  printErr() {},
  stdout() {},
  stderr: standardErrorByte,
}).then((m) => {
  postMessage({
    type: "ready",
    columns: JSON.parse(m.UTF8ToString(m._drillcalc_page_columns())),
    faults: JSON.parse(m.UTF8ToString(m._drillcalc_page_faults())),
  });
  return m;
});

function readOrNull(m, path) {
  try {
    const bytes = m.FS.readFile(path);
    m.FS.unlink(path); // no chart of an earlier study is taken for this one's
    return bytes;
  } catch (e) {
    return null;
  }
}

onmessage = async (event) => {
  const { id, args } = event.data;
  const m = await loaded;
  running = id;
  try {
    // Each argument with its length: one may hold any character, a NUL
    // too, and stays one argument.
    const encoded = args.map((a) => new TextEncoder().encode(a));
    const text = m._malloc(encoded.reduce((n, e) => n + e.length, 0) + 1);
    const lengths = m._malloc(4 * encoded.length + 4);
    // (The views are taken after the allocations, which may grow the memory.)
    const lengthView = new Int32Array(m.HEAPU8.buffer, lengths, encoded.length);
    let at = text;
    encoded.forEach((e, i) => {
      m.HEAPU8.set(e, at);
      at += e.length;
      lengthView[i] = e.length;
    });
    const status = m._drillcalc_page_study(text, lengths, encoded.length);
    m._free(text);
    m._free(lengths);
    const rows = readOrNull(m, "/page/rows") || new Uint8Array(0);
    const messages = new TextDecoder().decode(readOrNull(m, "/page/messages") || new Uint8Array(0));
    const helpBytes = readOrNull(m, "/page/help");
    const help = helpBytes ? new TextDecoder().decode(helpBytes) : null;
    // The chart is in the file the arguments name after --plot.
    const plot = args.indexOf("--plot");
    const chart = plot >= 0 ? readOrNull(m, args[plot + 1]) : null;
    // The CSV rows' line starts are found here, so that the page need not
    // run through a large study's bytes (csv.js).
    const format = args.indexOf("--format");
    const rowStarts = format >= 0 && args[format + 1] === "csv" ? lineStarts(rows) : null;
    const transfer = [rows.buffer].concat(chart ? [chart.buffer] : [], rowStarts ? [rowStarts.buffer] : []);
    postMessage({ type: "done", id, status, rows, rowStarts, messages, help, chart }, transfer);
  } catch (e) {
    postMessage({ type: "failed", id, message: String(e && e.message ? e.message : e) });
  }
  running = null;
};
