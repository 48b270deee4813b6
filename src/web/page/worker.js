// The page's worker: one WebAssembly module of the study command, kept from
// study to study.  It says first what the command knows of itself:
//   → {type: "ready", catalog}                  the catalog's JSON text
// (catalog: {en, ru}, the catalog's JSON text in each language of the
// page) and then answers the page's requests, each with its id:
//   {type: "study", id, args, language, inputs} runs `drillcalc calc ARGS`, its
//                                                messages, help and charts in the
//                                                language ("en", "ru"); inputs:
//                                                [{path, text}], files the study
//                                                reads (the profiles the page keeps),
//                                                written into the module's memory
//                                                file system for this study alone:
//   → {type: "progress", id, done, total}       as the study call tells them (at its
//                                                start, every few tens of milliseconds
//                                                and at its end)
//   → {type: "done", id, status, rows, rowStarts, messages, help, files}
//                                                files: [{name, bytes}], each file
//                                                the arguments named (--plot's chart,
//                                                --sheet's page)
//   {type: "convert", id, values, from, to}     [symbol, text] pairs between units:
//   → {type: "converted", id, texts}            each text, or null
//   {type: "profile", id, kind, text, language} what a profile's text says
//   → {type: "profileRead", id, said}           (drillcalc_profile_json): {name,
//                                                inputs, tolerances, limits}, or
//                                                {refusal, name?} in the language
//   → {type: "failed", id, message}             a request that could not be run
// A study is stopped by ending the worker: the page keeps a spare one ready.

import { lineStarts } from "./csv.js";

// The unit systems as the module numbers them (drillcalc.h).
const UNITS = { own: 0, si: 1 };

// The languages the page speaks, which the module speaks too.
const LANGUAGES = ["en", "ru"];

// The worker connects to nothing.  The module, without fetch, decodes its
// WebAssembly from its own text at once; with it, it would first try to
// fetch that text's data: address, which the page's policy refuses and a
// browser reports as an error of the page.
self.fetch = undefined;

const loaded = createDrillcalcModule({
  print() {},
  printErr() {},
}).then((m) => {
  const catalog = {};
  for (const language of LANGUAGES) {
    const name = cString(m, language);
    catalog[language] = m.UTF8ToString(m._drillcalc_catalog_json_in(name));
    m._free(name);
  }
  postMessage({ type: "ready", catalog });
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

// What the profile `text` of `kind` ("machine", "drill") says, as the study
// would read its file, a refusal in `language`: the call's JSON, parsed.
function readProfile(m, kind, text, language) {
  const bytes = new TextEncoder().encode(text);
  const at = m._malloc(bytes.length + 1);
  const kindName = cString(m, kind);
  const languageName = cString(m, language);
  const out = m._malloc(4);
  try {
    m.HEAPU8.set(bytes, at);
    m.setValue(out, 0, "i32");
    const status = m._drillcalc_profile_json(kindName, at, bytes.length, languageName, out);
    const said = m.getValue(out, "i32");
    if (said === 0) throw new Error("drillcalc_profile_json: status " + status);
    try {
      return JSON.parse(m.UTF8ToString(said));
    } finally {
      m._drillcalc_text_free(said);
    }
  } finally {
    [at, kindName, languageName, out].forEach((p) => m._free(p));
  }
}

// The layout of drillcalc_study_result and drillcalc_study_file in the
// module's 32-bit memory: their fields in the order drillcalc.h declares
// them, each of 4 bytes (size_t, int and pointers alike), so that a field's
// offset is 4 times its place and the structure's size 4 times their count.
function layout(...fields) {
  return { ...Object.fromEntries(fields.map((field, i) => [field, 4 * i])), sizeof: 4 * fields.length };
}
const RESULT = layout("size", "status", "rows", "rowsLength", "messages", "messagesLength", "help", "helpLength", "files", "fileCount");
const FILE = layout("name", "bytes", "length");

// The study command run with `args` by drillcalc_study_in, its texts in
// `language`, its progress told to `onProgress(done, total)`: {status,
// rows, messages, help, files}, the rows and each file's bytes copied out
// of the module's memory.
function study(m, args, language, onProgress) {
  const allocated = [];
  const alloc = (n) => {
    const p = m._malloc(n);
    allocated.push(p);
    return p;
  };
  try {
    // Each argument with its length: one may hold any character, a NUL
    // too, and stays one argument (the study refuses it as the command
    // refuses a bad argument).
    const encoded = args.map((a) => new TextEncoder().encode(a));
    const pointers = alloc(4 * encoded.length + 4);
    const lengths = alloc(4 * encoded.length + 4);
    const texts = encoded.map((e) => {
      const p = alloc(e.length + 1);
      m.HEAPU8.set(e, p);
      return p;
    });
    texts.forEach((p, i) => {
      m.setValue(pointers + 4 * i, p, "i32");
      m.setValue(lengths + 4 * i, encoded[i].length, "i32");
    });
    const languageName = alloc(language.length + 1);
    m.stringToUTF8(language, languageName, language.length + 1);
    const result = alloc(RESULT.sizeof);
    m.HEAPU8.fill(0, result, result + RESULT.sizeof);
    m.setValue(result + RESULT.size, RESULT.sizeof, "i32");
    const callback = m.addFunction((context, done, total) => {
      onProgress(Number(done), Number(total));
      return 0;
    }, "iijj");
    try {
      m._drillcalc_study_in(languageName, encoded.length, pointers, lengths, callback, 0, result);
    } finally {
      m.removeFunction(callback);
    }
    const word = (at) => m.getValue(at, "i32") >>> 0;
    const bytes = (pointer, length) => m.HEAPU8.slice(pointer, pointer + length);
    const decoded = (pointer, length) => new TextDecoder().decode(m.HEAPU8.subarray(pointer, pointer + length));
    const files = [];
    for (let i = 0; i < word(result + RESULT.fileCount); i++) {
      const file = word(result + RESULT.files) + FILE.sizeof * i;
      files.push({ name: m.UTF8ToString(word(file + FILE.name)), bytes: bytes(word(file + FILE.bytes), word(file + FILE.length)) });
    }
    const helpAt = word(result + RESULT.help);
    const outcome = {
      status: m.getValue(result + RESULT.status, "i32"),
      rows: bytes(word(result + RESULT.rows), word(result + RESULT.rowsLength)),
      messages: decoded(word(result + RESULT.messages), word(result + RESULT.messagesLength)),
      help: helpAt === 0 ? null : decoded(helpAt, word(result + RESULT.helpLength)),
      files,
    };
    m._drillcalc_study_result_free(result);
    return outcome;
  } finally {
    allocated.forEach((p) => m._free(p));
  }
}

// The files a study reads, written where its arguments name them; the
// paths written, for removing once it has run (a profile deleted in the
// page is then gone from the module as well).
function writeInputs(m, inputs) {
  const written = [];
  for (const { path, text } of inputs || []) {
    m.FS.mkdirTree(path.slice(0, path.lastIndexOf("/")) || "/");
    m.FS.writeFile(path, text);
    written.push(path);
  }
  return written;
}

function removeInputs(m, paths) {
  for (const path of paths) {
    try {
      m.FS.unlink(path);
    } catch (e) {
      // already gone
    }
  }
}

onmessage = async (event) => {
  const request = event.data;
  const m = await loaded;
  try {
    if (request.type === "convert") {
      postMessage({ type: "converted", id: request.id, texts: convert(m, request.values, request.from, request.to) });
      return;
    }
    if (request.type === "profile") {
      const language = LANGUAGES.includes(request.language) ? request.language : "en";
      postMessage({ type: "profileRead", id: request.id, said: readProfile(m, request.kind, request.text, language) });
      return;
    }
    const progress = (done, total) => postMessage({ type: "progress", id: request.id, done, total });
    const written = writeInputs(m, request.inputs);
    let result;
    try {
      result = study(m, request.args, LANGUAGES.includes(request.language) ? request.language : "en", progress);
    } finally {
      removeInputs(m, written);
    }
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
