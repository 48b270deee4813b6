// The calculation through the C interface: the caller's structures read and
// written no further than their sizes say, the point calculated as the
// study command calculates one, and its warnings and shop-floor quantities
// added as the rows write them.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>
#include <string>

#include "c_point.h"
#include "drillcalc/calculation_environment.h"
#include "drillcalc/drillcalc.h"
#include "drillcalc/model_calculation.h"
#include "point_calculation.h"
#include "warnings.h"

using drill::capi::FloatResult;
using drill::capi::heldFigure;
using drill::capi::kFloatResults;
using drill::capi::modelInputs;
namespace study = drill::study;

struct drillcalc_run {
    drill::Calculation calculation;
};

namespace {

// The first layout's sizes: a caller's structure is at least that long.
constexpr std::size_t kFirstInputsSize = sizeof(drillcalc_inputs);
constexpr std::size_t kFirstResultsSize = sizeof(drillcalc_results);

// The C header's flags are the engine's warnings, bit for bit: the header
// cannot name the engine's enumeration, so each flag is checked against it.
struct FlagOfWarning {
    unsigned flag;
    study::Warning warning;
};
constexpr FlagOfWarning kFlags[] = {
    {DRILLCALC_WARNING_HEAT_CLAMPED, study::Warning::heatClamped},
    {DRILLCALC_WARNING_NEGATIVE_THRUST, study::Warning::negativeThrust},
    {DRILLCALC_WARNING_NEGATIVE_TORQUE, study::Warning::negativeTorque},
    {DRILLCALC_WARNING_SPEED_NOT_POSITIVE, study::Warning::speedNotPositive},
    {DRILLCALC_WARNING_FEED_NOT_POSITIVE, study::Warning::feedNotPositive},
    {DRILLCALC_WARNING_DIAMETER_NOT_POSITIVE, study::Warning::diameterNotPositive},
    {DRILLCALC_WARNING_PRESSURE_NOT_POSITIVE, study::Warning::pressureNotPositive},
    {DRILLCALC_WARNING_POINT_OUTSIDE_DRILL, study::Warning::pointOutsideDrill},
    {DRILLCALC_WARNING_OUTER_ANGLE_OUT_OF_RANGE, study::Warning::outerAngleOutOfRange},
    {DRILLCALC_WARNING_INNER_ANGLE_OUT_OF_RANGE, study::Warning::innerAngleOutOfRange},
    {DRILLCALC_WARNING_RAKE_OUT_OF_RANGE, study::Warning::rakeOutOfRange},
    {DRILLCALC_WARNING_FEED_BELOW_EDGE_LAYER, study::Warning::feedBelowEdgeLayer},
    {DRILLCALC_WARNING_FRICTION_RUNAWAY, study::Warning::frictionRunaway},
    {DRILLCALC_WARNING_REFINEMENT_CAPPED, study::Warning::refinementCapped},
    {DRILLCALC_WARNING_NO_HEAT, study::Warning::noHeat},
    {DRILLCALC_WARNING_ABOVE_MELTING, study::Warning::aboveMelting},
    {DRILLCALC_WARNING_NEAR_RESONANCE, study::Warning::nearResonance},
    {DRILLCALC_WARNING_STEM_LARGER_THAN_DRILL, study::Warning::stemLargerThanDrill},
};
static_assert(std::size(kFlags) == study::kWarningCount, "a flag in the C header for every warning");
// (std::all_of rather than the ranges' one, which WebAssembly's C++ library
// lacks.)
static_assert(std::all_of(std::begin(kFlags), std::end(kFlags),
                          [](FlagOfWarning f) { return f.flag == 1U << static_cast<unsigned>(f.warning); }),
              "each flag the bit of its warning");

void fillResults(const study::PointOutcome& point, drillcalc_results& out) {
    for (const FloatResult& result : kFloatResults) out.*result.member = heldFigure(result.column, point);
    out.passes = point.faulted ? 0 : point.results.passes;
    out.error = point.faulted ? static_cast<int>(point.error) : 0;
    out.location = point.faulted ? point.location : 0;
    const study::Warnings warnings = study::warningsOf(point);
    out.warnings = warnings.bits();
    std::string names;
    study::appendWarnings(names, warnings);
    // The field has room for every name at once (the tests check it as
    // warnings are added); a name is never cut short.
    const std::size_t length = std::min(names.size(), sizeof out.warningNames - 1);
    std::memcpy(out.warningNames, names.data(), length);
    out.warningNames[length] = '\0';
}

int calculate(drill::Calculation& calculation, const drillcalc_inputs* inputs, drillcalc_results* results) {
    if (inputs == nullptr || results == nullptr || inputs->size < kFirstInputsSize || results->size < kFirstResultsSize)
        return DRILLCALC_BAD_ARGUMENT;
    try {
        // The warnings and the shop-floor quantities compute with the model's
        // numbers too, in the calculation's environment, not the caller's.
        const drill::CalculationEnvironment environment;
        const study::PointOutcome point = study::calculatePoint(modelInputs(*inputs), calculation);
        drillcalc_results out{};
        fillResults(point, out);
        // The members this layout has are written, the caller's size
        // stays, and a longer structure of a later header keeps the members
        // beyond them as the caller set them.
        std::memcpy(reinterpret_cast<char*>(results) + sizeof out.size,
                    reinterpret_cast<const char*>(&out) + sizeof out.size,
                    sizeof out - sizeof out.size);
        return out.error;
    } catch (...) {
        // Nothing but memory runs out here: no exception crosses into C.
        return DRILLCALC_BAD_ARGUMENT;
    }
}

}  // namespace

extern "C" {

int drillcalc_abi_version(void) { return DRILLCALC_ABI_VERSION; }

int drillcalc_calculate(const drillcalc_inputs* inputs, drillcalc_results* results) {
    drill::Calculation first;
    return calculate(first, inputs, results);
}

drillcalc_run* drillcalc_run_new(void) { return new (std::nothrow) drillcalc_run; }

void drillcalc_run_free(drillcalc_run* run) { delete run; }

int drillcalc_run_calculate(drillcalc_run* run, const drillcalc_inputs* inputs, drillcalc_results* results) {
    if (run == nullptr) return DRILLCALC_BAD_ARGUMENT;
    return calculate(run->calculation, inputs, results);
}

float drillcalc_run_loss_coefficient(const drillcalc_run* run) {
    if (run == nullptr) return std::numeric_limits<float>::quiet_NaN();
    return run->calculation.nextLossCoef().value();
}

}  // extern "C"
