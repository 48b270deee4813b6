#include "progress_line.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "standard_streams.h"

namespace drill::study {

namespace {

constexpr auto kQuietFor = std::chrono::seconds(1);
constexpr auto kEvery = std::chrono::milliseconds(200);

// Back to the start of the line, and the line cleared: what comes before
// each update of the line, and what ends it.
constexpr std::string_view kClearProgressLine = "\r\033[K";

}  // namespace

ProgressLine::ProgressLine(std::uint64_t total, bool shown)
    : total_(total), enabled_(shown), start_(Clock::now()), lastShown_(start_) {}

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
    char text[128];
    const int length = std::snprintf(text,
                                     sizeof text,
                                     "%llu/%llu points, %.0f points/s, %.0f s left",
                                     static_cast<unsigned long long>(done),
                                     static_cast<unsigned long long>(total_),
                                     rate,
                                     left);
    std::string line(text, static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof text) - 1)));
    // Within the terminal's width, less the column the cursor then stands
    // in: a line that wrapped would leave its first rows behind at every
    // update.
    const int columns = standardErrorTerminalSize().value_or(TerminalSize{80, 24}).columns;
    if (static_cast<int>(line.size()) > columns - 1) line.resize(static_cast<std::size_t>(std::max(columns - 1, 0)));
    // A signal that ends the study leaves no line open for the shell's
    // prompt to start in.
    if (!clearingAtFatalEnd_.registered()) clearingAtFatalEnd_ = writeStandardErrorAtFatalEnd(kClearProgressLine);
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
