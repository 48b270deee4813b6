#include "forces/material_laws.h"

namespace drill {

// Each formula stands on one line behind the number of its step, like a
// numbered program listing; the formatter would split every such line.
// clang-format off

void evaluateStrength(CalcState& s) {
    const Real& Temp = s.Temp;
    at(401); s.strengthExponent = realPower(Temp, 3) * 2 * realPower(10, -8);
    // A base strength that falls with the root of the temperature, less an
    // exponential softening that takes over at high temperature.
    at(402);
    s.sigma = 10 * (Ext(3500) / 10 - 90 + 50 / realPower(Temp, 0.5) - realExp(s.strengthExponent));
    at(403);
    if (s.initial.S == 0) {
        at(404); s.sigma = 0;
    }
}

void evaluateFriction(CalcState& s) {
    // Dc in mm times omega in rad/s over 2000 is the peripheral speed in m/s.
    at(411); s.vCut = s.initial.Dc * s.P[entry::omega] / 2000;
    at(412); s.vCutMag = abs(s.vCut);
    at(413);
    if (s.vCutMag <= 10) {
        // The signed speed: a reversed spindle gives the other branch.
        at(414); s.mu = realExp(Ext(-1.5) * s.vCut) * 0.2 + realExp(s.vCut * 1.5) * 0.005;
    } else {
        at(415); s.mu = 0.04;
    }
}

// clang-format on

}  // namespace drill
