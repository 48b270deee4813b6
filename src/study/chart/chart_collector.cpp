#include "chart_collector.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include "drillcalc/bit_pattern.h"
#include "quote.h"

namespace drill::study {

namespace {

constexpr std::size_t kNoLine = std::numeric_limits<std::size_t>::max();

std::uint32_t bitsOf(Real r) { return bitPattern<std::uint32_t>(r.value()); }

// The stored value of a result of a point that did not fault.
float resultValue(Column c, const PointOutcome& point) {
    return c == Column::passes ? static_cast<float>(point.results.passes) : valueOf(c, point).value();
}

std::string axisTitle(Column c, Units units) {
    const std::string u = chartUnit(c, units);
    return std::string(symbol(c)) + (u.empty() ? "" : ", " + u);
}

// "S = 0.013", as the rows write the value.
std::string figure(Column c, Real stored, Units units) {
    std::string text = std::string(symbol(c)) + " = ";
    appendValueText(text, stored, c, units);
    return text;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& p : parts) text += (text.empty() ? "" : ", ") + p;
    return text;
}

}  // namespace

ChartCollector::ChartCollector(const ChartRequest& request, const StudyPoints& points, Units units,
                               std::vector<Limit> limits)
    : units_(units), limits_(std::move(limits)), results_(chartResults(request.y)) {
    if (points.count() > kChartMaxPoints) {
        throw UsageError("--plot: a chart draws at most " + std::to_string(kChartMaxPoints) +
                         " points; the study has " + std::to_string(points.count()));
    }
    std::array<std::uint64_t, kInputCount> distinct{};
    for (int i = 0; i < kInputCount; ++i) {
        distinct[static_cast<std::size_t>(i)] = points.valuesOf(i) > 1 ? points.distinctValuesOf(i) : 1;
    }
    if (request.x) {
        const std::optional<Column> c = columnNamed(*request.x);
        if (!c || !isInput(*c)) throw UsageError("--x: " + quoteArgument(*request.x) + " is not an input");
        x_ = *c;
    } else {
        // The input with the most values; of equals the one that varies
        // faster, so that a line's points are neighbouring rows.  A single
        // point is drawn against its feed.
        x_ = Column::S;
        std::uint64_t most = 1;
        for (int i = 0; i < kInputCount; ++i) {
            if (distinct[static_cast<std::size_t>(i)] > 1 && distinct[static_cast<std::size_t>(i)] >= most) {
                most = distinct[static_cast<std::size_t>(i)];
                x_ = inputColumn(i);
            }
        }
    }
    for (int i = 0; i < kInputCount; ++i) {
        if (inputColumn(i) != x_ && distinct[static_cast<std::size_t>(i)] > 1) lineInputs_.push_back(inputColumn(i));
    }

    // Every point's line, before anything is computed: the lines are
    // known (and counted) in the order of their first rows.
    StudyPoints::Cursor cursor(points, 0);
    std::vector<std::string> fixed;
    for (int i = 0; i < kInputCount; ++i) {
        const Column c = inputColumn(i);
        if (c == x_ || distinct[static_cast<std::size_t>(i)] > 1) continue;
        std::string text = figure(c, inputOf(c, cursor.inputs()), units_);
        const std::string u = chartUnit(c, units_);
        if (!u.empty()) text += (u == "°" ? "" : " ") + u;
        fixed.push_back(text);
    }
    title_ = joined(fixed);
    std::vector<std::uint64_t> counts;
    for (std::uint64_t n = 0; n < points.count(); ++n, cursor.advance()) {
        std::size_t line = lineOf(cursor.inputs());
        if (line == kNoLine) {
            if (keys_.size() == kChartMaxLines) throw tooManyLines(distinct);
            line = keys_.size();
            keys_.push_back(keyOf(cursor.inputs()));
            counts.push_back(0);
            std::vector<std::string> values;
            for (const Column c : lineInputs_) values.push_back(figure(c, inputOf(c, cursor.inputs()), units_));
            legend_.push_back(joined(values));
        }
        ++counts[line];
    }
    lines_.assign(results_.size(), std::vector<std::vector<ChartPoint>>(keys_.size()));
    for (auto& panel : lines_) {
        for (std::size_t line = 0; line < panel.size(); ++line) panel[line].reserve(counts[line]);
    }
}

UsageError ChartCollector::tooManyLines(const std::array<std::uint64_t, kInputCount>& distinct) const {
    auto valuesOf = [&](Column c) { return distinct[static_cast<std::size_t>(c)]; };
    // The input to narrow: the one with the most values.
    Column widest = lineInputs_.front();
    std::string which;
    for (std::size_t k = 0; k < lineInputs_.size(); ++k) {
        const Column c = lineInputs_[k];
        if (valuesOf(c) > valuesOf(widest)) widest = c;
        if (k > 0) which += k + 1 == lineInputs_.size() ? " and " : ", ";
        which += std::string(symbol(c)) + " (" + std::to_string(valuesOf(c)) + " values)";
    }
    const std::string name(symbol(widest));
    return UsageError("--plot: more than " + std::to_string(kChartMaxLines) + " lines, one for each " +
                      (lineInputs_.size() > 1 ? "combination of " : "value of ") + which + "; give " + name +
                      " fewer values, or draw it across with --x " + name);
}

std::vector<std::uint32_t> ChartCollector::keyOf(const CalculationInputs& inputs) const {
    std::vector<std::uint32_t> key;
    key.reserve(lineInputs_.size());
    for (const Column c : lineInputs_) key.push_back(bitsOf(inputOf(c, inputs)));
    return key;
}

std::size_t ChartCollector::lineOf(const CalculationInputs& inputs) const {
    for (std::size_t line = 0; line < keys_.size(); ++line) {
        bool same = true;
        for (std::size_t k = 0; k < lineInputs_.size() && same; ++k) {
            same = bitsOf(inputOf(lineInputs_[k], inputs)) == keys_[line][k];
        }
        if (same) return line;
    }
    return kNoLine;
}

void ChartCollector::take(const PointOutcome& point) {
    const std::size_t line = lineOf(point.inputs);
    if (line == kNoLine) return;  // not a point of the study the lines were made for
    PointState state = PointState::Faulted;
    if (!point.faulted) {
        state = withinLimits(limits_, point, units_, nullptr) ? PointState::Within : PointState::Outside;
    }
    anyOutside_ = anyOutside_ || state == PointState::Outside;
    anyFault_ = anyFault_ || state == PointState::Faulted;
    const float x = inputOf(x_, point.inputs).value();
    for (std::size_t p = 0; p < results_.size(); ++p) {
        const float y = point.faulted ? 0.0f : resultValue(results_[p], point);
        lines_[p][line].push_back({x, y, state});
    }
}

Chart ChartCollector::chart(const std::optional<PointOutcome>& best, TickRoom room) {
    Chart chart;
    chart.title = title_;
    chart.x = x_;
    chart.xTitle = axisTitle(x_, units_);
    chart.xFactor = unitsPerStoredUnit(x_, units_);
    chart.legend = legend_;
    chart.limits = !limits_.empty();
    chart.anyOutside = anyOutside_;
    chart.anyFault = anyFault_;

    double xLo = std::numeric_limits<double>::infinity();
    double xHi = -xLo;
    for (auto& panel : lines_) {
        for (auto& line : panel) {
            // Stable: points of equal x stay in row order, in every panel alike.
            std::stable_sort(
                line.begin(), line.end(), [](const ChartPoint& a, const ChartPoint& b) { return a.x < b.x; });
            for (const ChartPoint& p : line) {
                xLo = std::min(xLo, chart.xOf(p));
                xHi = std::max(xHi, chart.xOf(p));
            }
        }
    }
    if (xLo > xHi) xLo = xHi = 0;  // no point at all
    chart.xScale = roundScale(xLo, xHi, room.across);

    std::size_t bestLine = kNoLine;
    if (best) {
        bestLine = lineOf(best->inputs);
        std::vector<std::string> parts;
        if (bestLine != kNoLine && !legend_[bestLine].empty()) parts.push_back(legend_[bestLine]);
        parts.push_back(figure(x_, inputOf(x_, best->inputs), units_));
        chart.bestText = joined(parts);
    }

    for (std::size_t p = 0; p < results_.size(); ++p) {
        Panel panel;
        panel.result = results_[p];
        panel.title = axisTitle(panel.result, units_);
        panel.factor = unitsPerStoredUnit(panel.result, units_);
        panel.lines = std::move(lines_[p]);
        double lo = std::numeric_limits<double>::infinity();
        double hi = -lo;
        for (const auto& line : panel.lines) {
            for (const ChartPoint& point : line) {
                const double y = panel.yOf(point);
                if (point.state == PointState::Faulted || !std::isfinite(y)) continue;
                lo = std::min(lo, y);
                hi = std::max(hi, y);
            }
        }
        // A limit is drawn where it is, however far from the points.
        for (const Limit& limit : limits_) {
            if (limit.column != panel.result) continue;
            const double value = extended::toDouble(limit.bound.value());
            const std::size_t op = limit.text.find(limit.atMost ? "<=" : ">=");
            panel.limits.push_back({value, limit.atMost, limit.text.substr(op + 2)});
            lo = std::min(lo, value);
            hi = std::max(hi, value);
        }
        if (lo > hi) lo = hi = 0;  // nothing to draw: every point faulted
        panel.y = roundScale(lo, hi, room.up);
        if (best) {
            const bool passes = panel.result == Column::passes;
            const Real stored = passes ? Real() : valueOf(panel.result, *best);
            panel.best = BestMark{
                bestLine,
                static_cast<double>(inputOf(x_, best->inputs).value()) * chart.xFactor,
                static_cast<double>(resultValue(panel.result, *best)) * panel.factor,
                passes ? "passes = " + std::to_string(best->results.passes) : figure(panel.result, stored, units_)};
        }
        chart.panels.push_back(std::move(panel));
    }
    return chart;
}

}  // namespace drill::study
