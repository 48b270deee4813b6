// One point between the C interface's plain floats and the engine's model:
// the inputs as the model stores them, a figure as the rows hold it, and
// where each figure goes in the C structures.
#pragma once

#include "drillcalc/drillcalc.h"
#include "drillcalc/model_calculation.h"
#include "point_model.h"

namespace drill::capi {

// The nine inputs as the model takes them (each already a stored float).
CalculationInputs modelInputs(const drillcalc_inputs& in);

// A figure as the rows hold it: NaN where the point has none (a result of
// a point that faulted, a shop-floor quantity no float holds).
float heldFigure(study::Column c, const study::PointOutcome& point);

// Each figure of a point held as a float: its column, its member of
// drillcalc_results and its array in drillcalc_columns, so that the call for
// one point and the call for many write the same figures.
struct FloatResult {
    study::Column column;
    float drillcalc_results::*member;
    float* drillcalc_columns::*array;
};
inline constexpr FloatResult kFloatResults[] = {
    {study::Column::Qsoz, &drillcalc_results::Qsoz, &drillcalc_columns::Qsoz},
    {study::Column::YT, &drillcalc_results::YT, &drillcalc_columns::YT},
    {study::Column::M, &drillcalc_results::M, &drillcalc_columns::M},
    {study::Column::QZ, &drillcalc_results::QZ, &drillcalc_columns::QZ},
    {study::Column::QZstr, &drillcalc_results::QZstr, &drillcalc_columns::QZstr},
    {study::Column::QZsoz, &drillcalc_results::QZsoz, &drillcalc_columns::QZsoz},
    {study::Column::HeatNet, &drillcalc_results::HeatNet, &drillcalc_columns::HeatNet},
    {study::Column::Temp, &drillcalc_results::Temp, &drillcalc_columns::Temp},
    {study::Column::Mscaled, &drillcalc_results::Mscaled, &drillcalc_columns::Mscaled},
    {study::Column::sigma, &drillcalc_results::sigma, &drillcalc_columns::sigma},
    {study::Column::mu, &drillcalc_results::mu, &drillcalc_columns::mu},
    {study::Column::lossCoef, &drillcalc_results::lossCoef, &drillcalc_columns::lossCoef},
    {study::Column::dTemp, &drillcalc_results::dTemp, &drillcalc_columns::dTemp},
    {study::Column::vc, &drillcalc_results::vc, &drillcalc_columns::vc},
    {study::Column::vf, &drillcalc_results::vf, &drillcalc_columns::vf},
    {study::Column::Pc, &drillcalc_results::Pc, &drillcalc_columns::Pc},
    {study::Column::MRR, &drillcalc_results::MRR, &drillcalc_columns::MRR},
};

}  // namespace drill::capi
