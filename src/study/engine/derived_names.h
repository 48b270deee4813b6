// The names of the columns a study derives from its points (NAME.worst,
// margin, NAME.p5, NAME.p50, NAME.p95, breakShare, time, coolant, timeTotal,
// coolantTotal): an input file made of rows the study wrote names them in its
// header, and they are read past, as the results are, not carried as texts
// of the file's own.
#pragma once

#include <string>
#include <string_view>

namespace drill::study {

bool isDerivedColumnName(std::string_view name);

// Whether the name is one of the hole's columns (hole_columns.h).
bool isHoleColumnName(std::string_view name);

// For a name --columns does not know that is a derived column's: what it
// is and what the study needs to derive it, said of the name ("" for any
// other name).
std::string whatDerivesColumn(std::string_view name);

}  // namespace drill::study
