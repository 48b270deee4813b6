// What each exit status of the study command means, in the words of its
// help: the help's closing lines and the catalog are made from this table,
// and the manual page's list is checked against it.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace drill::study {

struct ExitMeaning {
    int status;
    std::string_view meaning;
};

// In the order of the statuses, 0 to 5.
std::span<const ExitMeaning> exitMeanings();

// The help's paragraph on them: "Exit status: 0 every point computed, 1
// ...", with where to read more.
std::string exitStatusParagraph();

}  // namespace drill::study
