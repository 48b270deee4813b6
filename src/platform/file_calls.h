// The system's calls that a file written in full or not at all is made of
// (files.h, ReplacingFile): open, make a temporary file, write, flush to
// the disk, rename, remove.  What to do with them, and when, is decided
// once above them (replacing_file.cpp); each system's files.cpp has its own
// set (systemFileCalls()), and the tests a fake one.
#pragma once

#include <memory>
#include <string>

#include "fatal_end.h"
#include "system_sink.h"

namespace drill {

// A new file beside the one it is to take the place of, open for writing.
class TemporaryFile : public SystemSink {
public:
    // Its bytes on the disk, then the file closed; false with the system's
    // reason in `whyNot` when they cannot be put there.
    virtual bool flushToDisk(std::string& whyNot) = 0;
    // In the place of the file it was made for, which it replaces; false
    // with the system's reason.
    virtual bool rename(std::string& whyNot) = 0;
    // Closed, if it is still open, and removed.
    virtual void remove() = 0;
    // Its removal at a fatal end, by the name the system knows it by, for
    // as long as the registration and this file live.
    virtual AtFatalEnd removalAtFatalEnd() const = 0;
};

class FileCalls {
public:
    virtual ~FileCalls() = default;
    // `path` opened for writing as it is, closed when the sink goes, when it
    // names something other than a file (a device such as /dev/null, a
    // pipe): nothing can be put in its place.  nullptr when it names a file
    // or nothing, and also, with the reason in `whyNot`, when it cannot be
    // opened.
    virtual std::unique_ptr<SystemSink> openUnlessFile(const std::string& path, std::string& whyNot) = 0;
    // A temporary file in the folder of the file `path` stands for (a
    // symbolic link's target, so that the link stays), with that file's
    // permissions; nullptr with the reason when none can be made there.
    virtual std::unique_ptr<TemporaryFile> makeTemporary(const std::string& path, std::string& whyNot) = 0;
};

// The system's own calls.
FileCalls& systemFileCalls();

}  // namespace drill
