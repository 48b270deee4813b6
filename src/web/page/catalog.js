// What the study command knows of itself, as its catalog says it (the
// module's drillcalc_catalog_json): the inputs with their options, symbols,
// meanings and units; the options and flags; the columns of the rows with
// their units and meanings; the warnings, the faults, the best column's
// words and the exit statuses.  The page holds no table of its own of any
// of these: a new input, column or warning of the command shows here as it
// is.

// An option's name without its dashes ("--speed" → "speed"): the page's
// address names options so.
const bare = (name) => name.replace(/^--/, "");

export class Catalog {
  // `json`: the catalog's text, or the object it reads as.
  constructor(json) {
    const c = typeof json === "string" ? JSON.parse(json) : json;
    this.raw = c;
    // The inputs in the command's order: {option ("speed"), symbol,
    // meaning, ownUnit, siUnit, siFactor, default}.
    this.inputs = c.inputs.map((i) => ({ ...i, option: bare(i.option) }));
    this.inputByOption = new Map(this.inputs.map((i) => [i.option, i]));
    this.inputBySymbol = new Map(this.inputs.map((i) => [i.symbol, i]));
    // Every option by its bare name: {name, valueName, help, group, repeatable}.
    this.options = new Map(c.flags.map((f) => [bare(f.name), { ...f, name: bare(f.name) }]));
    this.columns = new Map(c.columns.map((col) => [col.symbol, col]));
    this.derived = c.derivedColumns;
    this.warnings = c.warnings;
    this.warningByName = new Map(c.warnings.map((w) => [w.name, w]));
    this.faults = new Map(c.faults.map((f) => [f.error, f.meaning]));
    this.bestWords = c.bestWords;
    this.statuses = new Map(c.exitStatuses.map((s) => [s.status, s.meaning]));
  }

  // Whether the command's option `name` (bare) is a flag, given without a
  // value.
  isFlag(name) {
    const option = this.options.get(name);
    return option !== undefined && option.valueName === "";
  }

  // The derived column `symbol` is of ("Temp.p95": the pattern
  // "NAME.p95" with Temp for NAME; "margin": itself), as {pattern, name},
  // or null for a column of the command's own or none at all.  A column
  // carried from an input file matches the bare pattern "NAME", and is
  // taken for one only when no other fits.
  derivedOf(symbol) {
    let carried = null;
    for (const d of this.derived) {
      if (d.pattern === "NAME") {
        carried = d;
        continue;
      }
      const at = d.pattern.indexOf("NAME");
      if (at < 0) {
        if (d.pattern === symbol) return { pattern: d, name: "" };
        continue;
      }
      const before = d.pattern.slice(0, at);
      const after = d.pattern.slice(at + "NAME".length);
      if (symbol.length > before.length + after.length && symbol.startsWith(before) && symbol.endsWith(after)) {
        const name = symbol.slice(before.length, symbol.length - after.length);
        if (this.columns.has(name)) return { pattern: d, name };
      }
    }
    return carried && !this.columns.has(symbol) ? { pattern: carried, name: symbol } : null;
  }

  // The unit of the column `symbol` of the rows in `units` ("own" or
  // "si") as people read it ("kG/cm²"): a derived column's is its
  // quantity's, or its own ("%").
  unitOf(symbol, units) {
    const column = this.columns.get(symbol);
    if (column) return units === "si" ? column.siUnitShown : column.ownUnitShown;
    const derived = this.derivedOf(symbol);
    if (!derived) return "";
    if (derived.pattern.unit === "NAME") return derived.name === symbol ? "" : this.unitOf(derived.name, units);
    return derived.pattern.unit;
  }

  // What the column `symbol` means, its quantity named where it is a
  // derived one's.
  meaningOf(symbol) {
    const column = this.columns.get(symbol);
    if (column) return column.meaning;
    const derived = this.derivedOf(symbol);
    return derived ? derived.pattern.meaning.replaceAll("NAME", derived.name) : "";
  }

  // The kind of the column `symbol` ("input", "result", "shop-floor", ...;
  // "derived" for a column derived from another, "" for an unknown one).
  kindOf(symbol) {
    const column = this.columns.get(symbol);
    if (column) return column.kind;
    return this.derivedOf(symbol) ? "derived" : "";
  }

  // What a best column's text says of its row: the meaning of the word it
  // starts with ("none within the limits: Temp<=900").
  bestMeaning(text) {
    const word = this.bestWords.find((w) => text === w.word || text.startsWith(w.word + ":"));
    return word ? word.meaning : "";
  }

  // The meaning of an exit status ("some point faulted (its row says so)").
  statusMeaning(status) {
    return this.statuses.get(status) ?? "";
  }

  // The meaning of a fault's error number, as the catalog words it.
  faultMeaning(error) {
    return this.faults.get(error) ?? "";
  }
}
