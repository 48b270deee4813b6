// Reading a value of the study command as the dialogue reads a typed
// number (the same digits give the same stored value), but strictly: the
// text must be wholly one valid number.  Unlike the dialogue's fields, the
// number may have any number of digits (long_decimal.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "drillcalc/arithmetic.h"

namespace drill::study {

// The number the text is, correctly rounded to extended, or nothing when
// the text is not wholly one valid number or the number lies beyond the
// extended range.
std::optional<Ext> typedNumber(std::string_view text);

// Whether the text is wholly one number, whatever its size.
bool isNumberText(std::string_view text);

// The typed number divided by `unitsPerStoredUnit` (a bar value by 0.980665
// to give kG/cm², say; 1 for a value already in the program's units) and
// stored.  Nothing when it is no number or too large to be stored.
std::optional<Real> storeTyped(std::string_view text, double unitsPerStoredUnit);

// Why a text gave no value, said of `quoted` (the text as the message
// shows it): "'x' is not a number" or, for a number, "'1e400' is too large
// for the calculation's numbers".
std::string whyNotStored(std::string_view text, std::string_view quoted);
// The second of them, for a number too large once it is converted.
std::string tooLargeForTheNumbers(std::string_view quoted);

// The text without the blanks around it: a value or a name as it stands
// between its separators ("800, 1000"; "Temp <= 900").
std::string_view withoutBlanksAround(std::string_view text);

}  // namespace drill::study
