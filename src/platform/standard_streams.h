// The process's standard output and standard error for the study command,
// which writes plain text rather than a dialogue, and the files it writes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "byte_sink.h"
#include "fatal_end.h"
#include "terminal_size.h"

namespace drill {

// Makes the C and C++ streams on the standard handles (usage, version and
// messages) write their bytes as they are, line ends included, on every
// system, and holds the place of a standard handle the program was started
// without, so that no file it opens takes that place: what it writes on a
// closed standard output fails as it would have, rather than going into the
// file.  Called once, at the start, before anything is opened or written.
void setUpStandardStreams();

// Standard output: each write goes out at once; a failed one throws IoError.
// A pipe whose reader has gone ends the program as it ends any filter.
std::unique_ptr<ByteSink> standardOutputSink();

// The columns and lines of the terminal or console window standard output
// (standard error) is, when it is one.
std::optional<TerminalSize> standardOutputTerminalSize();
std::optional<TerminalSize> standardErrorTerminalSize();

// Whether standard error is a terminal or console window.
bool standardErrorIsTerminal();

// Writes to standard error as it is, at once; a failure is not reported
// (there is nowhere left to report it).
void writeStandardError(std::string_view text);

// `bytes` written to standard error as they are should the program be
// ended by a signal or console event while the registration lives (a
// progress line's clearing); `bytes` must outlive it.
AtFatalEnd writeStandardErrorAtFatalEnd(const std::string_view& bytes);
// The handler reads the view itself: one made for the call (from a
// literal, say) would be gone by then.
AtFatalEnd writeStandardErrorAtFatalEnd(std::string_view&& bytes) = delete;

}  // namespace drill
