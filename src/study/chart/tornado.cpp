/*
 * Turns one point's sensitivities into the data of a tornado chart, without drawing anything. The
 * sensitivities for all the drawn results are computed once, then sorted into one panel per
 * result, where each becomes a labelled bar. The bars are ordered by size and the panel's scale is
 * fitted to the largest of them.
 */
#include "tornado.h"

#include <algorithm>
#include <cmath>

#include "chart_figures.h"
#include "messages.h"
#include "sensitivity_format.h"

namespace drill::study {

namespace {

// The point's inputs, written as the other charts write their figures.
std::string pointTitle(const PointOutcome& point, Units units) {
    std::vector<std::string> figures;
    for (int i = 0; i < kInputCount; ++i) {
        const Column c = inputColumn(i);
        figures.push_back(figureWithUnit(c, inputOf(c, point.inputs), units));
    }
    return joined(figures);
}

TornadoBar barOf(const Sensitivity& s, Units units) {
    TornadoBar bar{s.input, s.elasticity, "", s.note == SensitivityNote::warned};
    // The elasticity is preferred; without one the derivative is written with its unit, and with
    // neither the label is just the note in brackets. A note also follows either figure after a
    // space.
    if (s.elasticity) {
        bar.label = sensitivityText(*s.elasticity);
    } else if (s.derivative) {
        bar.label =
            "derivative " + sensitivityText(derivativeIn(s, units)) + " " + derivativeUnit(s.result, s.input, units);
    }
    if (s.note != SensitivityNote::none) bar.label += (bar.label.empty() ? "" : " ") + ("(" + noteText(s) + ")");
    return bar;
}

}  // namespace

Tornado tornadoOf(const PointOutcome& point, std::span<const Column> drawn, Units units, int maxIntervals) {
    Tornado tornado{pointTitle(point, units), {}};
    const std::vector<Sensitivity> answers = sensitivitiesOf(point, drawn);
    for (const Column result : drawn) {
        // xgettext:no-c-format
        TornadoPanel panel{
            result, formatted(tr("{0}: elasticity to each input ({1}1%)"), {symbol(result), "±"}), {}, {}};
        double largest = 0;
        for (const Sensitivity& s : answers) {
            if (s.result != result) continue;
            panel.bars.push_back(barOf(s, units));
            if (s.elasticity) largest = std::max(largest, std::fabs(*s.elasticity));
        }
        // The largest effect first; those without a figure last, each
        // group in the inputs' order.
        std::stable_sort(panel.bars.begin(), panel.bars.end(), [](const TornadoBar& a, const TornadoBar& b) {
            // Two bars without a figure compare as equal, so the stable sort keeps their order:
            // 0.2, none, -1.5 becomes -1.5, 0.2, none.
            if (!a.elasticity || !b.elasticity) return a.elasticity.has_value() && !b.elasticity.has_value();
            return std::fabs(*a.elasticity) > std::fabs(*b.elasticity);
        });
        // The same extent on both sides, so that bars of opposite sign can be compared by length.
        panel.scale = roundScale(-largest, largest, maxIntervals);
        tornado.panels.push_back(std::move(panel));
    }
    return tornado;
}

}  // namespace drill::study
