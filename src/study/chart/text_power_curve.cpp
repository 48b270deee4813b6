/*
 * Draws the power curve as two character plots, power above torque, over the same speed scale, and
 * returns them as one UTF-8 string. The entry function settles the width and runs the panel code
 * once per quantity, handing it two accessors that pick that quantity from a spindle sample and
 * from a study point. Each panel fills a grid of cells in which later marks replace earlier ones,
 * then writes the grid row by row and the speed axis under it. Text is measured in terminal
 * columns, not bytes, as the marks and line characters take several bytes each.
 */
#include "text_power_curve.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "chart_text.h"
#include "messages.h"

namespace drill::study {

namespace {

constexpr int kLabelWidth = 9;  // the values' ticks, right-aligned
constexpr int kRows = 12;
constexpr const char* kSpindleMark = "·";
constexpr const char* kPointMark = "o";

std::string padded(std::string_view text, int width) {
    std::string out(static_cast<std::size_t>(std::max(0, width - widthOf(text))), ' ');
    return out.append(text);
}

template <class SpindleOf, class PointOf>
void appendPanel(std::string& out, const PowerCurve& chart, const Scale& values, std::string_view title, int columns,
                 SpindleOf spindleOf, PointOf pointOf) {
    out.append(title).append("\n");
    // The labels, a space and the axis line take 11 columns, so 80 columns leave 69 for the plot.
    const int plot = columns - kLabelWidth - 2;
    auto column = [&](double speed) {
        // With 69 columns a fraction of 0.5 lands in column 34; a speed beyond the scale is held
        // at the edge, so the index always stays within the grid.
        return std::clamp(static_cast<int>(std::lround(chart.speeds.fraction(speed) * (plot - 1))), 0, plot - 1);
    };
    auto row = [&](double v) {
        // Row 0 is the top, hence the inverted fraction: 0.25 gives 0.75 × 11 = 8.25, row 8.
        return std::clamp(static_cast<int>(std::lround((1 - values.fraction(v)) * (kRows - 1))), 0, kRows - 1);
    };
    std::vector<std::vector<std::string>> cells(kRows, std::vector<std::string>(static_cast<std::size_t>(plot), " "));
    auto mark = [&](double speed, double v, const char* m) {
        // A value that is not finite has no row, and rounding it to an integer would give no
        // defined result, so it leaves no mark.
        if (std::isfinite(v)) cells[static_cast<std::size_t>(row(v))][static_cast<std::size_t>(column(speed))] = m;
    };
    // The spindle's line at every column between its samples.
    for (std::size_t k = 1; k < chart.spindle.size(); ++k) {
        const SpindleSample& a = chart.spindle[k - 1];
        const SpindleSample& b = chart.spindle[k];
        for (int c = column(a.speed); c <= column(b.speed); ++c) {
            // Two samples in one column give share 0, which avoids a division by zero and marks
            // the first sample's value. Between columns 10 and 14, column 11 has share 0.25.
            const double share = column(b.speed) == column(a.speed)
                                     ? 0
                                     : static_cast<double>(c - column(a.speed)) / (column(b.speed) - column(a.speed));
            const double speed = a.speed + (b.speed - a.speed) * share;
            mark(speed, spindleOf(a) + (spindleOf(b) - spindleOf(a)) * share, kSpindleMark);
        }
    }
    for (const CurvePoint& p : chart.points) {
        if (!p.best) mark(p.speed, pointOf(p), kPointMark);
    }
    // The best points come last, so that no other point covers them in a shared cell.
    for (const CurvePoint& p : chart.points) {
        if (p.best) mark(p.speed, pointOf(p), kBestMark);
    }
    for (int r = 0; r < kRows; ++r) {
        std::string label;
        for (const Tick& t : values.ticks) {
            // The search runs on after a match, so of two ticks on one row the later label is
            // written.
            if (row(t.value) == r) label = t.label;
        }
        std::string line = padded(label, kLabelWidth) + (label.empty() ? " │" : " ┤");
        for (const std::string& cell : cells[static_cast<std::size_t>(r)]) line += cell;
        line.erase(line.find_last_not_of(' ') + 1);
        out.append(line).append("\n");
    }
    std::string axis(static_cast<std::size_t>(kLabelWidth) + 1, ' ');
    // One space wider than the axis text, which still gets its corner: both then reach the plot's
    // first column.
    std::string labels = axis + " ";
    std::vector<int> at;
    for (const Tick& t : chart.speeds.ticks) at.push_back(column(t.value));
    axis += "└";
    for (int k = 0; k < plot; ++k) axis += std::find(at.begin(), at.end(), k) != at.end() ? "┬" : "─";
    int labelEnd = -1;
    for (std::size_t t = 0; t < at.size(); ++t) {
        const std::string& text = chart.speeds.ticks[t].label;
        // Centred under its tick, but the last ends at the chart's edge
        // rather than wrapping onto a line of its own.
        const int start = std::min(kLabelWidth + 2 + at[t] - widthOf(text) / 2, columns - widthOf(text));
        // The previous label fills the columns up to labelEnd - 1, so at least two blank columns
        // stay between labels.
        if (start <= labelEnd + 1) continue;  // no label over another
        // A label centred left of the plot gets no padding: four characters under column 0 would
        // start at 9, but the line is 11 wide already, so they start at 11.
        labels.append(static_cast<std::size_t>(std::max(0, start - widthOf(labels))), ' ').append(text);
        labelEnd = widthOf(labels);
    }
    out.append(axis).append("\n").append(labels).append("\n");
}

}  // namespace

std::string renderTextPowerCurve(const PowerCurve& chart, TerminalSize size) {
    const int columns = std::max(kLeastColumns, size.columns);
    std::string out = formatted(tr("Spindle: {0}"), {chart.title});
    out += "\n\n";
    appendPanel(
        out,
        chart,
        chart.powers,
        chart.powerTitle,
        columns,
        [](const SpindleSample& s) { return s.power; },
        [](const CurvePoint& p) { return p.power; });
    out += '\n';
    appendPanel(
        out,
        chart,
        chart.torques,
        chart.torqueTitle,
        columns,
        [](const SpindleSample& s) { return s.torque; },
        [](const CurvePoint& p) { return p.torque; });
    // The speed title and the legend stand once, as both panels share the speeds and the marks.
    out.append(chart.speedTitle).append("\n");
    out.append(kSpindleMark).append(" ").append(tr("the spindle at the tool")).append("   ");
    out.append(kPointMark).append(" ").append(tr("a point")).append("   ");
    out.append(kBestMark).append(" ").append(tr("the best point")).append("\n");
    return out;
}

}  // namespace drill::study
