#include "thermal/temperature_iteration.h"

#include "forces/edge_forces.h"
#include "forces/material_laws.h"
#include "params/coolant.h"

namespace drill {

// Each formula stands on one line behind the number of its step, like a
// numbered program listing; the formatter would split every such line.
// clang-format off

void balanceHeat(CalcState& s) {
    const auto& P = s.P;
    const Real& omega = P[entry::omega];
    const Real& Dc = s.initial.Dc;
    const Real& joulesPerCalorie = P[entry::joulesPerCalorie];
    const Real& chipHeatCapacity = P[entry::chipHeatCapacity];
    const Real& chipDensity = P[entry::chipDensity];
    const Real& chipHeatDivisor = P[entry::chipHeatDivisor];
    const Real& Tsoz = P[entry::Tsoz];
    const Real& coolantDensity = P[entry::coolantDensity];
    const Real& coolantHeatCapacity = P[entry::coolantHeatCapacity];
    // Power of the cutting torque plus the loss torque, kG·cm/s, into cal/s:
    // 9.81 N per kG, 100 cm per m, joulesPerCalorie J per cal.
    at(503); s.QZ = (omega * s.lossCoef + s.M) * 9.81 * omega / (joulesPerCalorie * 100);
    // The chip volume (feed times the hole's cross-section in cm²) times
    // density and heat capacity, at Tstr.  The feed per revolution is
    // multiplied by the angular speed in rad/s, not by revolutions per
    // second: the chip heat is defined so, and its divisor is empirical.
    at(504);
    s.QZstr = s.initial.S * s.Tstr() * omega * s.PI * (realPower(Dc, 2) / 400) *
              chipHeatCapacity * chipDensity / chipHeatDivisor;
    // Coolant flow times its temperature rise, density and heat capacity.
    at(505); s.QZsoz = s.Qsoz * Tsoz * coolantDensity * coolantHeatCapacity;
    at(506); s.HeatNet = s.QZ - s.QZstr - s.QZsoz;
    // The chips and the coolant cannot take away more heat than is made: a
    // token amount keeps the temperature positive.
    at(507);
    if (s.HeatNet <= 0) {
        at(508); s.HeatNet = 0.01;
    }
    at(509); s.lossCoef = omega * P[entry::lossSpeedCoef] + P[entry::lossBase];
    evaluateFriction(s);
    evaluateStrength(s);
}

namespace {

// The temperature the net heat gives, the stress of the drill stem, and the
// change of the temperature from the pass before.
void finishPass(CalcState& s) {
    const Real& heatConduction = s.P[entry::heatConduction];
    // Net heat over π, the conduction coefficient and the drill radius in
    // cm (0.05 × Dc with Dc in mm).
    at(510); s.Temp = s.HeatNet / (s.PI * heatConduction * 0.05 * s.initial.Dc);
    // Shear stress of the drill stem as a thin-walled tube, M / (2 A t),
    // with the enclosed area A = 1.23 cm² and the wall t = 0.2 cm.
    at(511); s.stemArea = 1.23;
    at(512); s.stemWall = 0.2;
    at(513); s.stemSection = 2 * s.stemArea * s.stemWall;
    at(514); s.Mscaled = s.M / s.stemSection;
    at(515); s.dTemp = s.Temp - s.TempPrev;
}

PassRecord startRecord(const CalcState& s) {
    PassRecord pass;
    pass.muAtStart = s.mu;
    pass.lossCoefAtStart = s.lossCoef;
    return pass;
}

void completeRecord(PassRecord& pass, const CalcState& s) {
    pass.M = s.M;
    pass.YT = s.YT;
    pass.QZ = s.QZ;
    pass.HeatNet = s.HeatNet;
    pass.Temp = s.Temp;
    pass.dTemp = s.dTemp;
    pass.innerSubintervals = s.finestSubintervals[1];
    pass.outerSubintervals = s.finestSubintervals[2];
}

}  // namespace

void runTemperatureIteration(CalcState& s) {
    s.passes = 0;
    at(501); s.TempPrev = 0;
    for (;;) {
        PassRecord pass = startRecord(s);
        computeCoolantFlow(s);
        // The forces are always those at the reference temperature; the
        // temperature a pass computes only decides whether another pass runs.
        at(502); s.Temp = 1;
        computeEdgeForces(s);
        balanceHeat(s);
        finishPass(s);
        completeRecord(pass, s);
        if (s.passes < kMaxPasses) s.passRecords[s.passes] = pass;
        ++s.passes;
        at(516);
        if (abs(s.dTemp) < 0.2) break;
        at(517); s.TempPrev = s.Temp;
    }
}

// clang-format on

}  // namespace drill
