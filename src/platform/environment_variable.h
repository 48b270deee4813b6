// A variable of the process's environment, as UTF-8 text: what the user
// has set for the program (DRILLCALC_PROFILES, the configuration folder).
#pragma once

#include <optional>
#include <string>

namespace drill {

// The variable's value, or none when it is not set.
std::optional<std::string> environmentVariable(const char* name);

}  // namespace drill
