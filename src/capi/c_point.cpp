// One point between the C interface's plain floats and the engine's model.
#include "c_point.h"

#include <limits>
#include <optional>

namespace drill::capi {

// The size member is not read here: calculate checks it beforehand. Tstr sits beside the initial
// group, not in it, so a new input must go to the right level.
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

// An empty optional becomes a quiet NaN, which is unequal even to itself, so readers need isnan.
float heldFigure(study::Column c, const study::PointOutcome& point) {
    const std::optional<Real> held = study::heldValue(c, point);
    return held ? held->value() : std::numeric_limits<float>::quiet_NaN();
}

}  // namespace drill::capi
