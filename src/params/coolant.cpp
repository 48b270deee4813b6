#include "params/coolant.h"

namespace drill {

// Each formula stands on one line behind the number of its step, like a
// numbered program listing; the formatter would split every such line.
// clang-format off

void computeCoolantFlow(CalcState& s) {
    // Bernoulli: v² = 2 g p / ρ with g = 980 cm/s²; jetTerm is v² / 10⁶, so
    // that 1000 × jetTerm^0.5 is the jet speed in cm/s.
    const Real& coolantDensity = s.P[entry::coolantDensity];
    at(251); s.jetTerm = s.initial.p * 2 * 0.98 / (1000 * coolantDensity);
    // Jet speed times the cross-section of the 0.35 cm channel times the
    // discharge coefficient 0.6.
    at(252);
    s.Qsoz = realPower(Ext(0.35), 2) * s.PI / 4 * 0.6 * 1000 * realPower(s.jetTerm, 0.5);
}

// clang-format on

}  // namespace drill
