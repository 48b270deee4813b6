// The program's own destinations of a study: its rows on the process's
// standard output, its files on the machine's file system, each replacing
// the old file only once it is complete.
#pragma once

#include "study_destinations.h"

namespace drill::study {

class SystemDestinations : public StudyDestinations {
public:
    std::unique_ptr<ByteSink> rows() override;
    TerminalSize rowsSize() override;
    bool rowsGoInto(const std::string& path) override;
    std::unique_ptr<NamedOutput> open(const std::string& name, CannotWrite& why) override;
};

}  // namespace drill::study
