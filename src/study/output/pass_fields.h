// The quantities each pass of a point's temperature iteration records, as
// --trace writes them, with the column whose symbol, unit and SI factor
// they share.
#pragma once

#include "drillcalc/model_calculation.h"
#include "point_model.h"

namespace drill::study {

struct PassField {
    const char* key;
    Column column;
    Real PassRecord::*value;
};

inline constexpr PassField kPassFields[] = {
    {"mu", Column::mu, &PassRecord::muAtStart},
    {"lossCoef", Column::lossCoef, &PassRecord::lossCoefAtStart},
    {"M", Column::M, &PassRecord::M},
    {"YT", Column::YT, &PassRecord::YT},
    {"QZ", Column::QZ, &PassRecord::QZ},
    {"HeatNet", Column::HeatNet, &PassRecord::HeatNet},
    {"Temp", Column::Temp, &PassRecord::Temp},
    {"dTemp", Column::dTemp, &PassRecord::dTemp},
};

}  // namespace drill::study
