// The words a study's rows carry, each written in one place and read back
// in another: an input file may be rows the study wrote.
#pragma once

#include <string_view>

namespace drill::study {

// The best column (--per): the row is its group's best point, a limit (or
// a warning) reached before the next value of the input compared; its best
// point at the end of that input's range with no limit reached there (the
// limit lies beyond the range); or the group has none, and why, followed by
// ": " and what ruled most of its points out.
inline constexpr std::string_view kBestFound = "found";
inline constexpr std::string_view kBestAtRangeEnd = "range-end";
// With --round, the row after a group's best point: that point rounded to
// the machine's steps and recalculated, within every limit and without a
// warning; or, where no rounding is, the nearest towards the limits' side.
inline constexpr std::string_view kBestRounded = "rounded";
inline constexpr std::string_view kBestRoundedUnsound = "rounded-unsound";
inline constexpr std::string_view kNoneWithinLimits = "none within the limits";
inline constexpr std::string_view kNoneWithoutWarnings = "none without warnings";
// After the reason of a group whose points kept the limits at their
// centres but not over their tolerance boxes: "none within the limits:
// Temp<=900 over the tolerance box".
inline constexpr std::string_view kOverTheBox = " over the tolerance box";

// Whether a best column's word stands for a group without a point.
inline bool isNoneWord(std::string_view word) { return word.starts_with("none"); }

// The withinLimits column.
inline constexpr std::string_view kKeepsLimits = "true";
inline constexpr std::string_view kBreaksLimits = "false";

}  // namespace drill::study
