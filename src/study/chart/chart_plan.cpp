#include "chart_plan.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "chart.h"
#include "chart_figures.h"
#include "drillcalc/bit_pattern.h"
#include "messages.h"
#include "quote.h"
#include "typed_value.h"
#include "usage_error.h"

namespace drill::study {

namespace {

using Distinct = std::array<std::uint64_t, kInputCount>;

std::uint32_t bitsOf(Real r) { return bitPattern<std::uint32_t>(r.value()); }

std::uint64_t valuesOf(const Distinct& distinct, Column c) { return distinct[static_cast<std::size_t>(c)]; }

// The number of distinct values of each input (1 for one that does not vary).
Distinct distinctValues(const StudyPoints& points) {
    Distinct distinct{};
    for (int i = 0; i < kInputCount; ++i) {
        distinct[static_cast<std::size_t>(i)] = points.valuesOf(i) > 1 ? points.distinctValuesOf(i) : 1;
    }
    return distinct;
}

std::vector<Column> varyingInputs(const Distinct& distinct) {
    std::vector<Column> varying;
    for (int i = 0; i < kInputCount; ++i) {
        if (distinct[static_cast<std::size_t>(i)] > 1) varying.push_back(inputColumn(i));
    }
    return varying;
}

// The number of a --y-range's end, in the chart's units.
double rangeEnd(std::string_view whole, std::string_view text) {
    const std::optional<Ext> typed = typedNumber(text);
    if (!typed || !std::isfinite(extended::toDouble(typed->value()))) {
        // A chart's scale is drawn in double precision: a number beyond it
        // is a number still, only too large to draw.
        const std::string_view why = typed || isNumberText(text) ? tr("{0}: {1}: {2} is too large for a chart's scale")
                                                                 : tr("{0}: {1}: {2} is not a number");
        throw UsageError(formatted(why, {"--y-range", quoteArgument(whole), quoteArgument(text)}));
    }
    return extended::toDouble(typed->value());
}

// A --y-range: the result it is given for (none: every panel) and the range.
std::pair<std::optional<Column>, ValueRange> parseRange(const std::string& text, const ChartPlan& plan) {
    std::string_view range = text;
    std::optional<Column> named;
    if (const std::size_t equals = range.find('='); equals != std::string_view::npos) {
        const std::string_view name = range.substr(0, equals);
        named = columnNamed(name);
        if (!named || std::find(plan.results.begin(), plan.results.end(), *named) == plan.results.end()) {
            throw UsageError(formatted(tr("{0}: {1}: {2} is not a result drawn ({3})"),
                                       {"--y-range", quoteArgument(text), quoteArgument(name), "--y"}));
        }
        range.remove_prefix(equals + 1);
    }
    const std::size_t colon = range.find(':');
    if (colon == std::string_view::npos) {
        throw UsageError(
            formatted(tr("{0}: {1} is not {2} or {3}"), {"--y-range", quoteArgument(text), "LO:HI", "NAME=LO:HI"}));
    }
    const ValueRange r{rangeEnd(text, range.substr(0, colon)), rangeEnd(text, range.substr(colon + 1))};
    if (!(r.lo < r.hi))
        throw UsageError(formatted(tr("{0}: {1}: LO must be below HI"), {"--y-range", quoteArgument(text)}));
    if (plan.logY && !(r.lo > 0)) {
        throw UsageError(
            formatted(tr("{0}: {1}: a logarithmic scale needs LO above 0"), {"--y-range", quoteArgument(text)}));
    }
    return {named, r};
}

void readRanges(const ChartRequest& request, ChartPlan& plan) {
    for (const std::string& text : request.ranges) {
        const auto [named, r] = parseRange(text, plan);
        if (!named) {
            if (plan.everyRange)
                throw UsageError(formatted(tr("{0}: LO:HI for every panel is given twice"), {"--y-range"}));
            plan.everyRange = r;
            continue;
        }
        for (const auto& [c, given] : plan.namedRanges) {
            if (c == *named)
                throw UsageError(formatted(tr("{0}: {1} is given a range twice"), {"--y-range", symbol(c)}));
        }
        plan.namedRanges.emplace_back(*named, r);
    }
}

// The input across: --x, or the one with the most values; of equals the
// one that varies faster, so that a line's points are neighbouring rows.
// A single point is drawn against its feed.
Column acrossInput(const ChartRequest& request, const Distinct& distinct) {
    if (request.x) {
        const std::optional<Column> c = columnNamed(*request.x);
        if (!c || !isInput(*c))
            throw UsageError(formatted(tr("{0}: {1} is not an input"), {"--x", quoteArgument(*request.x)}));
        return *c;
    }
    Column x = Column::S;
    std::uint64_t most = 1;
    for (int i = 0; i < kInputCount; ++i) {
        const std::uint64_t n = distinct[static_cast<std::size_t>(i)];
        if (n > 1 && n >= most) {
            most = n;
            x = inputColumn(i);
        }
    }
    return x;
}

// The inputs that are fixed, as the title gives them.
std::string fixedTitle(const StudyPoints& points, const ChartPlan& plan, const Distinct& distinct) {
    const StudyPoints::Cursor cursor(points, 0);
    std::vector<std::string> fixed;
    for (int i = 0; i < kInputCount; ++i) {
        const Column c = inputColumn(i);
        if (c == plan.x || distinct[static_cast<std::size_t>(i)] > 1) continue;
        fixed.push_back(figureWithUnit(c, inputOf(c, cursor.inputs()), plan.units));
    }
    return joined(fixed);
}

// A map: asked for, or for a grid of two inputs whose lines would be too
// many to tell apart.  Refused for a study that varies other than two
// inputs, one of them the one across, and with a logarithmic scale.
bool drawnAsMap(const ChartRequest& request, const ChartPlan& plan, const Distinct& distinct) {
    const std::vector<Column> varying = varyingInputs(distinct);
    const bool twoInputs = varying.size() == 2 && plan.lineInputs.size() == 1;
    if (!request.map && !(twoInputs && valuesOf(distinct, plan.lineInputs.front()) > kChartMaxLines)) return false;
    if (!twoInputs) {
        const std::string varies =
            std::to_string(varying.size()) + (varying.empty() ? "" : " (" + symbolsOf(varying) + ")");
        throw UsageError(formatted(varying.size() == 2 ? tr("{0}: a map is drawn of a study that varies two inputs, "
                                                            "one of them the {1}; the study varies {2}, and {1} "
                                                            "names neither")
                                                       : tr("{0}: a map is drawn of a study that varies two inputs, "
                                                            "one of them the {1}; the study varies {2}"),
                                   {"--map", "--x", varies}));
    }
    if (plan.logY) {
        throw UsageError(
            formatted(tr("{0}: a map's colour scale is linear; give its range with {1}"), {"--log-y", "--y-range"}));
    }
    return true;
}

// The distinct values of the two inputs, in the order of their values (a
// value and its negative zero are one).
MapGrid layOutMap(const StudyPoints& points, const ChartPlan& plan) {
    MapGrid grid{plan.lineInputs.front(), {}, {}};
    grid.xs.reserve(static_cast<std::size_t>(points.count()));
    grid.ys.reserve(static_cast<std::size_t>(points.count()));
    StudyPoints::Cursor cursor(points, 0);
    for (std::uint64_t n = 0; n < points.count(); ++n, cursor.advance()) {
        grid.xs.push_back(inputOf(plan.x, cursor.inputs()).value());
        grid.ys.push_back(inputOf(grid.y, cursor.inputs()).value());
    }
    for (auto* values : {&grid.xs, &grid.ys}) {
        std::sort(values->begin(), values->end());
        values->erase(std::unique(values->begin(), values->end()), values->end());
        values->shrink_to_fit();
    }
    // Only a value and its negative zero, two values to the study, leave
    // a single one here; a cell's width is half the way to its neighbours.
    for (const auto& [c, values] : {std::pair{plan.x, &grid.xs}, std::pair{grid.y, &grid.ys}}) {
        if (values->size() < 2) {
            throw UsageError(formatted(
                tr("{0}: {1} has one value across a map (a value and its negative zero are one); a map needs two"),
                {"--map", symbol(c)}));
        }
    }
    if (static_cast<std::uint64_t>(grid.xs.size()) * grid.ys.size() > kChartMaxPoints) {
        throw UsageError(formatted(tr("{0}: a map draws at most {1} nodes; {2} and {3} make more"),
                                   {"--plot", std::to_string(kChartMaxPoints), symbol(plan.x), symbol(grid.y)}));
    }
    return grid;
}

// What would draw a study of too many lines: an input drawn across in
// place of the one across now, when the lines of the others are few
// enough; or the input with the most values given as few as the others
// leave room for.
std::string tooManyLinesAdvice(const ChartPlan& plan, const Distinct& distinct) {
    const std::vector<Column>& inputs = plan.lineInputs;
    // The lines the inputs but `left` make, counted to just past the most.
    auto linesWithout = [&](Column left, std::uint64_t lines) {
        for (const Column c : inputs) {
            if (c != left) lines = std::min<std::uint64_t>(lines * valuesOf(distinct, c), kChartMaxLines + 1);
        }
        return lines;
    };
    std::vector<std::string> advice;
    for (const Column c : inputs) {
        if (linesWithout(c, valuesOf(distinct, plan.x)) <= kChartMaxLines)
            advice.push_back(formatted(tr("draw {0} across with {1} {0}"), {symbol(c), "--x"}));
    }
    const Column widest = *std::max_element(inputs.begin(), inputs.end(), [&](Column a, Column b) {
        return valuesOf(distinct, a) < valuesOf(distinct, b);
    });
    if (const std::uint64_t others = linesWithout(widest, 1); others <= kChartMaxLines) {
        const std::uint64_t most = kChartMaxLines / others;
        advice.insert(advice.begin(),
                      formatted(most == 1 ? tr("give {0} at most {1} value") : tr("give {0} at most {1} values"),
                                {symbol(widest), std::to_string(most)}));
    } else if (advice.empty()) {
        advice.push_back(formatted(tr("give the inputs of the lines fewer values: at most {0} combinations"),
                                   {std::to_string(kChartMaxLines)}));
    }
    std::string what = advice.front();
    // TRANSLATORS: {0} is a way to draw the chart, {1} another.
    for (std::size_t k = 1; k < advice.size(); ++k) what = formatted(tr("{0}, or {1}"), {what, advice[k]});
    return what;
}

UsageError tooManyLines(const ChartPlan& plan, const Distinct& distinct) {
    const std::vector<Column>& inputs = plan.lineInputs;
    std::vector<std::string> which;
    which.reserve(inputs.size());
    for (const Column c : inputs) {
        // TRANSLATORS: an input and how many values it has, {1} at least 2.
        which.push_back(formatted(tr("{0} ({1} values)"), {symbol(c), std::to_string(valuesOf(distinct, c))}));
    }
    return UsageError(formatted(
        inputs.size() > 1 ? tr("{0}: more than {1} lines, one for each combination of {2}; {3}")
                          : tr("{0}: more than {1} lines, one for each value of {2}; {3}"),
        {"--plot", std::to_string(kChartMaxLines), listedWithAnd(which), tooManyLinesAdvice(plan, distinct)}));
}

std::vector<std::uint32_t> keyOf(const std::vector<Column>& lineInputs, const CalculationInputs& inputs) {
    std::vector<std::uint32_t> key;
    key.reserve(lineInputs.size());
    for (const Column c : lineInputs) key.push_back(bitsOf(inputOf(c, inputs)));
    return key;
}

// The line of `inputs` among `lines` of the inputs `lineInputs`.
std::size_t lineIn(const ChartLines& lines, const std::vector<Column>& lineInputs, const CalculationInputs& inputs) {
    for (std::size_t line = 0; line < lines.keys.size(); ++line) {
        bool same = true;
        for (std::size_t k = 0; k < lineInputs.size() && same; ++k) {
            same = bitsOf(inputOf(lineInputs[k], inputs)) == lines.keys[line][k];
        }
        if (same) return line;
    }
    return ChartPlan::kNoLine;
}

// Every point's line, before anything is computed: the lines are known
// (and counted) in the order of their first rows.
ChartLines layOutLines(const StudyPoints& points, const ChartPlan& plan, const Distinct& distinct) {
    ChartLines lines;
    StudyPoints::Cursor cursor(points, 0);
    for (std::uint64_t n = 0; n < points.count(); ++n, cursor.advance()) {
        std::size_t line = lineIn(lines, plan.lineInputs, cursor.inputs());
        if (line == ChartPlan::kNoLine) {
            if (lines.keys.size() == kChartMaxLines) throw tooManyLines(plan, distinct);
            line = lines.keys.size();
            lines.keys.push_back(keyOf(plan.lineInputs, cursor.inputs()));
            lines.counts.push_back(0);
            std::vector<std::string> values;
            for (const Column c : plan.lineInputs) values.push_back(figure(c, inputOf(c, cursor.inputs()), plan.units));
            lines.legend.push_back(joined(values));
        }
        ++lines.counts[line];
    }
    return lines;
}

}  // namespace

std::size_t ChartPlan::lineOf(const CalculationInputs& inputs) const {
    return lineIn(std::get<ChartLines>(form), lineInputs, inputs);
}

std::string ChartPlan::bestFigures(const PointOutcome& point) const {
    std::vector<std::string> parts;
    for (const Column c : lineInputs) parts.push_back(figureWithUnit(c, inputOf(c, point.inputs), units));
    parts.push_back(figureWithUnit(x, inputOf(x, point.inputs), units));
    return joined(parts);
}

std::optional<ValueRange> ChartPlan::rangeOf(Column result) const {
    for (const auto& [c, r] : namedRanges) {
        if (c == result) return r;
    }
    return everyRange;
}

Scale ChartPlan::valueScale(Column result, double lo, double hi, int intervals) const {
    if (const std::optional<ValueRange> range = rangeOf(result)) {
        return fixedScale(range->lo, range->hi, intervals, logY);
    }
    if (logY) {
        if (!(lo > 0)) lo = hi > 0 ? hi / 10 : 1;
        if (!(hi > 0)) hi = lo * 10;
        return logScale(lo, hi, intervals);
    }
    return roundScale(lo, hi, intervals);
}

ChartPlan planChart(const ChartRequest& request, const StudyPoints& points, Units units, std::vector<Limit> limits) {
    ChartPlan plan;
    plan.units = units;
    plan.limits = std::move(limits);
    plan.results = chartResults(request.y);
    plan.logY = request.logY;
    if (points.count() > kChartMaxPoints) {
        throw UsageError(formatted(tr("{0}: a chart draws at most {1} points; the study has {2}"),
                                   {"--plot", std::to_string(kChartMaxPoints), std::to_string(points.count())}));
    }
    readRanges(request, plan);
    const Distinct distinct = distinctValues(points);
    plan.x = acrossInput(request, distinct);
    for (const Column c : varyingInputs(distinct)) {
        if (c != plan.x) plan.lineInputs.push_back(c);
    }
    plan.title = fixedTitle(points, plan, distinct);
    if (drawnAsMap(request, plan, distinct)) plan.form = layOutMap(points, plan);
    else plan.form = layOutLines(points, plan, distinct);
    return plan;
}

}  // namespace drill::study
