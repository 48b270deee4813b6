// A study's destinations kept in memory, for the C interface's study call:
// its rows in one buffer, and each file it writes by name as that name and
// its bytes, committed files alone (those a study would have put in place).
// Nothing reaches the machine's files or the process's standard output.
#pragma once

#include <string>
#include <vector>

#include "study_destinations.h"

namespace drill::capi {

struct CapturedFile {
    std::string name;
    std::string bytes;
};

class CapturedDestinations : public study::StudyDestinations {
public:
    std::unique_ptr<ByteSink> rows() override;
    // No terminal: a text chart at the size of one that is none.
    TerminalSize rowsSize() override { return TerminalSize{80, 24}; }
    // No file holds the rows.
    bool rowsGoInto(const std::string& path) override {
        (void)path;
        return false;
    }
    std::unique_ptr<study::NamedOutput> open(const std::string& name, CannotWrite& why) override;

    std::string& rowBytes() { return rows_; }
    std::vector<CapturedFile>& files() { return files_; }

private:
    std::string rows_;
    std::vector<CapturedFile> files_;
};

}  // namespace drill::capi
