// What the faults and the warnings mean, for a program that shows them.
#include <array>
#include <cstddef>

#include "drillcalc/arithmetic.h"
#include "drillcalc/drillcalc.h"
#include "warnings.h"

namespace study = drill::study;

namespace {

// What each warning means for the figures, in the order of the warnings.
constexpr std::array<const char*, study::kWarningCount> kMeanings{
    "the chips and the coolant carry away all the heat made: the net heat is held at its floor and the "
    "temperature means nothing",
    "the axial force is not positive: the drill would be pulled into the work",
    "the torque is not positive: the work would drive the drill",
    "the spindle speed is 0 or negative",
    "the feed is 0 or negative: no cut",
    "the drill diameter is 0 or negative: no drill",
    "the coolant pressure is 0 or negative: no coolant flows",
    "the offset puts the drill point on or beyond the axis, or beyond the periphery",
    "the outer edge's approach angle is not from 0 deg up to, but not at, 90 deg",
    "the inner edge's approach angle is not from 0 deg up to, but not at, 90 deg",
    "the rake angle is 90 deg or more either way",
    "the feed is above 0 but below the edge layer: the chip layer's force turns negative",
    "the friction law gives a coefficient above 1, beyond its range",
    "an edge's moment integral did not settle: the forces are not converged",
    "the temperature iteration stopped after its first pass: almost no net heat, and the figures are those of "
    "the first pass's start values",
    "the temperature is where the steel the material laws describe begins to melt",
    "the dynamic factor magnifies the edges' moments twice or more: the figures hang on the resonance",
    "the drill is thinner than the stem tube the stem stress Mscaled assumes",
};

bool isWarningNumber(int number) { return number >= 0 && number < study::kWarningCount; }

}  // namespace

extern "C" {

const char* drillcalc_fault_meaning(int error) {
    switch (error) {
    case drill::kInvalidOperation:
    case drill::kOverflow:
    case drill::kDivisionByZero: return drill::describe(static_cast<drill::ErrorNumber>(error));
    default: return nullptr;
    }
}

int drillcalc_warning_count(void) { return study::kWarningCount; }

const char* drillcalc_warning_name(int number) {
    return isWarningNumber(number) ? study::nameOf(static_cast<study::Warning>(number)) : nullptr;
}

const char* drillcalc_warning_meaning(int number) {
    return isWarningNumber(number) ? kMeanings[static_cast<std::size_t>(number)] : nullptr;
}

}  // extern "C"
