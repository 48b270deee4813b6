// Reading a value of the study command exactly as the dialogue reads a
// typed number (the same digits give the same stored value), but strictly:
// the text must be wholly one valid number.
#pragma once

#include <optional>
#include <string_view>

#include "drillcalc/arithmetic.h"

namespace drill::study {

// The number the text is, as the input line reads it, or nothing when the
// text is not wholly one valid number.
std::optional<Ext> typedNumber(std::string_view text);

// The typed number divided by `unitsPerStoredUnit` (a bar value by 0.980665
// to give kG/cm², say; 1 for a value already in the program's units) and
// stored.  Nothing when it is no number or too large to be stored.
std::optional<Real> storeTyped(std::string_view text, double unitsPerStoredUnit);

// Why storeTyped gave nothing for `text`: "is not a number" or "is too
// large for the calculation's numbers".
const char* whyNotStored(std::string_view text);

// The text without the blanks around it: a value or a name as it stands
// between its separators ("800, 1000"; "Temp <= 900").
std::string_view withoutBlanksAround(std::string_view text);

}  // namespace drill::study
