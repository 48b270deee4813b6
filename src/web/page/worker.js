// The page's worker: one WebAssembly module of the study command, kept from
// study to study.  It says first what the command knows of itself:
//   → {type: "ready", catalog}                  the catalog's JSON text
// and then answers the page's requests, each with its id:
//   {type: "study", id, args}                   runs `drillcalc calc ARGS`:
//   → {type: "progress", id, done, total}       now and then while it computes
//   → {type: "done", id, status, rows, rowStarts, messages, help, files}
//   {type: "convert", id, values, from, to}     [symbol, text] pairs between units:
//   → {type: "converted", id, texts}            each text, or null
//   → {type: "failed", id, message}             a request that could not be run
// A study is stopped by ending the worker: the page keeps a spare one ready.

import { lineStarts } from "./csv.js";

// The unit systems as the module numbers them (drillcalc.h).
const UNITS = { own: 0, si: 1 };

// The worker connects to nothing.  The module, without fetch, decodes its
// WebAssembly from its own text at once; with it, it would first try to
// fetch that text's data: address, which the page's policy refuses and a
// browser reports as an error of the page.
self.fetch = undefined;

let progressOf = () => {};

const loaded = createDrillcalcModule({
  print() {},
  printErr() {},
}).then((m) => {
  postMessage({ type: "ready", catalog: m.UTF8ToString(m._drillcalc_catalog_json()) });
  return m;
});

// A text in the module's memory, freed by the caller.
function cString(m, text) {
  const bytes = new TextEncoder().encode(text);
  const at = m._malloc(bytes.length + 1);
  m.HEAPU8.set(bytes, at);
  m.HEAPU8[at + bytes.length] = 0;
  return at;
}

// Each [symbol, text] written in the other unit system, or null where the
// module cannot carry it (no number, or one too large to store).
function convert(m, values, from, to) {
  const size = 64;
  const out = m._malloc(size);
  try {
    return values.map(([symbol, text]) => {
      const s = cString(m, symbol);
      const t = cString(m, text);
      const status = m._drillcalc_convert_value_text(s, t, UNITS[from], UNITS[to], out, size);
      m._free(s);
      m._free(t);
      return status === 0 ? m.UTF8ToString(out) : null;
    });
  } finally {
    m._free(out);
  }
}

function readOrNull(m, path) {
  try {
    const bytes = m.FS.readFile(path);
    m.FS.unlink(path); // no chart of an earlier study is taken for this one's
    return bytes;
  } catch (e) {
    return null;
  }
}

// The study command run with `args`: {status, rows, messages, help, files}.
function study(m, args) {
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
  const files = [];
  const plot = args.indexOf("--plot");
  const chart = plot >= 0 ? readOrNull(m, args[plot + 1]) : null;
  if (chart) files.push({ name: args[plot + 1], bytes: chart });
  return { status, rows, messages, help, files };
}

onmessage = async (event) => {
  const request = event.data;
  const m = await loaded;
  try {
    if (request.type === "convert") {
      postMessage({ type: "converted", id: request.id, texts: convert(m, request.values, request.from, request.to) });
      return;
    }
    progressOf = (done, total) => postMessage({ type: "progress", id: request.id, done, total });
    const result = study(m, request.args);
    // The CSV rows' line starts are found here, so that the page need not
    // run through a large study's bytes (csv.js).
    const format = request.args.indexOf("--format");
    const rowStarts = format >= 0 && request.args[format + 1] === "csv" ? lineStarts(result.rows) : null;
    const transfer = [result.rows.buffer, ...result.files.map((f) => f.bytes.buffer)];
    if (rowStarts) transfer.push(rowStarts.buffer);
    postMessage({ type: "done", id: request.id, ...result, rowStarts }, transfer);
  } catch (e) {
    postMessage({ type: "failed", id: request.id, message: String(e && e.message ? e.message : e) });
  }
};
