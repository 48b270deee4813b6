#include "warnings.h"

#include <array>

namespace drill::study {

namespace {

constexpr std::array<const char*, kWarningCount> kNames{
    "heat-clamped",
    "negative-thrust",
    "negative-torque",
    "speed-not-positive",
    "feed-not-positive",
    "diameter-not-positive",
    "pressure-not-positive",
    "point-outside-drill",
    "outer-angle-out-of-range",
    "inner-angle-out-of-range",
    "rake-out-of-range",
    "feed-below-edge-layer",
    "friction-runaway",
    "refinement-capped",
};

// An approach angle the force relations hold for: from 0° up to, but not
// at, 90°, where the edge's cosine that divides the force densities is
// nearly 0.
bool approachAngleInRange(Real degrees) { return degrees >= 0 && degrees < 90; }

}  // namespace

Warning Warnings::first() const {
    for (int k = 0; k < kWarningCount; ++k) {
        if (has(static_cast<Warning>(k))) return static_cast<Warning>(k);
    }
    return Warning::heatClamped;
}

const char* nameOf(Warning w) { return kNames[static_cast<std::size_t>(w)]; }

Warnings warningsOf(const PointOutcome& point) {
    Warnings w;
    const InitialData& in = point.inputs.initial;
    if (in.Np <= 0) w.add(Warning::speedNotPositive);
    if (in.S <= 0) w.add(Warning::feedNotPositive);
    if (in.Dc <= 0) w.add(Warning::diameterNotPositive);
    if (in.p <= 0) w.add(Warning::pressureNotPositive);
    // The point lies at radius Dc/2 − m: on the axis or beyond it, or
    // beyond the periphery.
    if (in.m >= in.Dc / 2 || in.m < 0) w.add(Warning::pointOutsideDrill);
    if (!approachAngleInRange(in.phiOuter)) w.add(Warning::outerAngleOutOfRange);
    if (!approachAngleInRange(in.phiInner)) w.add(Warning::innerAngleOutOfRange);
    if (abs(in.Gam) >= 90) w.add(Warning::rakeOutOfRange);
    // The chip layer is the feed less the edge layer of 0.002 cm.
    if (in.S > 0 && in.S < 0.002) w.add(Warning::feedBelowEdgeLayer);
    if (point.faulted) return w;
    const CalculationResults& r = point.results;
    if (r.heatNetClamped) w.add(Warning::heatClamped);
    if (r.YT <= 0) w.add(Warning::negativeThrust);
    if (r.M <= 0) w.add(Warning::negativeTorque);
    if (r.mu > 1) w.add(Warning::frictionRunaway);
    if (r.refinementCapped) w.add(Warning::refinementCapped);
    return w;
}

void appendWarnings(std::string& out, Warnings warnings) {
    bool first = true;
    for (int k = 0; k < kWarningCount; ++k) {
        if (!warnings.has(static_cast<Warning>(k))) continue;
        if (!first) out += ';';
        first = false;
        out += kNames[static_cast<std::size_t>(k)];
    }
}

}  // namespace drill::study
