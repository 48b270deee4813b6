// A study of many points: its rows as a table, a page of rows at a time,
// the chart the command drew beside it, and the buttons that save the rows
// and the chart as the command wrote them.  The table leads with what a
// planner reads first: the inputs that vary and the results that decide
// (the limited quantities, the best column, the warnings); the other
// columns follow in the command's order.  The saved rows are the
// command's bytes, in its order.  The figures shown have the page's
// language's decimal sign; their data-value is the command's text.

import { shownCount, shownFigure } from "./language.js";
import { say } from "./texts.js";

const ROWS_PER_PAGE = 50;

// The title of an SVG chart (its <title>), to name it for those who do not
// see it.  The chart's title comes first in it: only its head is read,
// since a chart of many points is a long text, slow to parse whole.
function chartTitle(chart) {
  const head = new TextDecoder().decode(chart.subarray(0, 8192));
  const start = head.indexOf("<title>");
  const end = head.indexOf("</title>", start);
  if (start < 0 || end < 0) return "";
  const svg = "<svg xmlns='http://www.w3.org/2000/svg'>" + head.slice(start, end) + "</title></svg>";
  return new DOMParser().parseFromString(svg, "image/svg+xml").documentElement.textContent;
}

// Shows the SVG `chart` (its bytes; null hides `figure`) in `image` as an
// image: the SVG is shown, never run.  `url`, the object URL shown before,
// is released; returns the one shown now, or null.
export function showSvgImage(figure, image, chart, url, what) {
  if (url) URL.revokeObjectURL(url);
  figure.hidden = !chart;
  if (!chart) {
    image.removeAttribute("src");
    image.alt = "";
    return null;
  }
  const title = chartTitle(chart);
  image.alt = title ? what + ": " + title : what;
  const shown = URL.createObjectURL(new Blob([chart], { type: "image/svg+xml" }));
  image.src = shown;
  return shown;
}

// Offers `bytes` as a file download named `name`.
export function saveBytes(bytes, name, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

// The order the table shows `columns` in: `leading` first (those of them
// the rows have), then the rest in the rows' own order.
export function shownOrder(columns, leading) {
  const first = leading.filter((s, i) => columns.includes(s) && leading.indexOf(s) === i);
  const rest = columns.filter((s) => !first.includes(s));
  return [...first, ...rest].map((s) => columns.indexOf(s));
}

export class StudyView {
  // `parts`: the elements of the study's section, by role.
  constructor(parts) {
    this.parts = parts;
    this.rows = null;
    this.order = [];
    this.first = 0;
    this.chartUrl = null;
    this.language = "en";
    parts.firstPage.addEventListener("click", () => this.showPage(0));
    parts.previousPage.addEventListener("click", () => this.showPage(this.first - ROWS_PER_PAGE));
    parts.nextPage.addEventListener("click", () => this.showPage(this.first + ROWS_PER_PAGE));
    parts.lastPage.addEventListener("click", () => this.showPage(this.lastFirst()));
  }

  lastFirst() {
    return Math.max(0, Math.floor((this.rows.count - 1) / ROWS_PER_PAGE) * ROWS_PER_PAGE);
  }

  // Shows a study: `rows` a CsvRows, `chart` the SVG's bytes or null,
  // `unitOf(symbol)` the unit of a column, `leading` the columns shown
  // first, `language` the page's ("en", "ru").
  show(rows, chart, unitOf, leading, language = "en") {
    this.language = language;
    this.rows = rows;
    this.unitOf = unitOf;
    this.order = shownOrder(rows.columns, leading);
    this.showChart(chart);
    this.showHeader();
    this.showPage(0);
  }

  showChart(chart) {
    const { chartFigure, chartImage } = this.parts;
    this.chartUrl = showSvgImage(chartFigure, chartImage, chart, this.chartUrl, say(this.language, "studyChart"));
  }

  showHeader() {
    const head = this.parts.table.tHead;
    const symbols = document.createElement("tr");
    const units = document.createElement("tr");
    units.className = "units";
    for (const k of this.order) {
      const symbol = this.rows.columns[k];
      const th = document.createElement("th");
      th.scope = "col";
      th.textContent = symbol;
      symbols.append(th);
      const unit = document.createElement("th");
      unit.scope = "col";
      unit.textContent = this.unitOf(symbol);
      units.append(unit);
    }
    head.replaceChildren(symbols, units);
  }

  showPage(first) {
    const count = this.rows.count;
    this.first = Math.min(Math.max(0, first), this.lastFirst());
    const end = Math.min(this.first + ROWS_PER_PAGE, count);
    const body = document.createElement("tbody");
    for (let i = this.first; i < end; ++i) {
      const fields = this.rows.record(i);
      const tr = document.createElement("tr");
      for (const k of this.order) {
        const symbol = this.rows.columns[k];
        const text = fields[k] ?? "";
        const td = document.createElement("td");
        td.dataset.symbol = symbol;
        td.dataset.value = text;
        td.textContent = text === "" ? "–" : shownFigure(this.language, text);
        tr.append(td);
        if (symbol === "error" && text !== "") tr.classList.add("faulted");
        if (symbol === "warnings" && text !== "") tr.classList.add("warned");
        // (A group's row without a best point, and a rounded best point that
        // breaks a limit, are outside the limits too.)
        if (symbol === "withinLimits" && text === "false") tr.classList.add("outside");
      }
      body.append(tr);
    }
    this.parts.table.tBodies[0].replaceWith(body);
    const { pageStatus, firstPage, previousPage, nextPage, lastPage } = this.parts;
    const number = (n) => shownCount(this.language, n);
    pageStatus.textContent =
      count === 0
        ? say(this.language, "noRows")
        : say(this.language, "rowsOf", number(this.first + 1), number(end), number(count));
    firstPage.disabled = previousPage.disabled = this.first === 0;
    nextPage.disabled = lastPage.disabled = end >= count;
    this.parts.pager.hidden = count <= ROWS_PER_PAGE;
  }
}
