// How a CSV file other programs wrote separates its fields, and how its
// numbers mark their decimals.  A spreadsheet in a locale whose decimal
// mark is the comma writes its CSV with semicolons between the fields and
// "0,01" for a hundredth; some write tabs.  The separator is found from the
// header line: the names of the columns hold none of the three, so the one
// that occurs there outside quotes is it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace drill::study {

// The separators a header may use, in the order a message names them.
inline constexpr std::string_view kSeparators = ",;\t";

// The separator of the header line `header` (its text as in the file,
// quotes and all): the one of kSeparators it holds outside quotes; a comma
// when it holds none (a file of one column).  Nothing when it holds more
// than one: `why` then names them.
std::optional<char> separatorOf(std::string_view header, std::string& why);

// How a message names separator `c`: "','", "';'", "a tab".
std::string separatorName(char c);

// A number's text with a decimal comma read as the point it stands for,
// where the comma cannot be the separator ("0,01" in a file separated by
// semicolons is 0.01).  A text with a point, or with more than one comma
// (a thousands separator), is left as it is, and reads as no number.
std::string withDecimalPoint(std::string_view text, char separator);

}  // namespace drill::study
