// The results of one point: each figure with its symbol, its meaning and
// its unit, the warnings with what they mean, and a fault as the error and
// what it means.  Every figure carries data-symbol and data-value, the
// value exactly as the command's CSV writes it.
"use strict";

function element(tag, className, text) {
  const e = document.createElement(tag);
  if (className) e.className = className;
  if (text !== undefined) e.textContent = text;
  return e;
}

// <span class="value" data-symbol data-value>TEXT</span>
function valueElement(symbol, text) {
  const v = element("span", "value", text === "" ? "–" : text);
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

// What a point without warnings has passed: the checks of the warnings
// column, no more.  The page opens no document, so the section on how far
// the figures go is named, not linked.
const NO_WARNINGS =
  "No warnings: the inputs are within the ranges the model's formulas hold for, the heat balance found net heat, " +
  "the temperature is below melting, the speed is clear of the dynamic factor's resonance, the drill is no " +
  "thinner than its stem, and the forces, the friction and the integrals are within their laws. How far the " +
  "figures can be trusted even so: “What to read into the figures” in doc/model.md.";

// The point's warnings, each with its meaning, or what it was checked for.
function warningsElement(names) {
  const box = element("section", names === "" ? "warnings none" : "warnings");
  box.dataset.symbol = "warnings";
  box.dataset.value = names;
  if (names === "") {
    box.append(element("p", null, NO_WARNINGS));
    return box;
  }
  box.append(element("h3", null, "Warnings: do not act on these figures"));
  const list = element("ul");
  for (const name of names.split(";")) {
    const item = element("li");
    item.append(element("span", "warning-name", name), ": ", WARNINGS[name] || "a condition outside the model's range");
    list.append(item);
  }
  box.append(list);
  return box;
}

// "error 11 (division by zero) at location 510" and what it means.
function faultElement(row, faults) {
  const error = Number(row.error);
  const box = element("section", "fault");
  box.setAttribute("role", "alert");
  box.append(element("h3", null, "No results: the calculation faulted"));
  const what = element("p");
  what.append(
    "error ",
    valueElement("error", row.error),
    " (" + (faults[error] || "unknown error") + ") at location ",
    valueElement("location", row.location)
  );
  box.append(what);
  const meaning =
    (FAULTS[error] || "the calculation could not go on") +
    ", at step " +
    row.location +
    " of the model, so this point has no figures." +
    (row.warnings ? " The warnings below say which input is outside the model's range." : "");
  box.append(element("p", "meaning", meaning.charAt(0).toUpperCase() + meaning.slice(1)));
  return box;
}

// Whether the point keeps the limits, and the best point's note.
function limitsElement(row) {
  const items = [];
  if ("withinLimits" in row) items.push(quantityItem("withinLimits", "keeps every limit", row.withinLimits, ""));
  if ("violated" in row) items.push(quantityItem("violated", "limits it breaks", row.violated, ""));
  if ("best" in row) {
    const word = row.best.startsWith("none") ? "none" : row.best;
    items.push(quantityItem("best", BEST_WORDS[word] || "the best point of its group", row.best, ""));
  }
  return items.length > 0 ? group("Limits", items) : null;
}

// What the tolerance box gave: the smallest margin to a limit and each
// limited result's worst value over the box's corners.
function boxElement(row, columns, units) {
  const items = [];
  if ("margin" in row) items.push(quantityItem("margin", BOX_FIGURES.margin[0], row.margin, BOX_FIGURES.margin[1]));
  for (const symbol of Object.keys(row)) {
    const derived = derivedColumn(symbol);
    if (!derived || derived.suffix !== "worst") continue;
    const meaning = DERIVED_SUFFIXES.worst;
    items.push(quantityItem(symbol, meaning, row[symbol], columnUnit(columns, symbol, units)));
  }
  return items.length > 0 ? group("Over the tolerance box", items) : null;
}

// The spread of the samples: the share that broke a limit or warned, and a
// table of each result's percentiles, a line a result.
function spreadElement(row, columns, units) {
  const results = [];
  for (const symbol of Object.keys(row)) {
    const derived = derivedColumn(symbol);
    if (derived && derived.suffix !== "worst" && !results.includes(derived.result)) results.push(derived.result);
  }
  if (results.length === 0 && !("breakShare" in row)) return null;
  const section = element("section", "group spread");
  section.append(element("h3", null, "Spread of the samples"));
  if ("breakShare" in row) {
    const list = element("dl");
    list.append(quantityItem("breakShare", BOX_FIGURES.breakShare[0], row.breakShare, BOX_FIGURES.breakShare[1]));
    section.append(list);
  }
  if (results.length > 0) {
    const table = element("table", "percentiles");
    const head = element("tr");
    for (const text of ["result", "p5", "p50", "p95", ""]) head.append(Object.assign(element("th", null, text), { scope: "col" }));
    table.append(element("thead"), element("tbody"));
    table.tHead.append(head);
    for (const result of results) {
      const tr = element("tr");
      tr.append(Object.assign(element("th", "symbol", result), { scope: "row" }));
      for (const suffix of ["p5", "p50", "p95"]) {
        const symbol = result + "." + suffix;
        const td = element("td");
        if (symbol in row) td.append(valueElement(symbol, row[symbol]));
        tr.append(td);
      }
      tr.append(element("td", "unit", columnUnit(columns, result, units)));
      table.tBodies[0].append(tr);
    }
    const wrap = element("div", "table-wrap");
    wrap.tabIndex = 0;
    wrap.setAttribute("role", "region");
    wrap.setAttribute("aria-label", "Each result's percentiles over the samples");
    wrap.append(table);
    section.append(wrap);
  }
  return section;
}

// The columns of the row that no other part shows (a column of a newer
// command than this page), by their symbols alone.
function otherElement(row, shownSymbols, columns, units) {
  const items = Object.keys(row)
    .filter((symbol) => !shownSymbols.has(symbol))
    .map((symbol) => quantityItem(symbol, "", row[symbol], columnUnit(columns, symbol, units)));
  return items.length > 0 ? group("Other columns", items) : null;
}

// Fills `container` with the point of `row` ({symbol: text}); `units` is
// "own" or "si", `columns` the module's columns by symbol.
function showPoint(container, row, columns, units, faults) {
  const parts = [];
  const faulted = row.error !== undefined && row.error !== "";
  if (faulted) parts.push(faultElement(row, faults));
  if ("warnings" in row) parts.push(warningsElement(row.warnings));
  const limits = limitsElement(row);
  if (limits) parts.push(limits);
  const box = boxElement(row, columns, units);
  if (box) parts.push(box);
  const spread = spreadElement(row, columns, units);
  if (spread) parts.push(spread);
  if (!faulted) {
    for (const g of RESULT_GROUPS) {
      const items = g.results
        .filter(([symbol]) => symbol in row)
        .map(([symbol, meaning]) => quantityItem(symbol, meaning, row[symbol], unitOf(columns, symbol, units)));
      if (items.length > 0) parts.push(group(g.title, items));
    }
  }
  const inputs = INPUTS.filter((i) => i.symbol in row).map((i) =>
    quantityItem(i.symbol, i.meaning, row[i.symbol], unitOf(columns, i.symbol, units))
  );
  if (inputs.length > 0) parts.push(group("The inputs as calculated", inputs));
  // Every column has its place above but those of a newer command; a
  // faulted point's results are left out on purpose.
  if (!faulted) {
    const placed = new Set(parts.flatMap((p) => [...p.querySelectorAll("[data-symbol]")].map((e) => e.dataset.symbol)));
    for (const symbol of ["error", "location"]) placed.add(symbol);
    const other = otherElement(row, placed, columns, units);
    if (other) parts.push(other);
  }
  container.replaceChildren(...parts);
}
