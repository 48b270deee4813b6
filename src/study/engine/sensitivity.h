// How strongly each result of a point answers to each input: the
// elasticity, the relative change of the result over the relative change
// of the input, by central differences.  A planner reads from it which
// input must be known well (the chip temperature setting, which nobody
// measures, moves the temperature almost in proportion) and which hardly
// matters.
//
// Each input is moved by kRelativeStep of its value up and down, each moved
// value stored in single precision as every input is, and the differences
// are taken over the values actually stored, not over the nominal step.
// An input at 0 has no relative change: it is moved by kStepAtZero of its
// own unit, and only its derivative (the change of the result per unit of
// the input) is given.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "point_model.h"
#include "warnings.h"

namespace drill::study {

// ±1% of the input: small enough that the model's laws are nearly straight
// over it, large enough that the two results differ by far more than the
// last digit of a single-precision figure (about 6·10⁻⁸ of it), so the
// differences carry four or five good digits.
inline constexpr double kRelativeStep = 0.01;
// ±0.01 of the input's own unit (degrees, mm) for an input at 0.
inline constexpr double kStepAtZero = 0.01;

// Why a figure is missing or must be read with care.
enum class SensitivityNote {
    none,
    faulted,     // the point or a moved one faulted: no figures
    warned,      // a moved point (or the point) has warnings: the figures are of no physical answer
    inputZero,   // the input is 0: the derivative alone
    resultZero,  // the result is 0 at the point: the derivative alone
    noStep,      // the moved values do not store apart (a value at the end of the float's range): no figures
};

// The answer of one result to one input.
struct Sensitivity {
    Column input = Column::Np;
    Column result = Column::Temp;
    std::optional<double> elasticity;
    // The change of the result per unit of the input, both in the program's
    // own units.
    std::optional<double> derivative;
    SensitivityNote note = SensitivityNote::none;
    Warnings warnings;  // with note warned: those of the point and its two moved points
};

// The answers of `results` (columns of results of the calculation) of
// `point` to each of the nine inputs, input by input and within an input
// result by result.  Each moved point is calculated as the first of a run.
std::vector<Sensitivity> sensitivitiesOf(const PointOutcome& point, std::span<const Column> results);

// The stored values an input is moved to: `value` times 1 − kRelativeStep
// and times 1 + kRelativeStep (for a negative value the first is the larger
// one), or ∓kStepAtZero at 0.
struct MovedValues {
    Real minus;
    Real plus;
};
MovedValues movedValues(Real value);

}  // namespace drill::study
