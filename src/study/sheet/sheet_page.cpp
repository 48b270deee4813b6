/*
 * Turns a SheetFacts into the text of one HTML page, appended piece by piece to a single string
 * from the doctype to the footer. sheetPage sets the order and decides which parts appear, the
 * append helpers build the tables, and no state is kept between calls. Text from the facts is
 * escaped as it joins the markup, while the style and the chart go in as they are. The chart must
 * therefore have been through inlineSvg first, as SheetReporter::finish sees to.
 */
#include "sheet_page.h"

#include "html_text.h"
#include "messages.h"

namespace drill::study {

namespace {

// The page's style: A4 portrait with margins a printer keeps, the figures
// large enough to be read at arm's length at the machine, and the chart
// scaled to what is left of the page so that the sheet stays one page.
constexpr const char* kStyle = R"(@page { size: A4 portrait; margin: 12mm; }
* { box-sizing: border-box; }
html { font: 10pt/1.25 "DejaVu Sans", "Liberation Sans", Arial, sans-serif; color: #000; background: #fff; }
body { margin: 0 auto; max-width: 186mm; }
header { display: flex; justify-content: space-between; align-items: baseline; gap: 6mm;
  border-bottom: 2px solid #000; padding-bottom: 2mm; margin-bottom: 2mm; }
h1 { font-size: 16pt; margin: 0; white-space: nowrap; }
.label { font-size: 13pt; font-weight: bold; margin: 0; text-align: right; }
h2 { font-size: 11pt; margin: 2.5mm 0 1mm; border-bottom: 1px solid #888; }
.pair { display: flex; gap: 6mm; }
.pair > * { flex: 1 1 0; }
.pair > .drill { flex: 0.6 1 0; }
.pair > .figures { flex: 1.2 1 0; }
table { border-collapse: collapse; width: 100%; }
td, th { padding: 0.5mm 1.5mm; vertical-align: baseline; text-align: left; }
tr + tr td, tr + tr th { border-top: 1px solid #ccc; }
.symbol { font-weight: bold; white-space: nowrap; width: 1%; }
.meaning { color: #333; font-size: 8.5pt; }
.value { text-align: right; white-space: nowrap; font-variant-numeric: tabular-nums; width: 1%; }
.figures .value { font-size: 11.5pt; font-weight: bold; }
.figures .meaning { padding-left: 0; }
.notes { margin: 0 0 1mm; padding-left: 5mm; }
.groups { font-size: 8.5pt; }
.groups th { border-bottom: 1px solid #000; }
.groups td { text-align: right; font-variant-numeric: tabular-nums; }
.groups td:last-child { text-align: left; }
.more { margin: 0.5mm 0 0; font-size: 8.5pt; }
.limits { margin: 0; }
.chart { margin: 2mm 0 0; text-align: center; }
.chart svg { width: 100%; height: auto; max-height: 150mm; }
footer { margin-top: 2mm; border-top: 1px solid #888; font-size: 8pt; color: #333; }
/* On paper the chart takes what the page has left below the figures, so
   that the sheet stays one page whatever the study shows above it. */
@media print {
  body { max-width: none; height: 271mm; display: flex; flex-direction: column; }
  .chart { flex: 1 1 0; min-height: 60mm; }
  .chart svg { height: 100%; max-height: none; }
}
)";

// "Machine: BTA 1", or the heading alone for a profile without a name.
std::string titled(std::string_view heading, const std::string& name) {
    return name.empty() ? std::string(heading) : std::string(heading) + ": " + name;
}

// A line's cells: its symbol, what it is and its figure; a kind of cell
// that no line of the table has is left out.
void appendEntries(std::string& page, const std::vector<SheetEntry>& entries, const char* tableClass) {
    // The first pass finds which kinds of cell the table has, so that the second gives its rows
    // the same columns. If one of three entries has a symbol, the other two get an empty symbol
    // cell and their meanings stay aligned.
    bool symbols = false;
    bool meanings = false;
    for (const SheetEntry& e : entries) {
        symbols = symbols || !e.symbol.empty();
        meanings = meanings || !e.meaning.empty();
    }
    page += "<table class=\"";
    page += tableClass;
    page += "\">\n";
    for (const SheetEntry& e : entries) {
        page += "<tr>";
        if (symbols) page += "<td class=\"symbol\">" + htmlEscaped(e.symbol) + "</td>";
        if (meanings) page += "<td class=\"meaning\">" + htmlEscaped(e.meaning) + "</td>";
        // Decided row by row, unlike the cells before it: as the last cell, its absence shortens
        // the row and shifts nothing.
        if (!e.value.empty()) page += "<td class=\"value\">" + htmlEscaped(e.value) + "</td>";
        page += "</tr>\n";
    }
    page += "</table>\n";
}

// The class goes on the section as well as the table, because the section is the flex item that
// rules such as .pair > .drill size. It is joined unescaped, so it has to be a plain class name.
void appendSection(std::string& page, std::string_view heading, const std::vector<SheetEntry>& entries,
                   const char* tableClass) {
    page += "<section class=\"";
    page += tableClass;
    page += "\"><h2>" + htmlEscaped(heading) + "</h2>\n";
    appendEntries(page, entries, tableClass);
    page += "</section>\n";
}

// Rows are not checked against the header's length, so they must already have its columns. The
// style aligns a row's last cell left and the others right.
void appendGroups(std::string& page, const SheetTable& table) {
    page += "<section><h2>" + htmlEscaped(tr("Every group's best point")) + "</h2>\n<table class=\"groups\">\n<tr>";
    for (const std::string& h : table.header) page += "<th>" + htmlEscaped(h) + "</th>";
    page += "</tr>\n";
    for (const auto& row : table.rows) {
        page += "<tr>";
        for (const std::string& cell : row) page += "<td>" + htmlEscaped(cell) + "</td>";
        page += "</tr>\n";
    }
    page += "</table>\n";
    if (!table.more.empty()) page += "<p class=\"more\">" + htmlEscaped(table.more) + "</p>\n";
    page += "</section>\n";
}

}  // namespace

// An XML declaration has no place inside an HTML body, so everything before the svg element is
// dropped. Text without one, such as that of a study that draws no chart, gives an empty string,
// and sheetPage then leaves the figure out.
std::string inlineSvg(const std::string& svgDocument) {
    const std::size_t start = svgDocument.find("<svg");
    return start == std::string::npos ? std::string() : svgDocument.substr(start);
}

std::string sheetPage(const SheetFacts& facts) {
    const std::string title = std::string(tr("Process sheet"));
    std::string page = "<!DOCTYPE html>\n<html lang=\"" + htmlEscaped(facts.languageCode) + "\">\n<head>\n";
    page += "<meta charset=\"utf-8\">\n";
    // Nothing from elsewhere and no script: the sheet is a document.
    page += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n";
    page += "<title>" + htmlEscaped(facts.label.empty() ? title : title + ": " + facts.label) + "</title>\n";
    page += "<style>\n";
    // Must stay unescaped: character references are not decoded inside a style element, so an
    // escaped > would break selectors such as .pair > *.
    page += kStyle;
    page += "</style>\n</head>\n<body>\n<header><h1>" + htmlEscaped(title) + "</h1>";
    if (!facts.label.empty()) page += "<p class=\"label\">" + htmlEscaped(facts.label) + "</p>";
    page += "</header>\n";

    // A name alone is enough: a profile with a name and no entries still gets its heading, over an
    // empty table.
    const bool drill = !facts.drill.empty() || !facts.drillName.empty();
    const bool machine = !facts.machine.empty() || !facts.machineName.empty();
    if (drill || machine) {
        // At the full 186 mm the 6 mm gap leaves 180 mm, shared 0.6 to 1: 67.5 mm for the drill
        // and 112.5 mm for the machine, unless their contents need more.
        page += "<div class=\"pair\">\n";
        if (drill) appendSection(page, titled(tr("Drill"), facts.drillName), facts.drill, "drill");
        if (machine) appendSection(page, titled(tr("Machine"), facts.machineName), facts.machine, "machine");
        page += "</div>\n";
    }

    page += "<section><h2>" + htmlEscaped(facts.pointHeading) + "</h2>\n";
    if (!facts.pointNotes.empty()) {
        page += "<ul class=\"notes\">\n";
        for (const std::string& note : facts.pointNotes) page += "<li>" + htmlEscaped(note) + "</li>\n";
        page += "</ul>\n";
    }
    page += "<div class=\"pair\">\n";
    appendSection(page, tr("Settings"), facts.inputs, "inputs");
    if (!facts.figures.empty()) appendSection(page, tr("Figures at the machine"), facts.figures, "figures");
    page += "</div>\n</section>\n";

    if (!facts.limits.empty()) {
        page += "<section><h2>" + htmlEscaped(tr("Limits")) + "</h2>\n<p class=\"limits\">";
        for (std::size_t i = 0; i < facts.limits.size(); ++i)
            page += (i == 0 ? "" : ", ") + htmlEscaped(facts.limits[i]);
        page += "</p>\n</section>\n";
    }
    if (!facts.warnings.empty()) appendSection(page, tr("Warnings"), facts.warnings, "warnings");
    // The rows decide, not the header: without rows the closing remark is left out too.
    if (!facts.groups.rows.empty()) appendGroups(page, facts.groups);
    // The figure has to stay a direct child of the body: on paper the body is a flex column 271 mm
    // high, and this is the one item in it that grows into the height left over.
    if (!facts.chartSvg.empty()) page += "<figure class=\"chart\">\n" + facts.chartSvg + "</figure>\n";
    page += "<footer>" +
            htmlEscaped(tr("drillcalc calc; the figures to the model's accuracy, the settings as the "
                           "rows write them")) +
            "</footer>\n</body>\n</html>\n";
    return page;
}

}  // namespace drill::study
