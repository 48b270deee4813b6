#include "text_map_axis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "scale.h"

namespace drill::study {

namespace {

std::vector<std::size_t> everyKth(std::size_t n, std::size_t k, std::size_t first) {
    std::vector<std::size_t> picked;
    for (std::size_t i = first; i < n; i += k) picked.push_back(i);
    return picked;
}

std::vector<double> valuesAt(const std::vector<double>& values, const std::vector<std::size_t>& nodes) {
    std::vector<double> at;
    at.reserve(nodes.size());
    for (const std::size_t i : nodes) at.push_back(values[i]);
    return at;
}

// A node's value at a tick: within rounding of it, as a typed 0.01 stored
// as a float is 0.0099999998 (a part in 10^4 of the step is far more than
// that and far less than any two nodes of a grid lie apart).
bool atTick(double value, double tick, double step) { return std::fabs(value - tick) <= step * 1e-4; }

// The labels a scale's ticks would want along the nodes: three, or as many
// as `gap` leaves room for.
std::size_t leastLabels(std::size_t nodes, std::size_t gap) { return std::min<std::size_t>(3, (nodes - 1) / gap + 1); }

// The shown nodes (of `values`, ascending) at the ticks of the finest round
// scale whose ticks fall on enough of them at an even distance, both in
// nodes shown (`gap` or more) and in value; none when no scale's do.
std::optional<std::vector<bool>> roundLabels(const std::vector<double>& values, std::size_t gap) {
    if (values.size() < 2) return std::nullopt;
    double tried = 0;
    for (std::size_t intervals = values.size(); intervals >= 1; --intervals) {
        const Scale scale = roundScale(values.front(), values.back(), static_cast<int>(intervals));
        const double step = scale.ticks[1].value - scale.ticks[0].value;
        if (step == tried) continue;  // the scale of more intervals had this step
        tried = step;
        std::vector<std::size_t> at;
        std::size_t t = 0;
        for (std::size_t j = 0; j < values.size(); ++j) {
            while (t < scale.ticks.size() && scale.ticks[t].value < values[j] &&
                   !atTick(values[j], scale.ticks[t].value, step))
                ++t;
            if (t < scale.ticks.size() && atTick(values[j], scale.ticks[t].value, step)) at.push_back(j);
        }
        if (at.size() < std::max<std::size_t>(2, leastLabels(values.size(), gap)) || at[1] - at[0] < gap) continue;
        const std::size_t nodes = at[1] - at[0];
        const double apart = values[at[1]] - values[at[0]];
        bool even = true;
        for (std::size_t i = 2; i < at.size() && even; ++i) {
            even = at[i] - at[i - 1] == nodes && atTick(values[at[i]] - values[at[i - 1]], apart, step);
        }
        if (!even) continue;
        std::vector<bool> labelled(values.size(), false);
        for (const std::size_t j : at) labelled[j] = true;
        return labelled;
    }
    return std::nullopt;
}

constexpr std::size_t kMostStartsTried = 16;

// How round a value is: the largest 1, 2 or 5 × 10^k it is a multiple of,
// within a float's rounding (a millionth of the value), down to a part in
// 10^6 of it; 0 is the roundest of all.
double roundness(double value) {
    const double size = std::fabs(value);
    if (size == 0) return std::numeric_limits<double>::infinity();
    const int top = static_cast<int>(std::floor(std::log10(size))) + 1;
    double found = 0;
    for (int k = top; k >= top - 7 && found == 0; --k) {
        for (const int d : {5, 2, 1}) {
            const double step = d * std::pow(10.0, k);
            if (std::fabs(value - std::round(value / step) * step) <= size * 1e-6) {
                found = step;
                break;
            }
        }
    }
    return found;
}

// Every `gap`-th shown node, from the start whose values are roundest: the
// least round of them as round as can be, then as many as can be.
std::vector<bool> everyFewLabels(const std::vector<double>& values, std::size_t gap) {
    std::size_t chosen = 0;
    double chosenLeast = -1;
    std::size_t chosenCount = 0;
    for (std::size_t start = 0; start < std::min(gap, values.size()); ++start) {
        double least = std::numeric_limits<double>::infinity();
        std::size_t count = 0;
        for (std::size_t j = start; j < values.size(); j += gap, ++count) least = std::min(least, roundness(values[j]));
        if (least > chosenLeast || (least == chosenLeast && count > chosenCount)) {
            chosen = start;
            chosenLeast = least;
            chosenCount = count;
        }
    }
    std::vector<bool> labelled(values.size(), false);
    for (std::size_t j = chosen; j < values.size(); j += gap) labelled[j] = true;
    return labelled;
}

}  // namespace

ShownAxis showAxis(const std::vector<double>& values, std::size_t room, const std::vector<std::size_t>& marks,
                   std::size_t labelGap) {
    const std::size_t n = values.size();
    room = std::max<std::size_t>(room, 1);
    labelGap = std::max<std::size_t>(labelGap, 1);
    const std::size_t k = std::max<std::size_t>(1, (n + room - 1) / room);
    // The first node shown: of those that show the most best points, the
    // first whose values give round labels, else the first.
    std::vector<std::size_t> shownMarks(k, 0);  // by first node
    for (const std::size_t m : marks) ++shownMarks[m % k];
    const std::size_t most = *std::max_element(shownMarks.begin(), shownMarks.end());
    std::vector<std::size_t> firsts;
    for (std::size_t first = 0; first < k; ++first) {
        if (shownMarks[first] == most) firsts.push_back(first);
    }
    // A few starts are enough to find round values where the grid has them:
    // a grid whose k-th nodes hold none at one start rarely does at the next.
    if (firsts.size() > kMostStartsTried) firsts.resize(kMostStartsTried);
    ShownAxis axis;
    for (const std::size_t first : firsts) {
        std::vector<std::size_t> nodes = everyKth(n, k, first);
        if (std::optional<std::vector<bool>> labelled = roundLabels(valuesAt(values, nodes), labelGap)) {
            axis.nodes = std::move(nodes);
            axis.labelled = std::move(*labelled);
            return axis;
        }
    }
    // No scale's ticks among the values: every few nodes, at the roundest.
    axis.nodes = everyKth(n, k, firsts.front());
    axis.labelled = everyFewLabels(valuesAt(values, axis.nodes), labelGap);
    return axis;
}

}  // namespace drill::study
