// The command's catalog for the scripts' tests: catalog.json holds the
// catalog's shape with every input, option and column of the command, and
// two of its warnings (the page's scripts must work with any warnings the
// catalog names, and name none of their own).
import { readFileSync } from "node:fs";
import { Catalog } from "../../../src/web/page/catalog.js";

export const catalogJson = readFileSync(new URL("./catalog.json", import.meta.url), "utf8");
export const catalog = new Catalog(catalogJson);

// A value as an object of plain data, for assert.deepEqual.
export const plain = (value) => JSON.parse(JSON.stringify(value));
