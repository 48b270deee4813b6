#include "params/coolant.h"

namespace drill {

// Each formula stands on one line behind the number of its step, like a
// numbered program listing; the formatter would split every such line.
// clang-format off

CoolantSupply computeCoolantFlow(Real p, const ParameterTable& table) {
    CoolantSupply c;
    const Real& PI = table.PI;
    const Real& coolantDensity = table.P[entry::coolantDensity];
    // Bernoulli: v² = 2 g p / ρ with g = 980 cm/s²; jetTerm is v² / 10⁶, so
    // that 1000 × jetTerm^0.5 is the jet speed in cm/s.
    step(251); c.jetTerm = p * 2 * 0.98 / (1000 * coolantDensity);
    // Jet speed times the cross-section of the 0.35 cm channel times the
    // discharge coefficient 0.6.
    step(252); c.Qsoz = realPower(Ext(0.35), 2) * PI / 4 * 0.6 * 1000 * realPower(c.jetTerm, 0.5);
    return c;
}

// clang-format on

}  // namespace drill
