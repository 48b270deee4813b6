#include "params/parameters.h"

namespace drill {

// Each formula stands on one line behind the number of its step, like a
// numbered program listing; the formatter would split every such line.
// clang-format off

namespace {

// One edge block: the six fields at P(base + 1) … P(base + 6) that the
// force integration reads.  Radii come in cm from the diameter and offset
// entered in mm; angles in radians from the degrees entered.
void setUpInnerEdge(ParameterTable& table, const InitialData& in) {
    auto& P = table.P;
    constexpr int b = entry::innerEdge;
    step(215); P[b + field::rStart] = 0;
    step(216); P[b + field::rEnd] = (in.Dc / 2 - in.m) / 10;
    step(217); P[b + field::phiEdge] = table.PI * in.phiInner / 180;
    // The friction angle of 0.1 degree starts from 0.1 held as a Real.
    step(218); const Real frictionAngleDegrees = 0.1;
    step(219); P[b + field::frictionAngle] = table.PI * frictionAngleDegrees / 180;
    step(220); P[b + field::edgeMomentCoef] = Ext(0.5) / 2;
    step(221); P[b + field::shearAngle] = table.PI * 30 / 180;
}

// The outer edge starts where the inner one ends, at the drill point, and
// ends at the drill radius; it shares the inner edge's friction and shear
// angles.
void setUpOuterEdge(ParameterTable& table, const InitialData& in) {
    auto& P = table.P;
    constexpr int b = entry::outerEdge;
    constexpr int inner = entry::innerEdge;
    step(222); P[b + field::rStart] = (in.Dc / 2 - in.m) / 10;
    step(223); P[b + field::rEnd] = in.Dc / 2 / 10;
    step(224); P[b + field::phiEdge] = table.PI * in.phiOuter / 180;
    step(225); P[b + field::frictionAngle] = P[inner + field::frictionAngle];
    step(226); P[b + field::edgeMomentCoef] = Ext(0.5) / 2;
    step(227); P[b + field::shearAngle] = P[inner + field::shearAngle];
}

}  // namespace

ParameterTable setUpParameters(const InitialData& in, Real Tstr) {
    ParameterTable table;
    auto& P = table.P;
    step(201); table.PI = 3.14159;
    // Angular speed in rad/s from rev/min.
    step(202); P[entry::omega] = in.Np * table.PI / 30;

    step(203); P[entry::lossSpeedCoef] = 0.001;
    step(204); P[entry::lossBase] = 0.05;
    step(205); P[entry::muStart] = 0.15;
    step(206); P[entry::heatConduction] = 0.09;
    step(207); P[entry::joulesPerCalorie] = 4.187;
    step(208); P[entry::chipHeatCapacity] = 125;
    step(209); P[entry::chipDensity] = Ext(7.8) / 1000;
    step(210); P[entry::chipHeatDivisor] = 1.3;
    step(211); P[entry::Tsoz] = 1;
    step(212); P[entry::coolantDensity] = Ext(0.9) / 1000;
    step(213); P[entry::coolantHeatCapacity] = Ext(1000) * 0.45;

    setUpInnerEdge(table, in);
    setUpOuterEdge(table, in);

    // The chip temperature is the setting the calculation is given: the
    // dialogue's 100, or what its menu last replaced it with.
    P[entry::Tstr] = Tstr;
    return table;
}

// clang-format on

}  // namespace drill
