// A file the study command reads its points from, a piece at a time as it
// parses them, so that no input, however large (or endless, as a device may
// be), is read into memory whole.
#pragma once

#include <memory>
#include <string>

#include "byte_reader.h"

namespace drill {

// The file `path`, or standard input for "-", open for reading; its reads
// throw IoError with the system's reason ("Is a directory", "Bad file
// descriptor").  Nothing, with the system's reason in `whyNot` ("No such
// file or directory"), when it cannot be opened.
std::unique_ptr<ByteReader> openForReading(const std::string& path, std::string& whyNot);

}  // namespace drill
