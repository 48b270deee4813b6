#include "console/standard_streams.h"

#include <unistd.h>

#include "console/posix/fd_io.h"

namespace drill {

void setUpStandardStreams() {
    // The streams already write their bytes as they are.
}

std::unique_ptr<ByteSink> standardOutputSink() { return std::make_unique<FdSink>(STDOUT_FILENO); }

bool standardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

void writeStandardError(std::string_view text) { (void)!::write(STDERR_FILENO, text.data(), text.size()); }

}  // namespace drill
