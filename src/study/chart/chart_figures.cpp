/*
 * Builds the short texts that label a chart from a column's symbol, a value and its unit. The
 * value and the unit are added in separate steps, so a legend can use the figure without its unit.
 */
#include "chart_figures.h"

#include "chart.h"
#include "messages.h"

namespace drill::study {

std::string unitAfter(Column c, Units units) {
    const std::string u = readableUnit(c, units);
    if (u.empty()) return "";
    // Only the bare degree sign joins the number; "°C" is another string and keeps its space.
    return (u == "°" ? "" : " ") + u;
}

std::string axisTitle(Column c, Units units) {
    const std::string u = readableUnit(c, units);
    return std::string(symbol(c)) + (u.empty() ? "" : ", " + u);
}

std::string figure(Column c, Real stored, Units units) {
    std::string text = std::string(symbol(c)) + " = ";
    appendValueText(text, stored, c, units);
    return text;
}

std::string figureWithUnit(Column c, Real stored, Units units) {
    return figure(c, stored, units) + unitAfter(c, units);
}

std::string resultFigure(Column c, const PointOutcome& point, Units units) {
    std::string text = std::string(symbol(c)) + " = ";
    appendQuantityText(text, c, point, units);
    return text + unitAfter(c, units);
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    // The separator depends on the text so far, so an empty first part leaves none: "" then "a"
    // gives "a".
    for (const auto& p : parts) text += (text.empty() ? "" : ", ") + p;
    return text;
}

std::string symbolsOf(std::span<const Column> columns) {
    std::vector<std::string> names;
    for (const Column c : columns) names.emplace_back(symbol(c));
    return joined(names);
}

std::string bestPerText(std::span<const Column> per) {
    return formatted(tr("best point for each {0}"), {symbolsOf(per)});
}

// Returns a view, so the text from tr must outlive its use.
std::string_view bestLabelStart(bool atRangeEnd) { return atRangeEnd ? tr("best (range end): ") : tr("best: "); }

}  // namespace drill::study
