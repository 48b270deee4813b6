// The page's scripts as the page runs them: plain browser scripts that
// share one global scope (inline_page.cmake writes them one after another
// into a single <script>), here run in order in a node `vm` context of
// their own, with whatever browser objects a test stands in for.  Their
// top-level `const` and `class` names are not properties of the context's
// global object, so they are read back by evaluating the name in it.
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import vm from "node:vm";

const pageFolder = join(dirname(fileURLToPath(import.meta.url)), "../../../src/web/page");

// Runs src/web/page/NAME for each of `names` (in the page's order) in a
// fresh context holding `globals`; returns {NAME: value} for each of
// `wanted`.
export function loadPageScripts(names, wanted, globals = {}) {
  const context = vm.createContext({ ...globals });
  for (const name of names) {
    const file = join(pageFolder, name);
    vm.runInContext(readFileSync(file, "utf8"), context, { filename: file });
  }
  return Object.fromEntries(wanted.map((w) => [w, vm.runInContext(w, context)]));
}

// A value made in the context as an object of this realm, for
// assert.deepEqual (which compares prototypes, and the context has its own
// Object and Array).
export function plain(value) {
  return JSON.parse(JSON.stringify(value));
}
