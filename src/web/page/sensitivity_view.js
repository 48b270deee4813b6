// The sensitivity of the point shown: the tornado chart the command draws
// of it (--sensitivity --plot) and the command's rows of elasticities, each
// the relative change of a result over that of an input, with the plain
// derivative and its unit, and a note where no elasticity can be had.  The
// figures are the command's text, as its CSV writes them.
import { CsvRows } from "./csv.js";
import { shownFigure } from "./language.js";
import { showSvgImage } from "./study_view.js";
import { say } from "./texts.js";

export class SensitivityView {
  // `parts`: the elements of the view, by role.
  constructor(parts) {
    this.parts = parts;
    this.chartUrl = null;
    this.rows = null; // the CSV's bytes
    this.chart = null; // the SVG's bytes
    this.language = "en";
  }

  hide() {
    this.parts.section.hidden = true;
    this.showChart(null);
    this.rows = this.chart = null;
  }

  // Shows a run's outcome: its rows (bytes, with their line starts), its
  // chart, and its messages, which say why there is neither when it failed;
  // the page's words and figures in `language`.
  show(result, failed, language = "en") {
    this.language = language;
    const { section, message, table, saveRows, saveChart } = this.parts;
    section.hidden = false;
    message.hidden = result.messages.trim() === "";
    message.textContent = result.messages.trim();
    message.classList.toggle("note", !failed);
    this.rows = failed ? null : result.rows;
    this.chart = failed ? null : result.chart;
    this.showChart(this.chart);
    const rows = new CsvRows(this.rows || new Uint8Array(0), this.rows ? result.rowStarts : null);
    const head = document.createElement("tr");
    for (const symbol of rows.columns) {
      const th = document.createElement("th");
      th.scope = "col";
      th.textContent = symbol;
      head.append(th);
    }
    table.tHead.replaceChildren(head);
    const body = document.createElement("tbody");
    for (let i = 0; i < rows.count; ++i) {
      const tr = document.createElement("tr");
      rows.record(i).forEach((text, k) => {
        const td = document.createElement("td");
        td.dataset.symbol = rows.columns[k];
        td.dataset.value = text;
        td.textContent = text === "" ? "–" : shownFigure(language, text);
        tr.append(td);
      });
      body.append(tr);
    }
    table.tBodies[0].replaceWith(body);
    saveRows.disabled = !this.rows;
    saveChart.disabled = !this.chart;
  }

  showChart(chart) {
    const { figure, image } = this.parts;
    this.chartUrl = showSvgImage(figure, image, chart, this.chartUrl, say(this.language, "tornadoChart"));
  }
}
