#include "progress_line.h"

#include <cstdio>
#include <string_view>

#include "standard_streams.h"

namespace drill::study {

namespace {

constexpr auto kQuietFor = std::chrono::seconds(1);
constexpr auto kEvery = std::chrono::milliseconds(200);

void put(const char* text, int length) {
    if (length > 0) writeStandardError(std::string_view(text, static_cast<std::size_t>(length)));
}

}  // namespace

ProgressLine::ProgressLine(std::uint64_t total)
    : total_(total), enabled_(standardErrorIsTerminal()), start_(Clock::now()), lastShown_(start_) {}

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
    char line[128];
    const int length = std::snprintf(line,
                                     sizeof line,
                                     "\r\033[K%llu/%llu points, %.0f points/s, %.0f s left",
                                     static_cast<unsigned long long>(done),
                                     static_cast<unsigned long long>(total_),
                                     rate,
                                     left);
    put(line, length < static_cast<int>(sizeof line) ? length : static_cast<int>(sizeof line) - 1);
    shown_ = true;
    return true;
}

bool ProgressLine::finish(const StudyOutcome& outcome) {
    (void)outcome;
    clear();
    return true;
}

void ProgressLine::clear() {
    // Back to the start of the line, and the line cleared.
    if (shown_) put("\r\033[K", 4);
    shown_ = false;
}

}  // namespace drill::study
