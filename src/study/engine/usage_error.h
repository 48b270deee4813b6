// A command line or an input file the study command cannot use: the message
// says which option or which place of the file, and what is wrong with it.
// Nothing is computed; the command ends with status 2.
#pragma once

#include <stdexcept>
#include <string>

namespace drill::study {

class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace drill::study
