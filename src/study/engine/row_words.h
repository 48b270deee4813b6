// The words a study's rows carry, each written in one place and read back
// in another: an input file may be rows the study wrote.
#pragma once

#include <string_view>

namespace drill::study {

// The best column (--per): the row is its group's best point, or the group
// has none, and why.
inline constexpr std::string_view kBestFound = "found";
inline constexpr std::string_view kNoneWithinLimits = "none within the limits";
inline constexpr std::string_view kNoneWithoutWarnings = "none without warnings";

// The withinLimits column.
inline constexpr std::string_view kKeepsLimits = "true";
inline constexpr std::string_view kBreaksLimits = "false";

}  // namespace drill::study
