// The results of one point: each figure with its symbol, its meaning and
// its unit, the warnings with what they mean, and a fault as the error and
// what it means, all in the catalog's words.  Every figure carries
// data-symbol and data-value, the value exactly as the command's CSV
// writes it; what it shows has the language's decimal sign.  The page's
// own words are in the language it is drawn in (texts.js).

import { shownFigure } from "./language.js";
import { say } from "./texts.js";

// The language the point is being drawn in (showPoint sets it), and the
// page's words in it.
let language = "en";
const words = (key, ...values) => say(language, key, ...values);

function element(tag, className, text) {
  const e = document.createElement(tag);
  if (className) e.className = className;
  if (text !== undefined) e.textContent = text;
  return e;
}

// <span class="value" data-symbol data-value>TEXT</span>
function valueElement(symbol, text) {
  const v = element("span", "value", text === "" ? "–" : shownFigure(language, text));
  v.dataset.symbol = symbol;
  v.dataset.value = text;
  return v;
}

// One quantity of a list: symbol and meaning, value and unit.
function quantityItem(symbol, meaning, text, unit) {
  const item = element("div", "quantity");
  const term = element("dt");
  term.append(element("span", "symbol", symbol), " ", element("span", "meaning", meaning));
  const figure = element("dd");
  figure.append(valueElement(symbol, text));
  if (unit && text !== "") figure.append(" ", element("span", "unit", unit));
  item.append(term, figure);
  return item;
}

function group(title, items) {
  const section = element("section", "group");
  section.append(element("h3", null, title));
  const list = element("dl");
  list.append(...items);
  section.append(list);
  return section;
}

// The point's warnings, each with its meaning, or the conditions it was
// checked for.
function warningsElement(catalog, names) {
  const box = element("section", names === "" ? "warnings none" : "warnings");
  box.dataset.symbol = "warnings";
  box.dataset.value = names;
  if (names === "") {
    box.append(element("p", null, words("noWarnings", catalog.warnings.length)));
    const details = element("details");
    details.append(element("summary", null, words("checkedFor")));
    const list = element("ul");
    for (const w of catalog.warnings) {
      const item = element("li");
      item.append(element("span", "warning-name", w.name), " (" + w.threshold + "): " + w.meaning);
      list.append(item);
    }
    details.append(list);
    box.append(details);
    return box;
  }
  box.append(element("h3", null, words("warningsTitle")));
  const list = element("ul");
  for (const name of names.split(";")) {
    const item = element("li");
    const warning = catalog.warningByName.get(name);
    item.append(element("span", "warning-name", name), ": ", warning ? warning.meaning : "");
    list.append(item);
  }
  box.append(list);
  return box;
}

// "error 11 (and its meaning) at location 510", and that the point has
// no figures.
function faultElement(catalog, row) {
  const box = element("section", "fault");
  box.setAttribute("role", "alert");
  box.append(element("h3", null, words("faultTitle")));
  const what = element("p");
  const meaning = catalog.faultMeaning(Number(row.error));
  what.append(
    words("faultError"),
    valueElement("error", row.error),
    meaning ? " (" + meaning + ")" : "",
    words("faultLocation"),
    valueElement("location", row.location)
  );
  box.append(what);
  box.append(
    element(
      "p",
      "meaning",
      words("faultMeaning") + (row.warnings ? words("faultWarnings") : "")
    )
  );
  return box;
}

// Whether the point keeps the limits, and the best point's word.
function limitsElement(catalog, row) {
  const items = [];
  for (const symbol of ["withinLimits", "violated"]) {
    if (symbol in row) items.push(quantityItem(symbol, catalog.meaningOf(symbol), row[symbol], ""));
  }
  if ("best" in row) items.push(quantityItem("best", catalog.bestMeaning(row.best) || catalog.meaningOf("best"), row.best, ""));
  return items.length > 0 ? group(words("limitsGroup"), items) : null;
}

// What the tolerance box gave: the smallest margin to a limit and each
// limited result's worst value over the box's corners.
function boxElement(catalog, row, units, spreadSymbols) {
  const items = Object.keys(row)
    .filter((symbol) => catalog.kindOf(symbol) === "derived" && !spreadSymbols.has(symbol))
    .filter((symbol) => catalog.derivedOf(symbol).pattern.of !== "carried")
    .map((symbol) => quantityItem(symbol, catalog.meaningOf(symbol), row[symbol], catalog.unitOf(symbol, units)));
  return items.length > 0 ? group(words("boxGroup"), items) : null;
}

// The derived columns of the samples, by their quantity: NAME.p5, ... of
// the patterns of the catalog that take a result's name and need the
// samples.
function spreadColumns(catalog, row) {
  const byResult = new Map();
  const shares = [];
  for (const symbol of Object.keys(row)) {
    const derived = catalog.derivedOf(symbol);
    if (!derived || !derived.pattern.needs.includes("--samples")) continue;
    if (derived.name === "") shares.push(symbol);
    else {
      if (!byResult.has(derived.name)) byResult.set(derived.name, []);
      byResult.get(derived.name).push(symbol);
    }
  }
  return { byResult, shares };
}

// The spread of the samples: the share that broke a limit or warned, and a
// table of each result's percentiles, a line a result.
function spreadElement(catalog, row, units, spread) {
  const { byResult, shares } = spread;
  if (byResult.size === 0 && shares.length === 0) return null;
  const section = element("section", "group spread");
  section.append(element("h3", null, words("spreadGroup")));
  if (shares.length > 0) {
    const list = element("dl");
    for (const s of shares) list.append(quantityItem(s, catalog.meaningOf(s), row[s], catalog.unitOf(s, units)));
    section.append(list);
  }
  if (byResult.size > 0) {
    // The columns' own patterns head the table: NAME.p5 → p5.
    const suffixes = [...byResult.values()][0].map((s) => s.slice(s.lastIndexOf(".") + 1));
    const table = element("table", "percentiles");
    const head = element("tr");
    for (const text of [words("percentileResult"), ...suffixes, ""]) head.append(Object.assign(element("th", null, text), { scope: "col" }));
    table.append(element("thead"), element("tbody"));
    table.tHead.append(head);
    for (const [result, symbols] of byResult) {
      const tr = element("tr");
      tr.append(Object.assign(element("th", "symbol", result), { scope: "row" }));
      for (const symbol of symbols) {
        const td = element("td");
        td.append(valueElement(symbol, row[symbol]));
        td.title = catalog.meaningOf(symbol);
        tr.append(td);
      }
      tr.append(element("td", "unit", catalog.unitOf(result, units)));
      table.tBodies[0].append(tr);
    }
    const wrap = element("div", "table-wrap");
    wrap.tabIndex = 0;
    wrap.setAttribute("role", "region");
    wrap.setAttribute("aria-label", words("percentilesRegion"));
    wrap.append(table);
    section.append(wrap);
  }
  return section;
}

// The groups of the columns of the command's own kinds, in the rows'
// order: the keys of the page's headings for the catalog's kinds.
const GROUPS = [
  ["shopFloorGroup", ["shop-floor"]],
  ["resultsGroup", ["result", "passes"]],
];

// Fills `container` with the point of `row` ({symbol: text}) in `units`
// ("own" or "si"), in the words of `catalog` and `shownIn` ("en", "ru").
export function showPoint(container, catalog, row, units, shownIn = "en") {
  language = shownIn;
  const parts = [];
  const faulted = row.error !== undefined && row.error !== "";
  if (faulted) parts.push(faultElement(catalog, row));
  if ("warnings" in row) parts.push(warningsElement(catalog, row.warnings));
  const limits = limitsElement(catalog, row);
  if (limits) parts.push(limits);
  const spread = spreadColumns(catalog, row);
  const spreadSymbols = new Set([...spread.shares, ...[...spread.byResult.values()].flat()]);
  const box = boxElement(catalog, row, units, spreadSymbols);
  if (box) parts.push(box);
  const spreadPart = spreadElement(catalog, row, units, spread);
  if (spreadPart) parts.push(spreadPart);
  const item = (symbol) => quantityItem(symbol, catalog.meaningOf(symbol), row[symbol], catalog.unitOf(symbol, units));
  if (!faulted) {
    for (const [title, kinds] of GROUPS) {
      const items = Object.keys(row).filter((s) => kinds.includes(catalog.kindOf(s))).map(item);
      if (items.length > 0) parts.push(group(words(title), items));
    }
  }
  const inputs = Object.keys(row).filter((s) => catalog.kindOf(s) === "input").map(item);
  if (inputs.length > 0) parts.push(group(words("inputsGroup"), inputs));
  // Every column has its place above but those carried from an input file
  // (and a column of a newer command than this page's catalog); a faulted
  // point's results are left out on purpose.
  if (!faulted) {
    const marked = (p) => [p, ...p.querySelectorAll("[data-symbol]")].filter((e) => e.dataset.symbol);
    const placed = new Set(parts.flatMap((p) => marked(p).map((e) => e.dataset.symbol)));
    for (const symbol of ["error", "location"]) placed.add(symbol);
    const other = Object.keys(row).filter((s) => !placed.has(s)).map(item);
    if (other.length > 0) parts.push(group(words("otherGroup"), other));
  }
  container.replaceChildren(...parts);
}

// The one line a screen reader is told of the point: the figures of
// `decisive` (the quantities limited, the one made best), else its first
// results, whether it keeps the limits, and how many warnings it has, in
// `shownIn`.
export function pointSummary(catalog, row, units, decisive, shownIn = "en") {
  language = shownIn;
  if (row.error !== undefined && row.error !== "") return words("summaryFaulted");
  const named = decisive.filter((s) => s in row);
  const firsts = Object.keys(row).filter((s) => catalog.kindOf(s) === "result").slice(0, 3);
  const figures = (named.length > 0 ? named : firsts)
    .map((s) => s + " " + shownFigure(language, row[s]) + " " + catalog.unitOf(s, units));
  const warnings = row.warnings ? row.warnings.split(";").length : 0;
  const limits = "withinLimits" in row ? words(row.withinLimits === "true" ? "summaryWithin" : "summaryOutside") : "";
  return figures.join(", ") + limits + words("summaryWarnings", warnings) + ".";
}
