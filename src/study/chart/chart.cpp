/*
 * Answers the questions that arise in drawing a finished chart: which points have a value, which
 * get a marker, where a value lies against its scale, and how the best point is worded. It also
 * reads the list of results to draw. The functions keep no state and work from the panel or chart
 * passed in.
 */
#include "chart.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "chart_figures.h"
#include "column_list.h"
#include "messages.h"
#include "quote.h"
#include "usage_error.h"

namespace drill::study {

// The finite test covers a quantity that has no value although its point did not fault.
bool drawn(const Panel& panel, std::size_t line, std::size_t i) {
    const ChartPoint& p = panel.lines[line][i];
    return p.state != PointState::Faulted && std::isfinite(panel.yOf(p));
}

AgainstScale againstScale(const Panel& panel, double y) {
    // A hair's room for the rounding of the scale's own ends.
    const double f = panel.y.fraction(y);
    if (f > 1 + 1e-9) return AgainstScale::Above;
    if (f < -1e-9) return AgainstScale::Below;
    return AgainstScale::On;
}

bool marked(const Panel& panel, std::size_t line, std::size_t i, std::size_t most) {
    const std::size_t n = panel.lines[line].size();
    if (!drawn(panel, line, i)) return false;
    // The last point is marked whatever the spacing, so the end of a line shows.
    if (n <= most || i + 1 == n) return true;
    // Where a run of points with a warning starts and ends, so that a
    // thinned line still shows it.
    const auto& points = panel.lines[line];
    if ((i > 0 && points[i - 1].warned != points[i].warned) || (i + 1 < n && points[i + 1].warned != points[i].warned))
        return true;
    // Rounded up, so the spacing alone gives no more than `most` markers: 25 points with room for
    // 10 give (25 + 9) / 10 = 3, which marks points 0, 3, ... 24, nine in all.
    const std::size_t every = (n + most - 1) / std::max<std::size_t>(most, 1);
    if (i % every == 0) return true;
    const bool before = i > 0 && drawn(panel, line, i - 1);
    const bool after = i + 1 < n && drawn(panel, line, i + 1);
    return !before && !after;
}

bool linesNamed(const Chart& chart) { return !(chart.legend.size() == 1 && chart.legend.front().empty()); }

std::string bestLabel(const Chart& chart, std::span<const Panel> panels) {
    std::string label = std::string(bestLabelStart(chart.bestAtRangeEnd)) + chart.bestText;
    // Only the first best mark of a panel is quoted, as the label describes a single best point.
    for (const Panel& panel : panels) {
        if (!panel.best.empty()) label += ", " + panel.best.front().label;
    }
    return label;
}

std::vector<Column> chartResults(const std::optional<std::string>& text) {
    if (!text) return {Column::Temp};
    return columnList("--y", *text, [](std::string_view name, std::optional<Column> c) -> std::string {
        if (!c || !isQuantity(*c) || isInput(*c)) return formatted(tr("{0} is not a result"), {quoteArgument(name)});
        return "";
    });
}

}  // namespace drill::study
