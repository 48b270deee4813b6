// The form's machine and drill: for each kind of profile a choice of those
// the page keeps (by their names), its import from a file (a picker, or a
// file dropped on its line), its export as the same bytes and its delete,
// with a line under it for what the study call said of the profile.  The
// view holds nothing of its own: it is drawn from the state and the store
// (render), and tells what is asked of it to `actions`: {imported(kind,
// file), exported(kind, name), deleted(kind, name)}; a choice is a field
// of the form, which the form tells as any edit (data-edit).

import { PROFILE_KINDS } from "./profiles.js";
import { say } from "./texts.js";

// The words of each kind's line (texts.js).
const WORDS = {
  machine: { name: "machineProfile", importLabel: "importMachineLabel" },
  drill: { name: "drillProfile", importLabel: "importDrillLabel" },
};

function element(tag, props = {}, ...children) {
  const e = Object.assign(document.createElement(tag), props);
  e.append(...children);
  return e;
}

export class ProfilesView {
  // `root` the element the lines go into, `storageNote` the paragraph that
  // says where the profiles are kept.
  constructor(root, storageNote, language, actions) {
    this.root = root;
    this.storageNote = storageNote;
    this.language = language;
    this.actions = actions;
    this.build();
  }

  say(key, ...values) {
    return say(this.language, key, ...values);
  }

  setLanguage(language) {
    this.language = language;
    this.build();
  }

  build() {
    this.root.replaceChildren(...Object.keys(PROFILE_KINDS).map((kind) => this.line(kind)));
  }

  line(kind) {
    const id = "in-" + kind;
    const choice = element("select", { id, name: kind });
    choice.dataset.edit = kind;
    choice.setAttribute("aria-describedby", "status-" + kind);
    const label = element("label", { htmlFor: id, textContent: this.say(WORDS[kind].name) });
    const picker = element("input", { type: "file", id: "import-" + kind, accept: ".toml,text/plain", hidden: true });
    picker.addEventListener("change", () => {
      if (picker.files.length > 0) this.actions.imported(kind, picker.files[0]);
      picker.value = "";
    });
    const importButton = this.button("import-button-" + kind, "importProfile", () => picker.click());
    importButton.setAttribute("aria-label", this.say(WORDS[kind].importLabel));
    const exportButton = this.button("export-" + kind, "exportProfile", () =>
      this.actions.exported(kind, choice.value)
    );
    const deleteButton = this.button("delete-" + kind, "deleteProfile", () =>
      this.actions.deleted(kind, choice.value)
    );
    const note = element("p", { className: "field-error", id: "error-" + id, hidden: true });
    const status = element("p", { className: "hint", id: "status-" + kind, role: "status" });
    const line = element(
      "div",
      { className: "profile", id: "profile-" + kind },
      label,
      element("div", { className: "profile-line" }, choice, importButton, exportButton, deleteButton, picker),
      note,
      status
    );
    line.classList.add("field");
    // A file dropped on the line is imported as this kind of profile.
    line.addEventListener("dragover", (event) => {
      event.preventDefault();
      line.classList.add("dropping");
    });
    line.addEventListener("dragleave", () => line.classList.remove("dropping"));
    line.addEventListener("drop", (event) => {
      event.preventDefault();
      line.classList.remove("dropping");
      const file = event.dataTransfer && event.dataTransfer.files[0];
      if (file) this.actions.imported(kind, file);
    });
    return line;
  }

  button(id, text, onClick) {
    const b = element("button", { type: "button", id, textContent: this.say(text) });
    b.addEventListener("click", onClick);
    return b;
  }

  // The choices as the store holds them, the state's chosen (a name the
  // store does not hold stays chosen, so that the page can say so), and
  // where the store keeps them.
  render(state, store) {
    for (const kind of Object.keys(PROFILE_KINDS)) {
      const choice = this.root.querySelector("#in-" + kind);
      const names = store.names(kind);
      if (state[kind] !== "" && !names.includes(state[kind])) names.push(state[kind]);
      const options = [new Option(this.say("noProfile"), ""), ...names.map((n) => new Option(n, n))];
      const same =
        choice.options.length === options.length && options.every((o, i) => choice.options[i].value === o.value);
      if (!same) choice.replaceChildren(...options);
      choice.value = state[kind];
      const held = state[kind] !== "" && store.get(kind, state[kind]) !== null;
      this.root.querySelector("#export-" + kind).disabled = !held;
      this.root.querySelector("#delete-" + kind).disabled = !held;
    }
    const note = { unavailable: "storageUnavailable", full: "storageFull", foreign: "storageForeign" }[store.status];
    this.storageNote.hidden = !note;
    this.storageNote.textContent = note ? this.say(note) : "";
  }

  // What the page last did with a profile of `kind` ("" for nothing).
  tell(kind, text) {
    this.root.querySelector("#status-" + kind).textContent = text;
  }
}
