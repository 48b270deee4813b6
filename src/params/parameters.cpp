#include "params/parameters.h"

namespace drill {

// Each formula stands on one line behind the number of its step, like a
// numbered program listing; the formatter would split every such line.
// clang-format off

namespace {

// One edge block: the six fields at P(base + 1) … P(base + 6) that the
// force integration reads.  Radii come in cm from the diameter and offset
// entered in mm.
void setUpInnerEdge(CalcState& s) {
    auto& P = s.P;
    const InitialData& in = s.initial;
    at(215); P[51] = 0;
    at(216); P[52] = (in.Dc / 2 - in.m) / 10;
    at(217); P[entry::innerApproach] = s.PI * in.phiInner / 180;
    // The friction angle of 0.1 degree starts from 0.1 held as a Real.
    at(218); s.tenthDegree = 0.1;
    at(219); P[54] = s.PI * s.tenthDegree / 180;
    at(220); P[55] = Ext(0.5) / 2;
    at(221); P[56] = s.PI * 30 / 180;
}

// The outer edge starts where the inner one ends, at the drill point, and
// ends at the drill radius; it shares the inner edge's friction and shear
// angles.
void setUpOuterEdge(CalcState& s) {
    auto& P = s.P;
    const InitialData& in = s.initial;
    at(222); P[61] = (in.Dc / 2 - in.m) / 10;
    at(223); P[entry::drillRadius] = in.Dc / 2 / 10;
    at(224); P[entry::outerApproach] = s.PI * in.phiOuter / 180;
    at(225); P[64] = P[54];
    at(226); P[65] = Ext(0.5) / 2;
    at(227); P[66] = P[56];
}

}  // namespace

void setUpParameters(CalcState& s) {
    auto& P = s.P;
    at(201); s.PI = 3.14159;
    // Angular speed in rad/s from rev/min.
    at(202); P[entry::omega] = s.initial.Np * s.PI / 30;

    at(203); P[entry::lossSpeedCoef] = 0.001;
    at(204); P[entry::lossBase] = 0.05;
    at(205); P[entry::muStart] = 0.15;
    at(206); P[entry::heatConduction] = 0.09;
    at(207); P[entry::joulesPerCalorie] = 4.187;
    at(208); P[entry::chipHeatCapacity] = 125;
    at(209); P[entry::chipDensity] = Ext(7.8) / 1000;
    at(210); P[entry::chipHeatDivisor] = 1.3;
    at(211); P[entry::Tsoz] = 1;
    at(212); P[entry::coolantDensity] = Ext(0.9) / 1000;
    at(213); P[entry::coolantHeatCapacity] = Ext(1000) * 0.45;

    at(214); s.mu = P[entry::muStart];

    setUpInnerEdge(s);
    setUpOuterEdge(s);
}

// clang-format on

}  // namespace drill
