// Drilling data that the tests and the benchmarks share, typed as the
// dialogue stores it.
#pragma once

#include "drillcalc/model_calculation.h"
#include "support/real_values.h"

namespace drill::testing {

inline InitialData inputs(double Np, double Dc, double phiOuter, double phiInner, double m, double Gam, double p,
                          double S) {
    return {typed(Np), typed(Dc), typed(phiOuter), typed(phiInner), typed(m), typed(Gam), typed(p), typed(S)};
}

// The drilling data of the worked example: Np 1000, Dc 20 mm, approach
// angles 30° and 20°, offset 5 mm, rake 0°, pressure 50, feed 0.01.
inline InitialData workedExample() { return inputs(1000, 20, 30, 20, 5, 0, 50, 0.01); }

// The worked example as a point of a study: its drilling data and the chip
// temperature setting a dialogue starts with, 100 °C.
inline CalculationInputs workedExamplePoint() { return {workedExample(), typed(100)}; }

// A drill so large that the outer edge's moment integral never settles
// within the tolerance: its refinement runs to the cap in every pass.
inline InitialData refinementCapExample() { return inputs(16, 2768.443, 40.44, 18.21, 488.124, 0.1, 94.5, 0.1901); }

}  // namespace drill::testing
