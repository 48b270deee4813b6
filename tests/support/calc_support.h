// Shared by the calculation tests: typed inputs, a set-up table, figure
// comparison to the digits a figure is given with, bit patterns and fault
// capture.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "drillcalc/arithmetic.h"
#include "forces/edge_forces.h"
#include "params/parameters.h"
#include "support/example_inputs.h"
#include "support/fault.h"
#include "support/real_values.h"

namespace drill::testing {

// The parameter table a calculation on `initial` starts with (Tstr 100).
inline ParameterTable tableFor(const InitialData& initial) { return setUpParameters(initial, typed(100)); }

// The edge forces of `initial` as a pass computes them, with the friction
// coefficient `mu` (the set-up's 0.15 unless given) at the strength
// temperature `Temp`.
inline EdgeForces forcesOf(const InitialData& initial, double Temp = 1, double mu = 0.15) {
    return computeEdgeForces(initial, tableFor(initial), typed(mu), typed(Temp));
}

// Whether `actual` rounds to `figure` at the figure's last digit: "602.377"
// accepts 602.3765 … 602.3775.
inline ::testing::AssertionResult matchesFigure(Real actual, const std::string& figure) {
    const double expected = std::strtod(figure.c_str(), nullptr);
    const auto point = figure.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(figure.size() - point - 1);
    const double halfUnit = 0.5 * std::pow(10.0, -decimals);
    const auto value = static_cast<double>(actual.value());
    if (std::fabs(value - expected) <= halfUnit * (1 + 1e-9)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << value << " (bits " << std::hex << bits(actual) << std::dec << ") is not "
                                         << figure;
}

}  // namespace drill::testing
