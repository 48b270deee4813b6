// profiles.js: the machine and drill profiles the page keeps.  What is
// kept must come back as it was imported (an export is the file's bytes),
// survive the page being opened again, and a storage that is missing,
// full or of another version must leave the page working, with the
// profiles in it, and the storage as it was.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import {
  ProfileStore,
  STORAGE_KEY,
  exportFileName,
  openStorage,
  profileInputs,
  shownName,
} from "../../../src/web/page/profiles.js";

// A Storage of the browser's kind in memory; `full` makes setItem throw as
// a browser does when the page's share is used up.
class MemoryStorage {
  constructor(items = {}, full = false) {
    this.items = new Map(Object.entries(items));
    this.full = full;
  }
  getItem(key) {
    return this.items.has(key) ? this.items.get(key) : null;
  }
  setItem(key, value) {
    if (this.full) throw new Error("QuotaExceededError");
    this.items.set(key, String(value));
  }
}

const MACHINE = '# a machine\r\nname = "BTA 1"\r\n[spindle]\r\nspeed = "50:3000"\r\n';
const DRILL = '\uFEFFname = "BTA 20"\ndiameter = 20\n';

describe("the store", () => {
  test("kept profiles come back whole in a store opened again, each kind apart", () => {
    const storage = new MemoryStorage();
    const store = new ProfileStore(storage);
    assert.equal(store.put("machine", "BTA 1", MACHINE), false);
    store.put("drill", "BTA 20", DRILL);
    const again = new ProfileStore(storage);
    assert.equal(again.status, "saved");
    assert.deepEqual(again.list("machine"), [{ name: "BTA 1", text: MACHINE }]);
    assert.deepEqual(again.names("drill"), ["BTA 20"]);
    assert.equal(again.get("drill", "BTA 1"), null);
    assert.equal(JSON.parse(storage.getItem(STORAGE_KEY)).version, 1);
  });

  test("a profile of a name kept already takes its place; a delete removes it from the storage", () => {
    const storage = new MemoryStorage();
    const store = new ProfileStore(storage);
    store.put("machine", "A", "one");
    store.put("machine", "B", "two");
    assert.equal(store.put("machine", "A", "three"), true);
    assert.deepEqual(store.list("machine"), [{ name: "A", text: "three" }, { name: "B", text: "two" }]);
    store.remove("machine", "A");
    store.remove("machine", "none such");
    assert.deepEqual(new ProfileStore(storage).names("machine"), ["B"]);
  });

  test("no storage, a full one, or one of another version: kept in the page, and the storage left as it is", () => {
    const foreign = JSON.stringify({ version: 2, machines: [{ name: "X", text: "y" }] });
    for (const [what, storage, status] of [
      ["no storage", null, "unavailable"],
      ["a full one", new MemoryStorage({}, true), "full"],
      ["another version", new MemoryStorage({ [STORAGE_KEY]: foreign }), "foreign"],
      ["not JSON", new MemoryStorage({ [STORAGE_KEY]: "{" }), "foreign"],
    ]) {
      const store = new ProfileStore(storage);
      store.put("machine", "BTA 1", MACHINE);
      assert.equal(store.status, status, what);
      assert.equal(store.persistent, false, what);
      assert.equal(store.get("machine", "BTA 1").text, MACHINE, what);
      if (storage && status === "foreign") assert.notEqual(storage.getItem(STORAGE_KEY), null, what);
      if (what === "another version") assert.equal(storage.getItem(STORAGE_KEY), foreign);
    }
  });

  test("a storage whose entries are not profiles gives none of them", () => {
    const storage = new MemoryStorage({
      [STORAGE_KEY]: JSON.stringify({ version: 1, machines: [{ name: "A" }, null, { name: "B", text: "t" }], drills: 5 }),
    });
    const store = new ProfileStore(storage);
    assert.deepEqual(store.list("machine"), [{ name: "B", text: "t" }]);
    assert.deepEqual(store.list("drill"), []);
  });

  test("a storage that throws when touched is none", () => {
    const scope = {
      get localStorage() {
        throw new Error("SecurityError");
      },
    };
    assert.equal(openStorage(scope), null);
    assert.equal(openStorage({}), null);
    const storage = new MemoryStorage();
    assert.equal(openStorage({ localStorage: storage }), storage);
  });
});

test("a profile's name: the one its text gives itself, else the file's name", () => {
  for (const [called, file, name] of [
    ["BTA 1", "m.toml", "BTA 1"],
    ["  Spaced  ", "", "Spaced"],
    ["", "Drill.TOML", "Drill"],
    [" ", "bta20.toml", "bta20"],
    [undefined, "bad.toml", "bad"],
  ]) {
    assert.equal(shownName(called, file), name, JSON.stringify(called));
  }
});

test("an export's file name is the profile's name, with what a file name cannot hold replaced", () => {
  assert.equal(exportFileName("BTA 1"), "BTA 1.toml");
  assert.equal(exportFileName('a/b\\c:d*e?"<>|'), "a_b_c_d_e_____.toml");
});

test("a study's files: the chosen profiles' texts where the arguments name them", () => {
  const store = new ProfileStore(new MemoryStorage());
  store.put("machine", "M", "machine text");
  store.put("drill", "D", "drill text");
  assert.deepEqual(profileInputs(store, { machine: "M", drill: "" }), [
    { path: "/profiles/machine.toml", text: "machine text" },
  ]);
  assert.deepEqual(profileInputs(store, { machine: "M", drill: "D" }).map((f) => f.text), ["machine text", "drill text"]);
  assert.deepEqual(profileInputs(store, { machine: "gone", drill: "" }), []);
});
