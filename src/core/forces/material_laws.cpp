#include "forces/material_laws.h"

namespace drill {

// Each formula stands on one line behind the number of its step, like a
// numbered program listing; the formatter would split every such line.
// clang-format off

Real evaluateStrength(Real Temp, Real S) {
    // The exponent of the thermal softening, held as a Real.
    step(401); const Real x = realPower(Temp, 3) * 2 * realPower(10, -8);
    // A base strength that falls with the root of the temperature, less an
    // exponential softening that takes over at high temperature.
    step(402); Real sigma = 10 * (Ext(3500) / 10 - 90 + 50 / realPower(Temp, 0.5) - realExp(x));
    step(403);
    if (S == 0) {
        step(404); sigma = 0;
    }
    return sigma;
}

Real evaluateFriction(Real Dc, Real omega) {
    // Dc in mm times omega in rad/s over 2000 is the peripheral speed in m/s.
    step(411); const Real vCut = Dc * omega / 2000;
    step(412); const Real vCutMagnitude = abs(vCut);
    step(413);
    if (vCutMagnitude <= 10) {
        // The signed speed: a reversed spindle gives the other branch.
        step(414); return realExp(Ext(-1.5) * vCut) * 0.2 + realExp(vCut * 1.5) * 0.005;
    }
    step(415); return Real(Ext(0.04));
}

// clang-format on

}  // namespace drill
