#include "thermal/heat_balance.h"

#include "forces/material_laws.h"

namespace drill {

// Each formula stands on one line behind the number of its step, like a
// numbered program listing; the formatter would split every such line.
// clang-format off

HeatBalance balanceHeat(const InitialData& in, const ParameterTable& table, Real Qsoz, Real M, Real Temp,
                        PassCarry& carry) {
    const auto& P = table.P;
    const Real& PI = table.PI;
    const Real& omega = P[entry::omega];
    const Real& S = in.S;
    const Real& Dc = in.Dc;
    const Real& Tstr = P[entry::Tstr];
    const Real& joulesPerCalorie = P[entry::joulesPerCalorie];
    const Real& chipHeatCapacity = P[entry::chipHeatCapacity];
    const Real& chipDensity = P[entry::chipDensity];
    const Real& chipHeatDivisor = P[entry::chipHeatDivisor];
    const Real& Tsoz = P[entry::Tsoz];
    const Real& coolantDensity = P[entry::coolantDensity];
    const Real& coolantHeatCapacity = P[entry::coolantHeatCapacity];
    HeatBalance h;
    // Power of the cutting torque plus the loss torque, kG·cm/s, into cal/s:
    // 9.81 N per kG, 100 cm per m, joulesPerCalorie J per cal.
    step(503); h.QZ = (omega * carry.lossCoef + M) * 9.81 * omega / (joulesPerCalorie * 100);
    // The chip volume (feed times the hole's cross-section in cm²) times
    // density and heat capacity, at Tstr.  The feed per revolution is
    // multiplied by the angular speed in rad/s, not by revolutions per
    // second: the chip heat is defined so, and its divisor is empirical.
    step(504);
    h.QZstr = S * Tstr * omega * PI * (realPower(Dc, 2) / 400) * chipHeatCapacity * chipDensity / chipHeatDivisor;
    // Coolant flow times its temperature rise, density and heat capacity.
    step(505); h.QZsoz = Qsoz * Tsoz * coolantDensity * coolantHeatCapacity;
    step(506); h.HeatNet = h.QZ - h.QZstr - h.QZsoz;
    // The chips and the coolant cannot take away more heat than is made: a
    // token amount keeps the temperature positive.
    step(507);
    if (h.HeatNet <= 0) {
        h.clamped = true;
        step(508); h.HeatNet = 0.01;
    }
    step(509); carry.lossCoef = omega * P[entry::lossSpeedCoef] + P[entry::lossBase];
    carry.mu = evaluateFriction(Dc, omega);
    carry.sigma = evaluateStrength(Temp, S);
    return h;
}

// clang-format on

}  // namespace drill
