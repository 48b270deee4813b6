// The conditions under which the model's figure for a point is no physical
// answer, each with a short stable name: what a planner must not act on.
// The rows list them in the warnings column, the best point is looked for
// among the points without any, and the charts draw the points with one
// apart.
#pragma once

#include <cstdint>
#include <string>

#include "point_model.h"

namespace drill::study {

enum class Warning : std::uint8_t {
    heatClamped,           // heat-clamped: the net heat was held at its floor of 0.01 cal/s
    negativeThrust,        // negative-thrust: the axial force is 0 or negative
    negativeTorque,        // negative-torque: the torque is 0 or negative
    speedNotPositive,      // speed-not-positive
    feedNotPositive,       // feed-not-positive
    diameterNotPositive,   // diameter-not-positive
    pressureNotPositive,   // pressure-not-positive: no coolant flows
    pointOutsideDrill,     // point-outside-drill: m ≥ Dc/2 or m < 0
    outerAngleOutOfRange,  // outer-angle-out-of-range: phiOuter not within 0° to below 90°
    innerAngleOutOfRange,  // inner-angle-out-of-range
    rakeOutOfRange,        // rake-out-of-range: |Gam| ≥ 90°
    feedBelowEdgeLayer,    // feed-below-edge-layer: 0 < S < 0.002 cm, a negative chip force
    frictionRunaway,       // friction-runaway: the friction law gives mu above 1
    refinementCapped,      // refinement-capped: an edge's integration stopped at its cap unsettled
    noHeat,                // no-heat: the iteration stopped after its first pass, |Temp| below 0.2
    aboveMelting,          // above-melting: Temp at or above 1400 °C, where steel melts
    nearResonance,         // near-resonance: the dynamic factor magnifies the moments twice or more
    stemLargerThanDrill,   // stem-larger-than-drill: 0 < Dc below the stem tube's 14.514 mm
};
inline constexpr int kWarningCount = static_cast<int>(Warning::stemLargerThanDrill) + 1;

// A set of warnings, one bit each.
class Warnings {
public:
    void add(Warning w) { bits_ |= 1U << static_cast<unsigned>(w); }
    bool has(Warning w) const { return (bits_ & (1U << static_cast<unsigned>(w))) != 0; }
    bool any() const { return bits_ != 0; }
    // Bit k for the warning numbered k.
    std::uint32_t bits() const { return bits_; }
    // The first, in the order above.
    Warning first() const;

private:
    std::uint32_t bits_ = 0;
};

// What is known of a warning: its stable name ("heat-clamped"), what it
// means for the point's figures, and the condition that raises it, with
// its threshold ("Temp >= 1400 degC").
struct WarningFacts {
    const char* name;
    const char* meaning;
    const char* threshold;
};
const WarningFacts& factsOf(Warning w);
const char* nameOf(Warning w);

// The warnings of a point: those of its inputs, and of its results unless
// it faulted.
Warnings warningsOf(const PointOutcome& point);

// Appends the names, separated by ";".
void appendWarnings(std::string& out, Warnings warnings);

}  // namespace drill::study
