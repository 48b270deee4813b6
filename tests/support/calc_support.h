// Shared by the calculation tests: typed inputs, a set-up state, figure
// comparison to the digits a figure is given with, bit patterns and fault
// capture.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/real_arith.h"
#include "forces/edge_forces.h"
#include "model/state.h"
#include "params/parameters.h"
#include "support/example_inputs.h"
#include "support/fault.h"
#include "support/real_values.h"

namespace drill::testing {

// `s` with the inputs `initial` and the parameter table set up from them, as
// a calculation starts.  Tstr stays as it is.
inline void setUpFor(CalcState& s, const InitialData& initial) {
    s.initial = initial;
    setUpParameters(s);
}

inline CalcState setUpFor(const InitialData& initial) {
    CalcState s;
    setUpFor(s, initial);
    return s;
}

// The edge forces of a set-up state at the strength temperature `Temp`.
inline void forcesAt(CalcState& s, double Temp) {
    s.Temp = typed(Temp);
    computeEdgeForces(s);
}

// Whether `actual` rounds to `figure` at the figure's last digit: "602.377"
// accepts 602.3765 … 602.3775.
inline ::testing::AssertionResult matchesFigure(Real actual, const std::string& figure) {
    const double expected = std::strtod(figure.c_str(), nullptr);
    const auto point = figure.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(figure.size() - point - 1);
    const double halfUnit = 0.5 * std::pow(10.0, -decimals);
    const double value = actual.value();
    if (std::fabs(value - expected) <= halfUnit * (1 + 1e-9)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << value << " (bits " << std::hex << bits(actual) << std::dec << ") is not "
                                         << figure;
}

}  // namespace drill::testing
