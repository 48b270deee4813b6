#include "progress_line.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "encoding.h"
#include "messages.h"
#include "standard_streams.h"
#include "terminal_text.h"

namespace drill::study {

namespace {

constexpr auto kQuietFor = std::chrono::seconds(1);
constexpr auto kEvery = std::chrono::milliseconds(200);

// Back to the start of the line, and the line cleared: what comes before
// each update of the line, and what ends it.
constexpr std::string_view kClearProgressLine = "\r\033[K";

}  // namespace

ProgressLine::ProgressLine(std::uint64_t total, bool shown, CharsetConverter* charset)
    : total_(total), enabled_(shown), start_(Clock::now()), lastShown_(start_), charset_(charset) {}

ProgressLine::~ProgressLine() { clear(); }

bool ProgressLine::start() {
    start_ = lastShown_ = Clock::now();
    return true;
}

bool ProgressLine::report(const Chunk& chunk) {
    if (!enabled_) return true;
    const std::uint64_t done = chunk.first + chunk.count;
    const auto now = Clock::now();
    if (now - start_ < kQuietFor || now - lastShown_ < kEvery) return true;
    lastShown_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const double rate = static_cast<double>(done) / seconds;
    const double left = rate > 0 ? static_cast<double>(total_ - done) / rate : 0;
    char rateText[32];
    char leftText[32];
    std::snprintf(rateText, sizeof rateText, "%.0f", rate);
    std::snprintf(leftText, sizeof leftText, "%.0f", left);
    std::string line = formatted(tr("{0}/{1} points, {2} points/s, {3} s left"),
                                 {std::to_string(done), std::to_string(total_), rateText, leftText});
    // Within the terminal's width, less the column the cursor then stands
    // in: a line that wrapped would leave its first rows behind at every
    // update.
    const int columns = standardErrorTerminalSize().value_or(TerminalSize{80, 24}).columns;
    // (counted in characters: a Russian letter is two bytes of UTF-8).
    const auto room = static_cast<std::size_t>(std::max(columns - 1, 0));
    std::size_t end = 0;
    for (std::size_t shown = 0; end < line.size() && shown < room; ++shown) decodeUtf8(line, end);
    line.resize(end);
    // A signal that ends the study leaves no line open for the shell's
    // prompt to start in.
    if (!clearingAtFatalEnd_.registered()) clearingAtFatalEnd_ = writeStandardErrorAtFatalEnd(kClearProgressLine);
    if (charset_ != nullptr) line = TerminalText(*charset_).convert(line);
    writeStandardError(std::string(kClearProgressLine) + line);
    return true;
}

bool ProgressLine::finish(const StudyOutcome& outcome) {
    (void)outcome;
    clear();
    return true;
}

void ProgressLine::clear() {
    if (!clearingAtFatalEnd_.registered()) return;
    writeStandardError(kClearProgressLine);
    clearingAtFatalEnd_.cancel();
}

}  // namespace drill::study
