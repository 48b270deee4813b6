// The warnings' meanings on the page (quantities.js): one for each warning
// the command can give, as doc/model.md's table of warnings names them, so
// that a warning added to the command is not shown as an unknown condition.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { loadPageScripts, plain } from "./load.mjs";

const modelDocument = join(dirname(fileURLToPath(import.meta.url)), "../../../doc/model.md");

// The first cell of each row of the table under the warnings' heading:
// | `heat-clamped` | ... |
function documentedWarnings() {
  const text = readFileSync(modelDocument, "utf8");
  const section = text.slice(text.indexOf("## Warnings"), text.indexOf("\n## ", text.indexOf("## Warnings") + 1));
  return [...section.matchAll(/^\| `([a-z-]+)` +\|/gm)].map((m) => m[1]);
}

test("every warning of the model's document has a meaning on the page, and no other", () => {
  const { WARNINGS } = loadPageScripts(["quantities.js"], ["WARNINGS"]);
  const documented = documentedWarnings();
  assert.ok(documented.includes("heat-clamped") && documented.includes("stem-larger-than-drill"), "the table is read");
  assert.deepEqual(Object.keys(plain(WARNINGS)).sort(), [...documented].sort());
  for (const name of documented) assert.ok(WARNINGS[name].length > 0, name);
});
