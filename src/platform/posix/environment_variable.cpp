/*
 * Copies a variable's value out of the environment, keeping unset apart from empty.
 */
#include "environment_variable.h"

#include <cstdlib>

namespace drill {

std::optional<std::string> environmentVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

}  // namespace drill
