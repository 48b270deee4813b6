#include "chart_collector.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include "drillcalc/bit_pattern.h"
#include "quote.h"
#include "warnings.h"

namespace drill::study {

namespace {

constexpr std::size_t kNoLine = std::numeric_limits<std::size_t>::max();

std::uint32_t bitsOf(Real r) { return bitPattern<std::uint32_t>(r.value()); }

// The value drawn of a result of a point that did not fault: the stored
// value, the pass count, a shop-floor quantity rounded to a float.
float resultValue(Column c, const PointOutcome& point) {
    if (c == Column::passes) return static_cast<float>(point.results.passes);
    if (isShopFloor(c)) return static_cast<float>(shopFloorValue(c, point));
    return valueOf(c, point).value();
}

// "Temp = 889.3", as the rows write the result.
std::string resultFigure(Column c, const PointOutcome& point, Units units) {
    std::string text = std::string(symbol(c)) + " = ";
    appendQuantityText(text, c, point, units);
    return text;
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
    std::string which;
    for (std::size_t k = 0; k < lineInputs_.size(); ++k) {
        if (k > 0) which += k + 1 == lineInputs_.size() ? " and " : ", ";
        which += std::string(symbol(lineInputs_[k])) + " (" + std::to_string(valuesOf(lineInputs_[k])) + " values)";
    }
    // What would draw it: an input drawn across in place of the one across
    // now, when the lines of the others are few enough; or the input with
    // the most values given as few as the others leave room for.
    std::vector<std::string> advice;
    for (const Column c : lineInputs_) {
        std::uint64_t lines = valuesOf(x_);
        for (const Column other : lineInputs_) {
            if (other != c) lines = std::min<std::uint64_t>(lines * valuesOf(other), kChartMaxLines + 1);
        }
        if (lines <= kChartMaxLines)
            advice.push_back("draw " + std::string(symbol(c)) + " across with --x " + std::string(symbol(c)));
    }
    Column widest = lineInputs_.front();
    for (const Column c : lineInputs_) {
        if (valuesOf(c) > valuesOf(widest)) widest = c;
    }
    std::uint64_t others = 1;
    for (const Column c : lineInputs_) {
        if (c != widest) others = std::min<std::uint64_t>(others * valuesOf(c), kChartMaxLines + 1);
    }
    if (others <= kChartMaxLines) {
        const std::uint64_t most = kChartMaxLines / others;
        advice.insert(advice.begin(),
                      "give " + std::string(symbol(widest)) + " at most " + std::to_string(most) +
                          (most == 1 ? " value" : " values"));
    } else if (advice.empty()) {
        advice.push_back("give the inputs of the lines fewer values: at most " + std::to_string(kChartMaxLines) +
                         " combinations");
    }
    std::string what;
    for (std::size_t k = 0; k < advice.size(); ++k) what += (k == 0 ? "" : ", or ") + advice[k];
    return UsageError("--plot: more than " + std::to_string(kChartMaxLines) + " lines, one for each " +
                      (lineInputs_.size() > 1 ? "combination of " : "value of ") + which + "; " + what);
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
        state = withinLimits(limits_, point, nullptr) ? PointState::Within : PointState::Outside;
    }
    const bool warned = warningsOf(point).any();
    anyOutside_ = anyOutside_ || state == PointState::Outside;
    anyFault_ = anyFault_ || state == PointState::Faulted;
    anyWarned_ = anyWarned_ || (warned && state != PointState::Faulted);
    const float x = inputOf(x_, point.inputs).value();
    for (std::size_t p = 0; p < results_.size(); ++p) {
        const float y = point.faulted ? 0.0f : resultValue(results_[p], point);
        lines_[p][line].push_back({x, y, state, warned});
    }
}

Chart ChartCollector::chart(std::span<const PointOutcome> best, std::span<const Column> per, TickRoom room) {
    Chart chart;
    chart.title = title_;
    chart.x = x_;
    chart.xTitle = axisTitle(x_, units_);
    chart.xFactor = unitsPerStoredUnit(x_, units_);
    chart.legend = legend_;
    chart.limits = !limits_.empty();
    chart.anyOutside = anyOutside_;
    chart.anyFault = anyFault_;
    chart.anyWarned = anyWarned_;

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

    // One best point is labelled; the best of each group are marked, and
    // the legend says what they are.
    if (best.size() == 1 && per.empty()) {
        std::vector<std::string> parts;
        const std::size_t line = lineOf(best.front().inputs);
        if (line != kNoLine && !legend_[line].empty()) parts.push_back(legend_[line]);
        parts.push_back(figure(x_, inputOf(x_, best.front().inputs), units_));
        chart.bestText = joined(parts);
    } else if (!per.empty()) {
        std::vector<std::string> names;
        for (const Column c : per) names.emplace_back(symbol(c));
        chart.bestPerText = "best point for each " + joined(names);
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
            const double value = limit.drawnAt;
            panel.limits.push_back({value, limit.atMost, limit.valueText});
            lo = std::min(lo, value);
            hi = std::max(hi, value);
        }
        if (lo > hi) lo = hi = 0;  // nothing to draw: every point faulted
        panel.y = roundScale(lo, hi, room.up);
        for (const PointOutcome& point : best) {
            panel.best.push_back(BestMark{lineOf(point.inputs),
                                          static_cast<double>(inputOf(x_, point.inputs).value()) * chart.xFactor,
                                          static_cast<double>(resultValue(panel.result, point)) * panel.factor,
                                          resultFigure(panel.result, point, units_)});
        }
        chart.panels.push_back(std::move(panel));
    }
    return chart;
}

}  // namespace drill::study
