// The page's sources hold no copy of what the command's catalog says: no
// warning's name (doc/model.md's table lists them), no unit's text of the
// catalog's, no fault's meaning.  A page that named them would show a
// stale copy once the command changes them.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, readdirSync } from "node:fs";
import { catalog } from "./fixture.mjs";

const pageFolder = new URL("../../../src/web/page/", import.meta.url);
const sources = readdirSync(pageFolder)
  .filter((name) => /\.(js|html)$/.test(name))
  .map((name) => [name, readFileSync(new URL(name, pageFolder), "utf8")]);

// The first cell of each row of the table under the warnings' heading:
// | `heat-clamped` | ... |
function documentedWarnings() {
  const text = readFileSync(new URL("../../../doc/model.md", import.meta.url), "utf8");
  const start = text.indexOf("## Warnings");
  const section = text.slice(start, text.indexOf("\n## ", start + 1));
  return [...section.matchAll(/^\| `([a-z-]+)` +\|/gm)].map((m) => m[1]);
}

test("no warning of the command is named in the page's sources", () => {
  const warnings = documentedWarnings();
  assert.ok(warnings.includes("heat-clamped") && warnings.includes("stem-larger-than-drill"), "the table is read");
  for (const [name, text] of sources) {
    for (const warning of warnings) assert.ok(!text.includes(warning), `${name} names ${warning}`);
  }
});

test("no unit of the catalog's columns, and no fault's meaning, is written in the page's sources", () => {
  const units = new Set(
    [...catalog.columns.values()].flatMap((c) => [c.ownUnit, c.siUnit]).filter((u) => u.length > 2 && u !== "deg")
  );
  const quoted = (t) => ['"' + t + '"', "'" + t + "'", "(" + t + ")"];
  for (const [name, text] of sources) {
    for (const unit of units) for (const q of quoted(unit)) assert.ok(!text.includes(q), `${name} holds ${q}`);
    for (const meaning of catalog.faults.values()) assert.ok(!text.includes(meaning), `${name} holds "${meaning}"`);
  }
});
