// The system's calls that a file written in full or not at all is made of
// (files.h, ReplacingFile): folders held open while the names in them are
// looked at one by one, symbolic links read, a temporary file made,
// written, flushed to the disk and renamed, a device opened.  What to do
// with them, and when (which links to follow, how many), is decided once
// above them (replacing_file.cpp); each system's files.cpp has its own set
// (systemFileCalls()), and the tests a fake one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fatal_end.h"
#include "system_sink.h"

namespace drill {

// A user of the system by number: a file's owner, the user the program
// acts for.
using UserId = std::uint64_t;

// What a folder lists under a name: the name itself, a symbolic link not
// followed.
struct FolderEntry {
    enum class Kind { None, Link, Folder, Other };  // Other: a file, a device, a pipe
    Kind kind = Kind::None;
    UserId owner = 0;
};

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

// A folder, held while the names in it are looked at, so that what is
// found there and what is made there are in one and the same folder.
class Folder {
public:
    virtual ~Folder() = default;
    // Anyone may add names to it and only a name's owner take one away
    // (writable by all, and sticky, as /tmp is).
    virtual bool shared() const = 0;
    virtual UserId owner() const = 0;
    virtual FolderEntry entry(const std::string& name) = 0;
    // The name the symbolic link `name` holds; false with the reason.
    virtual bool readLink(const std::string& name, std::string& target, std::string& whyNot) = 0;
    // The folder listed as `name` ("..": the one this is in), not through
    // a symbolic link; nullptr with the reason.
    virtual std::unique_ptr<Folder> child(const std::string& name, std::string& whyNot) = 0;
    // `name` opened for writing as it is, a symbolic link followed as the
    // system follows it, when it names something other than a file (a
    // device such as /dev/null, a pipe, a folder): nothing can be put in
    // its place.  nullptr when it names a file or nothing, and also, with
    // the reason in `whyNot`, when it cannot be opened.
    virtual std::unique_ptr<SystemSink> openUnlessFile(const std::string& name, std::string& whyNot) = 0;
    // Whether the file `name` could be opened for writing, by the system's
    // own checks (its permissions, a read-only disk), or is not there:
    // false with the reason.  Nothing is written.
    virtual bool mayWrite(const std::string& name, std::string& whyNot) = 0;
    // A temporary file in this folder that is to take the place of `name`,
    // with the permissions of the file there, and its owner and group where
    // the system allows it; nullptr with the reason when none can be made.
    virtual std::unique_ptr<TemporaryFile> makeTemporary(const std::string& name, std::string& whyNot) = 0;
};

class FileCalls {
public:
    virtual ~FileCalls() = default;
    // How a name is written: the characters between folders, and how much
    // of `path` names the folder it starts from ("/", "C:\"; 0 when it
    // starts from the working folder).
    virtual bool isSeparator(char c) const = 0;
    virtual std::size_t rootLength(const std::string& path) const = 0;
    // The folder `root` (a path's first rootLength() characters; "": the
    // working folder); nullptr with the reason.
    virtual std::unique_ptr<Folder> folder(const std::string& root, std::string& whyNot) = 0;
    // The user the program acts for among files.
    virtual UserId user() const = 0;
};

// The system's own calls.
FileCalls& systemFileCalls();

}  // namespace drill
