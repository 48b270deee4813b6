/*
 * Turns the outcomes of a study's points into what a renderer draws: panels of lines, or a map of
 * two inputs. The constructor settles all that depends on the inputs alone (the input across,
 * title, ranges, lines or grid) and refuses a study that cannot be drawn, before any outcome
 * arrives. take() then files each outcome under its line or its grid node, and chart() or map(),
 * whichever fits the layout chosen, works out the scales and the best marks. Both move the
 * collected data out, so a collector is finished once and takes no points afterwards.
 */
#include "chart_collector.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include "drillcalc/bit_pattern.h"
#include "quote.h"
#include "typed_value.h"
#include "warnings.h"

namespace drill::study {

namespace {

// Stands for "no such line"; real line numbers stay below kChartMaxLines.
constexpr std::size_t kNoLine = std::numeric_limits<std::size_t>::max();

// Lines are told apart by bit pattern rather than by value, so 0 and negative zero make two lines.
std::uint32_t bitsOf(Real r) { return bitPattern<std::uint32_t>(r.value()); }

// The value drawn of a result of a point that did not fault: the stored
// value, the pass count, a shop-floor quantity rounded to a float.
float resultValue(Column c, const PointOutcome& point) {
    // The pass count and the shop-floor quantities are handled first, each from its own source;
    // what is left is read with valueOf.
    if (c == Column::passes) return static_cast<float>(point.results.passes);
    if (isShopFloor(c)) return static_cast<float>(shopFloorValue(c, point));
    return valueOf(c, point).value();
}

// The unit after a figure: "20 mm", "30°", nothing for a pure number.
std::string unitAfter(Column c, Units units) {
    const std::string u = chartUnit(c, units);
    if (u.empty()) return "";
    // The degree sign follows its figure directly, while other units are set off by a space.
    return (u == "°" ? "" : " ") + u;
}

// "Temp = 889.3 °C", as the rows write the result.
std::string resultFigure(Column c, const PointOutcome& point, Units units) {
    std::string text = std::string(symbol(c)) + " = ";
    appendQuantityText(text, c, point, units);
    return text + unitAfter(c, units);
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

// "S = 0.013 cm/rev".
std::string figureWithUnit(Column c, Real stored, Units units) {
    return figure(c, stored, units) + unitAfter(c, units);
}

// The number of a --y-range's end, in the chart's units.
double rangeEnd(std::string_view whole, std::string_view text) {
    const std::optional<Ext> typed = typedNumber(text);
    // The number must also be finite as a double, since the scales work in doubles. This keeps NaN
    // and infinity out of the comparisons in readRanges.
    if (!typed || !std::isfinite(extended::toDouble(typed->value()))) {
        throw UsageError("--y-range: " + quoteArgument(whole) + ": " + quoteArgument(text) + " is not a number");
    }
    return extended::toDouble(typed->value());
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& p : parts) text += (text.empty() ? "" : ", ") + p;
    return text;
}

// "Np, p".
std::string symbolsOf(std::span<const Column> columns) {
    std::vector<std::string> names;
    for (const Column c : columns) names.emplace_back(symbol(c));
    return joined(names);
}

// "best point for each Np, p": what the marks of the groups' best points are.
std::string bestPerText(std::span<const Column> per) { return "best point for each " + symbolsOf(per); }

}  // namespace

ChartCollector::ChartCollector(const ChartRequest& request, const StudyPoints& points, Units units,
                               std::vector<Limit> limits)
    : units_(units), limits_(std::move(limits)), results_(chartResults(request.y)), logY_(request.logY) {
    // Comes before the loops below, which visit each point and reserve room by the number of
    // points. The bound also keeps the later conversions of point counts to size_t within range.
    if (points.count() > kChartMaxPoints) {
        throw UsageError("--plot: a chart draws at most " + std::to_string(kChartMaxPoints) +
                         " points; the study has " + std::to_string(points.count()));
    }
    // Relies on results_ and logY_ being set already: a named range must belong to a result that
    // is drawn, and a logarithmic scale restricts the low end.
    readRanges(request);
    std::array<std::uint64_t, kInputCount> distinct{};
    std::vector<Column> varying;
    for (int i = 0; i < kInputCount; ++i) {
        // Distinct values are what count: an input given several values that are all equal is
        // fixed, goes into the title and makes no lines.
        distinct[static_cast<std::size_t>(i)] = points.valuesOf(i) > 1 ? points.distinctValuesOf(i) : 1;
        if (distinct[static_cast<std::size_t>(i)] > 1) varying.push_back(inputColumn(i));
    }
    // The input named need not vary. With --x S in a study that varies only Np, each Np becomes a
    // line of its own.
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
            // With >= a later input wins a tie: if Np and S have five values each, S goes across
            // and each Np is a line. An input with a single value is passed over, which keeps S as
            // the choice when nothing varies.
            if (distinct[static_cast<std::size_t>(i)] > 1 && distinct[static_cast<std::size_t>(i)] >= most) {
                most = distinct[static_cast<std::size_t>(i)];
                x_ = inputColumn(i);
            }
        }
    }
    // Each varying input that is not across tells lines apart. The order of lineInputs_ is also
    // the order of the figures in a line's key and its legend entry.
    for (const Column c : varying) {
        if (c != x_) lineInputs_.push_back(c);
    }

    // The inputs that are fixed, in the title.
    StudyPoints::Cursor cursor(points, 0);
    std::vector<std::string> fixed;
    // The first point is enough to read these from, because a fixed input has the same value in
    // all of them. The input across is left out even when it is fixed, since it has the axis.
    for (int i = 0; i < kInputCount; ++i) {
        const Column c = inputColumn(i);
        if (c == x_ || distinct[static_cast<std::size_t>(i)] > 1) continue;
        fixed.push_back(figureWithUnit(c, inputOf(c, cursor.inputs()), units_));
    }
    title_ = joined(fixed);

    // A map: asked for, or for a grid of two inputs whose lines would be
    // too many to tell apart.
    const bool twoInputs = varying.size() == 2 && lineInputs_.size() == 1;
    // twoInputs is tested first, so front() is reached only when there is exactly one line input.
    // A line input of 10 values still gives lines; one of 11 turns the chart into a map without
    // --map. Asking for --map on any other kind of study is an error.
    if (request.map || (twoInputs && distinct[static_cast<std::size_t>(lineInputs_.front())] > kChartMaxLines)) {
        if (!twoInputs) {
            throw UsageError(
                "--map: a map is drawn of a study that varies two inputs, one of them the --x; the study varies " +
                std::to_string(varying.size()) + (varying.empty() ? "" : " (" + symbolsOf(varying) + ")") +
                (varying.size() == 2 ? ", and --x names neither" : ""));
        }
        if (logY_) throw UsageError("--log-y: a map's colour scale is linear; give its range with --y-range");
        layOutMap(points);
        return;
    }

    // Every point's line, before anything is computed: the lines are
    // known (and counted) in the order of their first rows.
    std::vector<std::uint64_t> counts;
    // The cursor still stands at point 0, as the title only read from it. A combination of line
    // inputs not met before opens a new line with its key, count and legend entry, all under the
    // same index.
    for (std::uint64_t n = 0; n < points.count(); ++n, cursor.advance()) {
        std::size_t line = lineOf(cursor.inputs());
        if (line == kNoLine) {
            // Tested before a line is added, so ten lines pass and the eleventh combination ends
            // the walk at once.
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
    // One list for each result and line, with room for exactly the points counted, so that take()
    // appends without reallocating.
    lines_.assign(results_.size(), std::vector<std::vector<ChartPoint>>(keys_.size()));
    for (auto& panel : lines_) {
        for (std::size_t line = 0; line < panel.size(); ++line)
            panel[line].reserve(static_cast<std::size_t>(counts[line]));
    }
}

// Reads each --y-range as either NAME=LO:HI, for one panel, or LO:HI, for the panels without a
// range of their own. Each panel may be named once and the general form given once.
void ChartCollector::readRanges(const ChartRequest& request) {
    for (const std::string& text : request.ranges) {
        std::string_view range = text;
        std::optional<Column> named;
        if (const std::size_t equals = range.find('='); equals != std::string_view::npos) {
            const std::string_view name = range.substr(0, equals);
            named = columnNamed(name);
            if (!named || std::find(results_.begin(), results_.end(), *named) == results_.end()) {
                throw UsageError("--y-range: " + quoteArgument(text) + ": " + quoteArgument(name) +
                                 " is not a result drawn (--y)");
            }
            range.remove_prefix(equals + 1);
        }
        const std::size_t colon = range.find(':');
        if (colon == std::string_view::npos) {
            throw UsageError("--y-range: " + quoteArgument(text) + " is not LO:HI or NAME=LO:HI");
        }
        const Range r{rangeEnd(text, range.substr(0, colon)), rangeEnd(text, range.substr(colon + 1))};
        // Equal ends are refused as well, since a scale from a value to itself has no length.
        if (!(r.lo < r.hi)) throw UsageError("--y-range: " + quoteArgument(text) + ": LO must be below HI");
        if (logY_ && !(r.lo > 0)) {
            throw UsageError("--y-range: " + quoteArgument(text) + ": a logarithmic scale needs LO above 0");
        }
        if (named) {
            for (const auto& [c, given] : namedRanges_) {
                if (c == *named) throw UsageError("--y-range: " + std::string(symbol(c)) + " is given a range twice");
            }
            namedRanges_.emplace_back(*named, r);
        } else {
            if (everyRange_) throw UsageError("--y-range: LO:HI for every panel is given twice");
            everyRange_ = r;
        }
    }
}

// A range given by name goes before the general one: with 0:100 and Temp=0:900, Temp gets 0 to 900
// and the other panels 0 to 100. The result is empty when neither applies, and the scale then
// follows the values.
std::optional<ChartCollector::Range> ChartCollector::rangeOf(Column result) const {
    for (const auto& [c, r] : namedRanges_) {
        if (c == result) return r;
    }
    return everyRange_;
}

// Prepares an empty grid over the distinct values of the two inputs. It needs x_ and the single
// line input to be settled, and it sets map_, by which take() knows that it is filling a map.
void ChartCollector::layOutMap(const StudyPoints& points) {
    MapGrid grid;
    grid.y = lineInputs_.front();
    // The distinct values of the two inputs, in the order of their values
    // (a value and its negative zero are one).
    grid.xs.reserve(static_cast<std::size_t>(points.count()));
    grid.ys.reserve(static_cast<std::size_t>(points.count()));
    StudyPoints::Cursor cursor(points, 0);
    for (std::uint64_t n = 0; n < points.count(); ++n, cursor.advance()) {
        grid.xs.push_back(inputOf(x_, cursor.inputs()).value());
        grid.ys.push_back(inputOf(grid.y, cursor.inputs()).value());
    }
    for (auto* values : {&grid.xs, &grid.ys}) {
        // Sorted and free of duplicates, because take() finds a value's place by binary search.
        // unique compares by value, so 0 and negative zero share one place here, unlike in the
        // keys of the lines.
        std::sort(values->begin(), values->end());
        values->erase(std::unique(values->begin(), values->end()), values->end());
        values->shrink_to_fit();
    }
    // Only a value and its negative zero, two values to the study, leave
    // a single one here; a cell's width is half the way to its neighbours.
    for (const auto& [c, values] : {std::pair{x_, &grid.xs}, std::pair{grid.y, &grid.ys}}) {
        if (values->size() < 2) {
            throw UsageError("--map: " + std::string(symbol(c)) +
                             " has one value across a map (a value and its negative zero are one); a map needs two");
        }
    }
    // The grid can be far larger than the study when the points do not fill it: 2000 points with
    // 2000 different values of each input would need 4,000,000 nodes. The 64-bit product cannot
    // overflow, as each side is at most kChartMaxPoints.
    const std::uint64_t nodes = static_cast<std::uint64_t>(grid.xs.size()) * grid.ys.size();
    if (nodes > kChartMaxPoints) {
        throw UsageError("--plot: a map draws at most " + std::to_string(kChartMaxPoints) + " nodes; " +
                         std::string(symbol(x_)) + " and " + std::string(symbol(grid.y)) + " make more");
    }
    const auto size = static_cast<std::size_t>(nodes);  // at most kChartMaxPoints
    grid.nodes.assign(size, MapNode{});
    // NaN stands for "no value" at a node. It remains where no point falls or where the point
    // faulted, and map() leaves such nodes out of the colour scale.
    grid.values.assign(results_.size(), std::vector<double>(size, std::numeric_limits<double>::quiet_NaN()));
    grid.keeps.assign(limits_.size(), std::vector<bool>(size, false));
    map_ = std::move(grid);
}

// Composes the error for too many lines with advice that would really help. For S across with 2
// values, Np with 3 and p with 5, there are 15 lines; the advice is to give p at most 3 values (3
// × 3 = 9 lines), or to draw p across (2 × 3 = 6 lines).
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
        // The input now across would become a line input in the exchange, so its values count
        // towards the lines.
        std::uint64_t lines = valuesOf(x_);
        for (const Column other : lineInputs_) {
            // Held at one above the limit: that is enough to know there are too many, and the
            // product cannot grow until it overflows.
            if (other != c) lines = std::min<std::uint64_t>(lines * valuesOf(other), kChartMaxLines + 1);
        }
        if (lines <= kChartMaxLines)
            advice.push_back("draw " + std::string(symbol(c)) + " across with --x " + std::string(symbol(c)));
    }
    // Of inputs with equally many values the first is kept, as the comparison is strict.
    Column widest = lineInputs_.front();
    for (const Column c : lineInputs_) {
        if (valuesOf(c) > valuesOf(widest)) widest = c;
    }
    std::uint64_t others = 1;
    for (const Column c : lineInputs_) {
        if (c != widest) others = std::min<std::uint64_t>(others * valuesOf(c), kChartMaxLines + 1);
    }
    if (others <= kChartMaxLines) {
        // Rounded down so that the product stays within the limit: with 4 lines from the other
        // inputs, 10 / 4 leaves 2 values, which makes 8 lines. It is at least 1, because others is
        // at most the limit here.
        const std::uint64_t most = kChartMaxLines / others;
        // Put at the front, so that giving fewer values is advised before changing the input
        // across.
        advice.insert(advice.begin(),
                      "give " + std::string(symbol(widest)) + " at most " + std::to_string(most) +
                          (most == 1 ? " value" : " values"));
    } else if (advice.empty()) {
        // Reached when no change to a single input is enough.
        advice.push_back("give the inputs of the lines fewer values: at most " + std::to_string(kChartMaxLines) +
                         " combinations");
    }
    std::string what;
    for (std::size_t k = 0; k < advice.size(); ++k) what += (k == 0 ? "" : ", or ") + advice[k];
    return UsageError("--plot: more than " + std::to_string(kChartMaxLines) + " lines, one for each " +
                      (lineInputs_.size() > 1 ? "combination of " : "value of ") + which + "; " + what);
}

// The key holds the values in the order of lineInputs_, the order in which lineOf compares them.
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

// Adds one computed point to the layout the constructor prepared. Points may arrive in any order
// for the lines, which chart() sorts by x; on a map the first to reach a node keeps it.
void ChartCollector::take(const PointOutcome& point) {
    PointState state = PointState::Faulted;
    if (!point.faulted) {
        state = withinLimits(limits_, point, nullptr) ? PointState::Within : PointState::Outside;
    }
    const bool warned = warningsOf(point).any();
    anyOutside_ = anyOutside_ || state == PointState::Outside;
    anyFault_ = anyFault_ || state == PointState::Faulted;
    // A faulted point does not count towards the warnings of the chart, though its own flag is
    // still stored with it.
    anyWarned_ = anyWarned_ || (warned && state != PointState::Faulted);
    if (map_) {
        MapGrid& grid = *map_;
        const float x = inputOf(x_, point.inputs).value();
        const float y = inputOf(grid.y, point.inputs).value();
        // lower_bound gives the first value not below x, which need not be x itself. The test
        // after it therefore compares for equality and drops a point that is not on the grid.
        const auto ix = static_cast<std::size_t>(std::lower_bound(grid.xs.begin(), grid.xs.end(), x) - grid.xs.begin());
        const auto iy = static_cast<std::size_t>(std::lower_bound(grid.ys.begin(), grid.ys.end(), y) - grid.ys.begin());
        if (ix == grid.xs.size() || iy == grid.ys.size() || grid.xs[ix] != x || grid.ys[iy] != y) return;
        // Nodes are stored row by row, a row for each y: with 4 values across, ix 1 and iy 2 give
        // node 2 × 4 + 1 = 9. The values and the limits' flags use the same index.
        const std::size_t node = iy * grid.xs.size() + ix;
        if (grid.nodes[node].present) return;  // a value named twice: its first point stands
        grid.nodes[node] = MapNode{true, state, warned};
        // The node is already marked present and faulted; its values stay NaN and its limit flags
        // false.
        if (point.faulted) return;
        for (std::size_t p = 0; p < results_.size(); ++p) {
            // Converted to the chart's units at once, whereas the points of lines keep the stored
            // value and are converted by the panel's factor.
            grid.values[p][node] =
                static_cast<double>(resultValue(results_[p], point)) * unitsPerStoredUnit(results_[p], units_);
        }
        for (std::size_t l = 0; l < limits_.size(); ++l) grid.keeps[l][node] = keeps(limits_[l], point);
        return;
    }
    const std::size_t line = lineOf(point.inputs);
    if (line == kNoLine) return;  // not a point of the study the lines were made for
    const float x = inputOf(x_, point.inputs).value();
    for (std::size_t p = 0; p < results_.size(); ++p) {
        // The 0 of a faulted point only fills the field. Its state must be tested before y is
        // used, as drawn() and the scaling in chart() do.
        const float y = point.faulted ? 0.0f : resultValue(results_[p], point);
        lines_[p][line].push_back({x, y, state, warned});
    }
}

// The line inputs come first and the input across last, so the figures start like the line's
// legend entry.
std::string ChartCollector::bestFigures(const PointOutcome& point) const {
    std::vector<std::string> parts;
    for (const Column c : lineInputs_) parts.push_back(figureWithUnit(c, inputOf(c, point.inputs), units_));
    parts.push_back(figureWithUnit(x_, inputOf(x_, point.inputs), units_));
    return joined(parts);
}

// A range given is used as it stands. Otherwise a logarithmic scale needs both ends above 0: 0 and
// 50 become 5 and 50, and if neither end is above 0 the scale runs from 1 to 10.
Scale ChartCollector::valueScale(Column result, double lo, double hi, int intervals) const {
    if (const std::optional<Range> range = rangeOf(result)) return fixedScale(range->lo, range->hi, intervals, logY_);
    if (logY_) {
        if (!(lo > 0)) lo = hi > 0 ? hi / 10 : 1;
        if (!(hi > 0)) hi = lo * 10;
        return logScale(lo, hi, intervals);
    }
    return roundScale(lo, hi, intervals);
}

// Finishes the line layout. `best` holds the best point or that of each group, and `per` the
// inputs that form the groups; `per` alone decides whether the marks are explained as groups, even
// if there is just one.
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
                // Faulted points widen the horizontal axis too: they have an x, and their marks
                // need a place on it.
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
        chart.bestText = bestFigures(best.front());
    } else if (!per.empty()) {
        chart.bestPerText = bestPerText(per);
    }

    for (std::size_t p = 0; p < results_.size(); ++p) {
        Panel panel;
        panel.result = results_[p];
        panel.title = axisTitle(panel.result, units_);
        panel.factor = unitsPerStoredUnit(panel.result, units_);
        // Leaves lines_[p] empty; from here on the panel owns the points.
        panel.lines = std::move(lines_[p]);
        // The range of the values drawn (above 0 on a logarithmic scale),
        // unless one is given.
        double lo = std::numeric_limits<double>::infinity();
        double hi = -lo;
        auto widen = [&](double v) {
            // A value that is not above 0 has no place on a logarithmic scale and must not move
            // its ends.
            if (!std::isfinite(v) || (logY_ && !(v > 0))) return;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        };
        for (const auto& line : panel.lines) {
            for (const ChartPoint& point : line) {
                if (point.state != PointState::Faulted) widen(panel.yOf(point));
            }
        }
        // A limit is drawn where it is, however far from the points (within
        // a range given, if it lies there).
        const std::optional<Range> range = rangeOf(panel.result);
        for (const Limit& limit : limits_) {
            if (limit.column != panel.result) continue;
            const double value = limit.drawnAt;
            // A limit beyond a given range is left out altogether, unlike a point, which is drawn
            // at the frame. Without a given range the limit widens the scale so that its line
            // shows.
            if (range && (value < range->lo || value > range->hi)) continue;
            if (logY_ && !(value > 0)) continue;
            panel.limits.push_back({value, limit.atMost, limit.valueText});
            widen(value);
        }
        if (lo > hi) lo = hi = logY_ ? 1 : 0;  // nothing to draw: every point faulted
        panel.y = valueScale(panel.result, lo, hi, room.up);
        // What the scale leaves out is drawn at its frame and said so.
        for (const auto& line : panel.lines) {
            for (const ChartPoint& point : line) {
                // Uses the same conditions as drawn(), so that a point without a value does not
                // report the panel as clipped.
                if (point.state == PointState::Faulted || !std::isfinite(panel.yOf(point))) continue;
                const AgainstScale where = againstScale(panel, panel.yOf(point));
                panel.belowRange = panel.belowRange || where == AgainstScale::Below;
                panel.aboveRange = panel.aboveRange || where == AgainstScale::Above;
            }
        }
        chart.anyClipped = chart.anyClipped || panel.belowRange || panel.aboveRange;
        // One mark for each best point in every panel, placed by the line its inputs belong to and
        // converted by the same factors as the panel's points.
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

// Finishes the map layout. It may be called only when the constructor laid out a map, as map_ is
// used without a test.
MapChart ChartCollector::map(std::span<const PointOutcome> best, std::span<const Column> per, TickRoom room) {
    MapGrid& grid = *map_;
    MapChart map;
    map.title = title_;
    map.x = x_;
    map.y = grid.y;
    map.xTitle = axisTitle(x_, units_);
    map.yTitle = axisTitle(grid.y, units_);
    const double xFactor = unitsPerStoredUnit(x_, units_);
    const double yFactor = unitsPerStoredUnit(grid.y, units_);
    for (const float x : grid.xs) {
        map.xs.push_back(static_cast<double>(x) * xFactor);
        // emplace_back adds an empty text and returns it to be filled in place, which keeps the
        // texts and the values at the same index.
        appendValueText(map.xTexts.emplace_back(), Real::fromFloat(x), x_, units_);
    }
    for (const float y : grid.ys) {
        map.ys.push_back(static_cast<double>(y) * yFactor);
        appendValueText(map.yTexts.emplace_back(), Real::fromFloat(y), grid.y, units_);
    }
    map.nodes = std::move(grid.nodes);
    map.anyWarned = anyWarned_;
    map.anyFault = anyFault_;
    // Nodes are absent where the study has no point for a pair of values, as when its points do
    // not form a full grid.
    for (const MapNode& node : map.nodes) map.anyAbsent = map.anyAbsent || !node.present;
    for (std::size_t l = 0; l < limits_.size(); ++l) {
        const Limit& limit = limits_[l];
        // Limits on any column are listed, not just those on the results drawn, each with its own
        // flags by node.
        map.limits.push_back({std::string(symbol(limit.column)) + (limit.atMost ? " ≤ " : " ≥ ") + limit.valueText +
                                  unitAfter(limit.column, units_),
                              std::move(grid.keeps[l])});
    }
    for (std::size_t p = 0; p < results_.size(); ++p) {
        MapPanel panel;
        panel.result = results_[p];
        panel.title = axisTitle(panel.result, units_);
        panel.values = std::move(grid.values[p]);
        double lo = std::numeric_limits<double>::infinity();
        double hi = -lo;
        for (const double v : panel.values) {
            if (!std::isfinite(v)) continue;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // With no finite value at all, the ends would still be infinite and could not make a
        // scale.
        if (lo > hi) lo = hi = 0;
        panel.colours = valueScale(panel.result, lo, hi, room.up);
        for (const double v : panel.values) {
            if (!std::isfinite(v)) continue;
            // The values were converted in take(), so they compare directly with the ends of the
            // colour scale.
            panel.belowRange = panel.belowRange || v < panel.colours.min;
            panel.aboveRange = panel.aboveRange || v > panel.colours.max;
        }
        map.panels.push_back(std::move(panel));
    }
    for (const PointOutcome& point : best) {
        std::string label;
        // The label is written only for a single best point without groups, and gives its inputs
        // and then each result drawn. Otherwise it stays empty and the mark stands alone.
        if (best.size() == 1 && per.empty()) {
            std::vector<std::string> parts{bestFigures(point)};
            for (const Column c : results_) parts.push_back(resultFigure(c, point, units_));
            label = "best: " + joined(parts);
        }
        map.best.push_back({static_cast<double>(inputOf(x_, point.inputs).value()) * xFactor,
                            static_cast<double>(inputOf(grid.y, point.inputs).value()) * yFactor,
                            label});
    }
    if (!per.empty()) {
        map.bestPerText = bestPerText(per);
    }
    return map;
}

}  // namespace drill::study
