/*
 * Estimates how each result reacts to each input by recalculating the point with that input alone
 * moved down and then up, and dividing the differences. The two moved points serve all the
 * requested results of that input, so a point takes two calculations per input however many
 * results are asked for. A point that faulted is not recalculated, but its rows are still
 * returned, with a note in place of figures.
 */
#include "sensitivity.h"

#include <cmath>

#include "runner.h"

namespace drill::study {

// For -20 the pair is about -19.8 and -20.2, so the difference is negative like the value, and dx
// / x stays positive.
MovedValues movedValues(Real value) {
    const auto x = static_cast<double>(value.value());
    if (x == 0) {
        return {Real::fromFloat(static_cast<float>(-kStepAtZero)), Real::fromFloat(static_cast<float>(kStepAtZero))};
    }
    // The difference is taken over the two stored values, in this order,
    // so that its sign is right for a negative value too.
    return {Real::fromFloat(static_cast<float>(x * (1 - kRelativeStep))),
            Real::fromFloat(static_cast<float>(x * (1 + kRelativeStep)))};
}

namespace {

PointOutcome movedPoint(const PointOutcome& point, Column input, Real value) {
    CalculationInputs inputs = point.inputs;
    inputOf(input, inputs) = value;
    Calculation calc;  // a new run, as the study's points are
    return calculatePoint(inputs, calc);
}

Warnings together(Warnings a, const Warnings& b) {
    for (int w = 0; w < kWarningCount; ++w) {
        if (b.has(static_cast<Warning>(w))) a.add(static_cast<Warning>(w));
    }
    return a;
}

}  // namespace

std::vector<Sensitivity> sensitivitiesOf(const PointOutcome& point, std::span<const Column> results) {
    std::vector<Sensitivity> answers;
    answers.reserve(static_cast<std::size_t>(kInputCount) * results.size());
    for (int i = 0; i < kInputCount; ++i) {
        const Column input = inputColumn(i);
        const Real nominal = inputOf(input, point.inputs);
        const MovedValues moved = movedValues(nominal);
        std::optional<PointOutcome> minus;
        std::optional<PointOutcome> plus;
        Warnings warnings;
        if (!point.faulted) {
            minus = movedPoint(point, input, moved.minus);
            plus = movedPoint(point, input, moved.plus);
            warnings = together(together(warningsOf(point), warningsOf(*minus)), warningsOf(*plus));
        }
        // The order matters: minus and plus are empty when the point itself faulted, and the short
        // circuit keeps them from being dereferenced.
        const bool faulted = point.faulted || minus->faulted || plus->faulted;
        const double x = static_cast<double>(nominal.value());
        const double dx = static_cast<double>(moved.plus.value()) - static_cast<double>(moved.minus.value());
        for (const Column result : results) {
            Sensitivity s;
            s.input = input;
            s.result = result;
            // A value so small that 1% of it is lost in a float moves to itself, giving dx = 0 and
            // no quotient.
            if (faulted || !(std::isfinite(dx) && dx != 0)) {
                s.note = faulted ? SensitivityNote::faulted : SensitivityNote::noStep;
                answers.push_back(s);
                continue;
            }
            const double r = static_cast<double>(valueOf(result, point).value());
            const double dr = static_cast<double>(valueOf(result, *plus).value()) -
                              static_cast<double>(valueOf(result, *minus).value());
            // An input of 50 moves to 49.5 and 50.5, so dx = 1; a result of 200 going from 198 to
            // 202 gives derivative 4 and elasticity (4 / 200) / (1 / 50) = 1.
            s.derivative = dr / dx;
            if (x != 0 && r != 0) s.elasticity = (dr / r) / (dx / x);
            // Warnings outrank the zero notes, and the figures already set stay in place beside
            // them.
            if (warnings.any()) {
                s.note = SensitivityNote::warned;
                s.warnings = warnings;
            } else if (x == 0) {
                s.note = SensitivityNote::inputZero;
            } else if (r == 0) {
                s.note = SensitivityNote::resultZero;
            }
            answers.push_back(s);
        }
    }
    return answers;
}

}  // namespace drill::study
