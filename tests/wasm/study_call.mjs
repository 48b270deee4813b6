// The C interface's study call through the page's WebAssembly module, as
// the page's worker makes it: a study with a chart and a progress callback
// (a JavaScript function in the module's table, told the points as
// BigInts), its rows and chart against what the native program writes for
// the same arguments.
//
//   node tests/wasm/study_call.mjs MODULE PROGRAM
//
// MODULE is drillcalc-page.js, built for a worker: the worker's globals it
// looks for are given here.  PROGRAM is the native drillcalc.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import vm from "node:vm";

const [modulePath, program] = process.argv.slice(2);

globalThis.self = globalThis;
globalThis.importScripts = () => {};
globalThis.location = { href: "file://" + modulePath };
globalThis.fetch = undefined; // the module decodes its WebAssembly from its own text, as in the page
vm.runInThisContext(readFileSync(modulePath, "utf8") + "\nglobalThis.createDrillcalcModule = createDrillcalcModule;");
const m = await globalThis.createDrillcalcModule({ print() {}, printErr() {} });

// The result's layout in 32-bit WebAssembly: size_t and pointers of 4 bytes.
const RESULT_SIZE = 40;
const FILE_SIZE = 12;

function text(pointer, length) {
  return Buffer.from(m.HEAPU8.subarray(pointer, pointer + length)).toString("latin1");
}

function study(args, progress) {
  const allocated = [];
  const alloc = (n) => {
    const p = m._malloc(n);
    allocated.push(p);
    return p;
  };
  const pointers = alloc(4 * args.length);
  const lengths = alloc(4 * args.length);
  args.forEach((a, i) => {
    const n = m.lengthBytesUTF8(a);
    const p = alloc(n + 1);
    m.stringToUTF8(a, p, n + 1);
    m.setValue(pointers + 4 * i, p, "i32");
    m.setValue(lengths + 4 * i, n, "i32");
  });
  const result = alloc(RESULT_SIZE);
  m.HEAPU8.fill(0, result, result + RESULT_SIZE);
  m.setValue(result, RESULT_SIZE, "i32");
  const callback = m.addFunction((context, done, total) => progress(done, total), "iijj");
  const returned = m._drillcalc_study(args.length, pointers, lengths, callback, 0, result);
  m.removeFunction(callback);
  const at = (offset) => m.getValue(result + offset, "i32") >>> 0;
  const files = [];
  for (let i = 0; i < at(36); i++) {
    const f = at(32) + FILE_SIZE * i;
    const name = m.UTF8ToString(m.getValue(f, "i32"));
    files.push({ name, bytes: text(m.getValue(f + 4, "i32") >>> 0, m.getValue(f + 8, "i32") >>> 0) });
  }
  const outcome = {
    returned,
    status: at(4),
    rows: text(at(8), at(12)),
    messages: text(at(16), at(20)),
    files,
  };
  m._drillcalc_study_result_free(result);
  allocated.forEach((p) => m._free(p));
  return outcome;
}

const folder = mkdtempSync(join(tmpdir(), "drillcalc-wasm-study-"));
try {
  const chart = join(folder, "chart.svg");
  const args = [
    "--speed", "600:3000:20", "--diameter", "20", "--outer-angle", "30", "--inner-angle", "20", "--offset", "5",
    "--rake", "0", "--pressure", "50", "--feed", "0.002:0.03:0.002", "--limit", "Temp<=900", "--format", "csv",
    "--plot", chart, "--y", "Temp",
  ];
  const told = [];
  const got = study(args, (done, total) => {
    told.push([done, total]);
    return 0;
  });
  assert.equal(got.returned, 0, got.messages);
  assert.equal(got.status, 0);
  assert.equal(got.files.length, 1);
  assert.equal(got.files[0].name, chart);

  const rows = execFileSync(program, ["calc", ...args], { encoding: "latin1" });
  assert.equal(got.rows, rows);
  assert.equal(got.files[0].bytes, readFileSync(chart, "latin1"));
  assert.equal(got.messages, "");

  const total = 121n * 15n;
  assert.ok(told.length >= 2, "told at the start and at the end");
  assert.deepEqual(told[0], [0n, total]);
  assert.deepEqual(told[told.length - 1], [total, total]);
  for (let i = 1; i < told.length; i++) assert.ok(told[i][0] >= told[i - 1][0], "the points done only grow");

  // Stopped from the callback at its first word.
  const stopped = study(args, () => 1);
  assert.equal(stopped.status, 130);
  assert.equal(stopped.files.length, 0);
  console.log("the study call in WebAssembly: rows and chart as the program's, progress to " + total);
} finally {
  rmSync(folder, { recursive: true, force: true });
}
