// Where the study command's outputs go: its rows (what the program writes
// on standard output, a text chart among them) and each file it writes by
// name (the chart of --plot).  The program's own are the process's
// standard output and the machine's files (system_destinations.h); a
// program that runs the command within itself may keep them in memory.
#pragma once

#include <memory>
#include <string>

#include "byte_sink.h"
#include "files.h"
#include "terminal_size.h"

namespace drill::study {

// A file written by name: its bytes take the file's place only at
// commit(), so that a study that ends without it (no best point, a failed
// write) leaves an old file of that name as it was.  Writes throw IoError.
class NamedOutput : public ByteSink {
public:
    // The whole file in its place; false with the reason when it cannot be
    // put there.  Nothing is written after it.
    virtual bool commit(std::string& whyNot) = 0;
};

class StudyDestinations {
public:
    virtual ~StudyDestinations() = default;

    // Where the rows go: each write at once, a failed one throws IoError.
    virtual std::unique_ptr<ByteSink> rows() = 0;
    // The size a chart drawn as text in the rows' place is drawn at (a
    // terminal's, when the rows go to one).
    virtual TerminalSize rowsSize() = 0;
    // Whether `path` names the file the rows go into: a chart written there
    // would replace them.
    virtual bool rowsGoInto(const std::string& path) = 0;
    // The file `name`, open to be written; nothing, with the reason in
    // `why`, when it cannot be.
    virtual std::unique_ptr<NamedOutput> open(const std::string& name, CannotWrite& why) = 0;
};

}  // namespace drill::study
