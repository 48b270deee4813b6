// The files of the study command: an output file that replaces the old
// one only once it is complete, and whether two names are one file (its
// input file is read by reading_file.h).
#pragma once

#include <memory>
#include <string>

#include "byte_sink.h"
#include "fatal_end.h"
#include "file_calls.h"

namespace drill {

// Whether `path` and the file `other` names (standard input for "-") are one
// and the same file, through symbolic links too: false when either is no
// file.
bool sameFile(const std::string& path, const std::string& other);

// Whether `path` names the file standard output writes to, through symbolic
// links too: false when standard output is no file (a terminal, a pipe)
// or closed.
bool isStandardOutputFile(const std::string& path);

// Why a file cannot be written: the system's reason, and the folder that
// reason is about when the file could not be made there (a folder that is
// not there or not writable), "" when it is about the file itself.
struct CannotWrite {
    std::string reason;
    std::string folder;
};

// A file written in full or not at all.  Its bytes go to a temporary file
// beside it, which takes the file's place only at commit(): until then,
// after a failed write, and when the program is ended by a signal or a
// console event, the file stays as it was and the temporary file is
// removed.  The new file has the old one's permissions, and its owner and
// group where the system allows it; a name that other hard links share
// with the old file is the new file's alone.  A symbolic link stays a
// link: the file it leads to is written (made, when there is none yet),
// but a link is followed only where the system would follow it for a
// program that opens the name.  A name that is something other than a
// file (a device such as /dev/null, a pipe) is written to directly:
// nothing can be put in its place.  Writes throw IoError.
class ReplacingFile : public ByteSink {
public:
    // Nothing, with the reason in `why`, when the file cannot be written
    // or no temporary file can be made beside it (a folder that is not
    // there or not writable).  `calls`: the system's own unless a test
    // gives others.
    static std::unique_ptr<ReplacingFile> open(const std::string& path, CannotWrite& why,
                                               FileCalls& calls = systemFileCalls());
    ~ReplacingFile() override;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    void write(std::string_view bytes) override;
    // The complete file in place; false with the reason when it cannot be
    // put there (the old file then stays).  After a failed write it is
    // false without a reason: the write has said it.  Nothing is written
    // after it.
    bool commit(std::string& whyNot);

private:
    ReplacingFile(std::unique_ptr<SystemSink> file, TemporaryFile* temporary, AtFatalEnd removal = {});

    std::unique_ptr<SystemSink> file_;
    TemporaryFile* temporary_;  // `file_` when it is a temporary file, else nullptr
    AtFatalEnd removal_;        // the temporary file's, until it is in place
    bool committed_ = false;
};

}  // namespace drill
