/*
 * Draws each tornado panel as lines of block characters, one line per bar, with the figure beside
 * the bar and a tick axis below. The entry function wraps the title to the width, appends the
 * panels in the order given, and ends with a legend. Bars, zero line and ticks all get their
 * columns from one mapping of the panel's scale, which is what keeps them aligned.
 */
#include "text_tornado.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "chart_text.h"

namespace drill::study {

namespace {

constexpr int kLabelWidth = 9;  // the inputs' symbols, right-aligned
constexpr const char* kBar = "█";
constexpr const char* kWarnedBar = "▒";  // a figure of points with a warning

std::string padded(std::string_view text, int width) {
    std::string out(static_cast<std::size_t>(std::max(0, width - widthOf(text))), ' ');
    return out.append(text);
}

void appendPanel(std::string& out, const TornadoPanel& panel, int columns) {
    out.append(panel.title).append("\n");
    const int plot = columns - kLabelWidth - 1;
    auto column = [&](double v) {
        // With 80 columns the plot has 70, and a fraction of 0.5 gives 34.5, rounded to column 35;
        // values beyond the scale are held at the edge.
        return std::clamp(static_cast<int>(std::lround(panel.scale.fraction(v) * (plot - 1))), 0, plot - 1);
    };
    const int zero = column(0);
    for (const TornadoBar& bar : panel.bars) {
        std::string line = padded(symbol(bar.input), kLabelWidth) + " ";
        int from = zero;
        int to = zero;
        if (bar.elasticity) {
            // The bar takes in the zero column itself, so an elasticity too small to reach the
            // next column still shows one block.
            from = std::min(zero, column(*bar.elasticity));
            to = std::max(zero, column(*bar.elasticity));
        }
        const bool positive = bar.elasticity && *bar.elasticity > 0;
        std::vector<std::string> cells(static_cast<std::size_t>(plot), " ");
        // Set before the bar, whose blocks then replace the zero line in its own row; a row
        // without an elasticity keeps the line.
        cells[static_cast<std::size_t>(zero)] = "│";
        if (bar.elasticity) {
            for (int k = from; k <= to; ++k) cells[static_cast<std::size_t>(k)] = bar.warned ? kWarnedBar : kBar;
        }
        // The figure (ASCII) on the side of the zero line the bar leaves
        // empty; a long note runs on past the plot.
        const int labelWidth = static_cast<int>(bar.label.size());
        // With the zero line at 35, a label of 6 goes to columns 28 to 33 for a positive bar,
        // leaving 34 blank. Other labels, and those without room on the left, start at 37.
        const int labelStart = positive && zero - 1 - labelWidth >= 0 ? zero - 1 - labelWidth : zero + 2;
        for (std::size_t k = 0; k < bar.label.size(); ++k) {
            const std::size_t at = static_cast<std::size_t>(labelStart) + k;
            // Cells past the plot are added as the label needs them, so a long note is never cut.
            if (at >= cells.size()) cells.resize(at + 1, " ");
            cells[at] = std::string(1, bar.label[k]);
        }
        std::string joined;
        for (const std::string& cell : cells) joined += cell;
        line += joined;
        line.erase(line.find_last_not_of(' ') + 1);
        out.append(line).append("\n");
    }
    std::string axis(static_cast<std::size_t>(kLabelWidth) + 1, ' ');
    std::string labels = axis;
    int labelEnd = -1;
    std::vector<int> at;
    for (const Tick& t : panel.scale.ticks) at.push_back(column(t.value));
    for (int k = 0; k < plot; ++k) axis += std::find(at.begin(), at.end(), k) != at.end() ? "┴" : "─";
    for (std::size_t t = 0; t < at.size(); ++t) {
        const std::string& text = panel.scale.ticks[t].label;
        const int start = kLabelWidth + 1 + at[t] - widthOf(text) / 2;
        // The previous label ends at column labelEnd - 1, so at least two blank columns part the
        // labels; a tick whose label is skipped keeps its mark on the axis.
        if (start <= labelEnd + 1) continue;  // no label over another
        labels.append(static_cast<std::size_t>(std::max(0, start - widthOf(labels))), ' ').append(text);
        labelEnd = widthOf(labels);
    }
    out.append(axis).append("\n").append(labels).append("\n");
}

}  // namespace

std::string renderTextTornado(const Tornado& tornado, TerminalSize size) {
    const int columns = std::max(kLeastColumns, size.columns);
    std::string out;
    for (const std::string& line : wrapped(commaParts(tornado.title), " ", columns, widthOf))
        out.append(line).append("\n");
    for (const TornadoPanel& panel : tornado.panels) {
        // A blank line sets each panel off from the title or the panel before it.
        out += '\n';
        appendPanel(out, panel, columns);
    }
    out.append("\n").append(kBar).append(" ");
    out.append(tr("elasticity: relative change of the result over that of the input")).append("\n");
    // The plus-minus sign is passed in: the catalog's originals are ASCII.
    // xgettext:no-c-format
    out.append(formatted(tr("  (each moved {0}1% of its value, {0}0.01 at 0); {1} a warning"), {"±", kWarnedBar}));
    out.append("\n");
    return out;
}

}  // namespace drill::study
