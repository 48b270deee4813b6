#include "warnings.h"

#include <array>

#include "messages.h"

namespace drill::study {

namespace {

// Each warning's name, what it means for the figures, and the condition
// that raises it with its threshold, in the order of the enumeration.  The
// catalog of the command and the manual page's list are made from or checked
// against this one table.
constexpr std::array<WarningFacts, kWarningCount> kFacts{{
    {"heat-clamped",
     N_("the chips and the coolant carry away all the heat made: the net heat is held at its floor and the "
        "temperature means nothing"),
     "HeatNet held at 0.01 cal/s"},
    {"negative-thrust", N_("the axial force is not positive: the drill would be pulled into the work"), "YT <= 0"},
    {"negative-torque", N_("the torque is not positive: the work would drive the drill"), "M <= 0"},
    {"speed-not-positive", N_("the spindle speed is 0 or negative"), "Np <= 0"},
    {"feed-not-positive", N_("the feed is 0 or negative: no cut"), "S <= 0"},
    {"diameter-not-positive", N_("the drill diameter is 0 or negative: no drill"), "Dc <= 0"},
    {"pressure-not-positive", N_("the coolant pressure is 0 or negative: no coolant flows"), "p <= 0"},
    {"point-outside-drill",
     N_("the offset puts the drill point on or beyond the axis, or beyond the periphery"),
     "m >= Dc/2 or m < 0"},
    {"outer-angle-out-of-range",
     N_("the outer edge's approach angle is not from 0 deg up to, but not at, 90 deg"),
     "phiOuter < 0 or phiOuter >= 90 deg"},
    {"inner-angle-out-of-range",
     N_("the inner edge's approach angle is not from 0 deg up to, but not at, 90 deg"),
     "phiInner < 0 or phiInner >= 90 deg"},
    {"rake-out-of-range", N_("the rake angle is 90 deg or more either way"), "|Gam| >= 90 deg"},
    {"feed-below-edge-layer",
     N_("the feed is above 0 but below the edge layer: the chip layer's force turns negative"),
     "0 < S < 0.002 cm/rev"},
    {"friction-runaway", N_("the friction law gives a coefficient above 1, beyond its range"), "mu > 1"},
    {"refinement-capped",
     N_("an edge's moment integral did not settle: the forces are not converged"),
     "5120 sub-intervals"},
    {"no-heat",
     N_("the temperature iteration stopped after its first pass: almost no net heat, and the figures are those of "
        "the first pass's start values"),
     "one pass, |Temp| < 0.2 degC"},
    {"above-melting",
     N_("the temperature is where the steel the material laws describe begins to melt"),
     "Temp >= 1400 degC"},
    {"near-resonance",
     N_("the dynamic factor magnifies the edges' moments twice or more: the figures hang on the resonance"),
     "magnification >= 2 (peripheral speed 0.361 to 0.600 m/s)"},
    {"stem-larger-than-drill",
     N_("the drill is thinner than the stem tube the stem stress Mscaled assumes"),
     "0 < Dc < 14.514 mm"},
}};

// An approach angle the force relations hold for: from 0° up to, but not
// at, 90°, where the edge's cosine that divides the force densities is
// nearly 0.
bool approachAngleInRange(Real degrees) { return degrees >= 0 && degrees < 90; }

// The lowest temperature at which the steel the material laws and the chip
// density describe begins to melt (the solidus of carbon steels lies from
// about 1400 °C up to 1530 °C): a cutting zone this hot is molten metal, no
// chip is sheared off.
constexpr double kMeltingTemperature = 1400;

// The magnification of the dynamic factor from which the speed counts as
// near the drill's resonance: the moments are twice what the cutting
// forces give or more.  With the damping ratio 0.1 that is a frequency
// ratio from 0.722 to 1.199, a peripheral speed of 0.361 to 0.600 m/s.
constexpr double kResonantMagnification = 2;

// The outer diameter of the drill stem the stem stress assumes, mm: a thin
// tube whose wall's mid-line encloses 1.23 cm² (a circle of 2√(1.23/π) =
// 1.25143 cm) with a wall of 0.2 cm, so 1.45143 cm across outside.
constexpr double kStemOuterDiameter = 14.51433;

}  // namespace

Warning Warnings::first() const {
    for (int k = 0; k < kWarningCount; ++k) {
        if (has(static_cast<Warning>(k))) return static_cast<Warning>(k);
    }
    return Warning::heatClamped;
}

const WarningFacts& factsOf(Warning w) { return kFacts[static_cast<std::size_t>(w)]; }

const char* nameOf(Warning w) { return factsOf(w).name; }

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
    // A drill thinner than the stem tube cannot sit on it; the stem's
    // stress is that of a tube the drill does not have.
    if (in.Dc > 0 && in.Dc < kStemOuterDiameter) w.add(Warning::stemLargerThanDrill);
    if (point.faulted) return w;
    const CalculationResults& r = point.results;
    if (r.heatNetClamped) w.add(Warning::heatClamped);
    if (r.YT <= 0) w.add(Warning::negativeThrust);
    if (r.M <= 0) w.add(Warning::negativeTorque);
    if (r.mu > 1) w.add(Warning::frictionRunaway);
    if (r.refinementCapped) w.add(Warning::refinementCapped);
    // One pass means the first pass's temperature was already below the
    // stop threshold: the heat balance found almost no net heat, and the
    // figures are those of the start values (friction 0.15, no loss
    // torque), not of the speed's own.  Where the net heat was held at its
    // floor, heat-clamped says so already.
    if (r.passes == 1 && !r.heatNetClamped) w.add(Warning::noHeat);
    if (r.Temp >= kMeltingTemperature) w.add(Warning::aboveMelting);
    if (r.magnification >= kResonantMagnification) w.add(Warning::nearResonance);
    return w;
}

void appendWarnings(std::string& out, Warnings warnings) {
    bool first = true;
    for (int k = 0; k < kWarningCount; ++k) {
        if (!warnings.has(static_cast<Warning>(k))) continue;
        if (!first) out += ';';
        first = false;
        out += nameOf(static_cast<Warning>(k));
    }
}

}  // namespace drill::study
