// Shared by the calculation tests: typed inputs, figure comparison to the
// digits a figure is given with, bit patterns and fault capture.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "console/real_arith.h"
#include "model/state.h"

namespace drill::testing {

// A value as the input line would hold it: the nearest Real.
inline Real typed(double value) { return storeAsReal(Ext(value)); }

inline InitialData inputs(double Np, double Dc, double phiOuter, double phiInner, double m, double Gam, double p,
                          double S) {
    return {typed(Np), typed(Dc), typed(phiOuter), typed(phiInner), typed(m), typed(Gam), typed(p), typed(S)};
}

// The drilling data of the worked example: Np 1000, Dc 20 mm, approach
// angles 30° and 20°, offset 5 mm, rake 0°, pressure 50, feed 0.01.
inline InitialData workedExample() { return inputs(1000, 20, 30, 20, 5, 0, 50, 0.01); }

inline std::uint32_t bits(Real r) { return std::bit_cast<std::uint32_t>(r.value()); }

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

struct Fault {
    int error;
    int location;
    bool operator==(const Fault&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Fault& f) {
    return out << "error " << f.error << " at " << f.location;
}

// The fault that `step` raises, if any.
inline std::optional<Fault> faultOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const ArithmeticFault& fault) {
        return Fault{fault.error(), fault.location()};
    }
    return std::nullopt;
}

}  // namespace drill::testing
