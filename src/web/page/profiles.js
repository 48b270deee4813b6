// The machine and drill profiles the page keeps: each the text of a TOML
// file the command reads with --machine FILE or --drill FILE, kept as it
// was imported (an export gives back the same bytes) under its name.  The
// page never reads a profile itself: the module does, as the command reads
// the file, both for the study (from the text the worker writes into the
// module's file system, profileInputs) and to say what a profile is (its
// name, a drill's inputs) or refuse a bad one with its line and key.
//
// They are kept in the browser's local storage under one key, as
//   {"version": 1, "machines": [{name, text}], "drills": [{name, text}]}
// so that a page of another version can tell a layout it does not know
// and leave it alone.  Where the storage cannot be had (a file:// page in
// some browsers, a private window) or is full, the profiles are kept for
// as long as the page is open, and the page says so.

export const STORAGE_KEY = "drillcalc.profiles";
export const STORAGE_VERSION = 1;

// The kinds of profile: the command's option of each, the list it is kept
// in, and where the worker writes the chosen one for a study.
export const PROFILE_KINDS = {
  machine: { option: "machine", list: "machines", path: "/profiles/machine.toml" },
  drill: { option: "drill", list: "drills", path: "/profiles/drill.toml" },
};

// The browser's local storage, or null where it cannot be used: merely
// touching it throws in some browsers for a file:// page or with cookies
// refused.
export function openStorage(scope = globalThis) {
  try {
    const storage = scope.localStorage;
    if (!storage) return null;
    storage.getItem(STORAGE_KEY);
    return storage;
  } catch (e) {
    return null;
  }
}

// The name a profile is shown by: the name its text gives itself (as the
// module reads it, `called`), else the file's name without ".toml".
export function shownName(called, fileName = "") {
  const name = (called ?? "").trim();
  return name !== "" ? name : fileName.replace(/\.toml$/i, "").trim();
}

// The file name an export is saved as: the profile's name, which the
// command finds in a folder of profiles by that name (--drill NAME looks
// for drills/NAME.toml), with the characters a file name cannot hold
// replaced.
export function exportFileName(name) {
  return name.replace(/[\/\\:*?"<>|\x00-\x1f]/g, "_") + ".toml";
}

export class ProfileStore {
  // `storage`: a Storage (getItem, setItem), or null for none.
  constructor(storage) {
    this.storage = storage;
    // "saved": the profiles are in the storage; "unavailable": there is
    // none; "full": the last change could not be written; "foreign": the
    // storage holds a layout of another version, which is left as it is.
    this.status = storage ? "saved" : "unavailable";
    this.lists = { machines: [], drills: [] };
    if (storage) this.load();
  }

  load() {
    let text = null;
    try {
      text = this.storage.getItem(STORAGE_KEY);
    } catch (e) {
      this.status = "unavailable";
      return;
    }
    if (text === null) return;
    let data = null;
    try {
      data = JSON.parse(text);
    } catch (e) {
      data = null;
    }
    if (!data || data.version !== STORAGE_VERSION) {
      this.status = "foreign";
      return;
    }
    for (const { list } of Object.values(PROFILE_KINDS)) {
      const entries = Array.isArray(data[list]) ? data[list] : [];
      this.lists[list] = entries
        .filter((p) => p && typeof p.name === "string" && typeof p.text === "string")
        .map(({ name, text }) => ({ name, text }));
    }
  }

  // Whether what the page holds outlives it.
  get persistent() {
    return this.status === "saved";
  }

  list(kind) {
    return this.lists[PROFILE_KINDS[kind].list];
  }

  names(kind) {
    return this.list(kind).map((p) => p.name);
  }

  get(kind, name) {
    return this.list(kind).find((p) => p.name === name) ?? null;
  }

  // Keeps the profile `text` under `name`, in place of one of that name;
  // returns whether it replaced one.
  put(kind, name, text) {
    const list = this.list(kind);
    const at = list.findIndex((p) => p.name === name);
    if (at >= 0) list[at] = { name, text };
    else list.push({ name, text });
    this.save();
    return at >= 0;
  }

  remove(kind, name) {
    const list = this.list(kind);
    const at = list.findIndex((p) => p.name === name);
    if (at < 0) return;
    list.splice(at, 1);
    this.save();
  }

  // Writes the lists into the storage; where that fails (full, or gone),
  // they stay in the page.
  save() {
    if (!this.storage || this.status === "foreign") return;
    const data = { version: STORAGE_VERSION };
    for (const { list } of Object.values(PROFILE_KINDS)) data[list] = this.lists[list];
    try {
      this.storage.setItem(STORAGE_KEY, JSON.stringify(data));
      this.status = "saved";
    } catch (e) {
      this.status = "full";
    }
  }
}

// The files a study of the state reads: the chosen profiles' texts, each
// where the arguments name it (PROFILE_KINDS' paths), [{path, text}].
export function profileInputs(store, state) {
  const inputs = [];
  for (const [kind, { path }] of Object.entries(PROFILE_KINDS)) {
    const profile = state[kind] !== "" ? store.get(kind, state[kind]) : null;
    if (profile) inputs.push({ path, text: profile.text });
  }
  return inputs;
}
