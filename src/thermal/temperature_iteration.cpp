#include "thermal/temperature_iteration.h"

#include "forces/edge_forces.h"
#include "forces/material_laws.h"
#include "params/coolant.h"

namespace drill {

// Each formula stands on one line behind the number of its step, like a
// numbered program listing; the formatter would split every such line.
// clang-format off

void balanceHeat(CalcState& s) {
    const Real& omega = s.P[1];
    const Real& Dc = s.initial.Dc;
    auto& P = s.P;
    // Power of the cutting torque plus the loss torque, kG·cm/s, into cal/s:
    // 9.81 N per kG, 100 cm per m, P(22) J per cal.
    at(503); s.QZ = (omega * s.lossCoef + s.M) * 9.81 * omega / (P[22] * 100);
    // Chip volume per second (feed times the hole's cross-section in cm²
    // per revolution) times density and heat capacity, at Tstr.
    at(504);
    s.QZstr = s.initial.S * s.Tstr() * omega * s.PI * (realPower(Dc, 2) / 400) * P[26] * P[27] / P[28];
    // Coolant flow times its temperature rise, density and heat capacity.
    at(505); s.QZsoz = s.Qsoz * P[29] * P[31] * P[32];
    at(506); s.HeatNet = s.QZ - s.QZstr - s.QZsoz;
    // The chips and the coolant cannot take away more heat than is made: a
    // token amount keeps the temperature positive.
    at(507);
    if (s.HeatNet <= 0) {
        at(508); s.HeatNet = 0.01;
    }
    at(509); s.lossCoef = omega * P[6] + P[7];
    evaluateFriction(s);
    evaluateStrength(s);
}

void runTemperatureIteration(CalcState& s) {
    s.passes = 0;
    at(501); s.TempPrev = 0;
    for (;;) {
        ++s.passes;
        computeCoolantFlow(s);
        // The forces are always those at the reference temperature; the
        // temperature a pass computes only decides whether another pass runs.
        at(502); s.Temp = 1;
        computeEdgeForces(s);
        balanceHeat(s);
        // Net heat over π, the conduction coefficient and the drill radius
        // in cm (0.05 × Dc with Dc in mm).
        at(510); s.Temp = s.HeatNet / (s.PI * s.P[17] * 0.05 * s.initial.Dc);
        // Shear stress of the drill stem as a thin-walled tube, M / (2 A t),
        // with the enclosed area A = 1.23 cm² and the wall t = 0.2 cm.
        at(511); s.stemArea = 1.23;
        at(512); s.stemWall = 0.2;
        at(513); s.stemSection = 2 * s.stemArea * s.stemWall;
        at(514); s.Mscaled = s.M / s.stemSection;
        at(515); s.dTemp = s.Temp - s.TempPrev;
        if (s.passObserver) s.passObserver(s);
        at(516);
        if (abs(s.dTemp) < 0.2) break;
        at(517); s.TempPrev = s.Temp;
    }
}

// clang-format on

}  // namespace drill
