// The calculation through the C interface: the caller's structures read and
// written no further than their sizes say, the point calculated as the
// study command calculates one, and its warnings and shop-floor quantities
// added as the rows write them.
#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <string>

#include "drillcalc/calculation_environment.h"
#include "drillcalc/drillcalc.h"
#include "drillcalc/model_calculation.h"
#include "point_calculation.h"
#include "warnings.h"

using drill::CalculationInputs;
using drill::Real;
namespace study = drill::study;

struct drillcalc_run {
    drill::Calculation calculation;
};

namespace {

// The first layout's sizes: a caller's structure is at least that long.
constexpr std::size_t kFirstInputsSize = sizeof(drillcalc_inputs);
constexpr std::size_t kFirstResultsSize = sizeof(drillcalc_results);

CalculationInputs modelInputs(const drillcalc_inputs& in) {
    CalculationInputs inputs{};
    inputs.initial.Np = Real::fromFloat(in.Np);
    inputs.initial.Dc = Real::fromFloat(in.Dc);
    inputs.initial.phiOuter = Real::fromFloat(in.phiOuter);
    inputs.initial.phiInner = Real::fromFloat(in.phiInner);
    inputs.initial.m = Real::fromFloat(in.m);
    inputs.initial.Gam = Real::fromFloat(in.Gam);
    inputs.initial.p = Real::fromFloat(in.p);
    inputs.initial.S = Real::fromFloat(in.S);
    inputs.Tstr = Real::fromFloat(in.Tstr);
    return inputs;
}

// A shop-floor quantity as the rows hold it: NaN where no float holds it.
float shopFloor(study::Column c, const study::PointOutcome& point) {
    const std::optional<Real> held = study::heldValue(c, point);
    return held ? held->value() : std::numeric_limits<float>::quiet_NaN();
}

void fillResults(const study::PointOutcome& point, drillcalc_results& out) {
    const float none = std::numeric_limits<float>::quiet_NaN();
    const drill::CalculationResults& r = point.results;
    auto figure = [&](Real v) { return point.faulted ? none : v.value(); };
    out.Qsoz = figure(r.Qsoz);
    out.YT = figure(r.YT);
    out.M = figure(r.M);
    out.QZ = figure(r.QZ);
    out.QZstr = figure(r.QZstr);
    out.QZsoz = figure(r.QZsoz);
    out.HeatNet = figure(r.HeatNet);
    out.Temp = figure(r.Temp);
    out.Mscaled = figure(r.Mscaled);
    out.sigma = figure(r.sigma);
    out.mu = figure(r.mu);
    out.lossCoef = figure(r.lossCoef);
    out.dTemp = figure(r.dTemp);
    out.passes = point.faulted ? 0 : r.passes;
    out.vc = point.faulted ? none : shopFloor(study::Column::vc, point);
    out.vf = point.faulted ? none : shopFloor(study::Column::vf, point);
    out.Pc = point.faulted ? none : shopFloor(study::Column::Pc, point);
    out.MRR = point.faulted ? none : shopFloor(study::Column::MRR, point);
    out.error = point.faulted ? static_cast<int>(point.error) : 0;
    out.location = point.faulted ? point.location : 0;
    const study::Warnings warnings = study::warningsOf(point);
    out.warnings = 0;
    for (int k = 0; k < study::kWarningCount; ++k) {
        if (warnings.has(static_cast<study::Warning>(k))) out.warnings |= 1U << static_cast<unsigned>(k);
    }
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
    return run->calculation.results().passes == 0 ? 0.0f : run->calculation.results().lossCoef.value();
}

}  // extern "C"
