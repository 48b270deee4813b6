/*
 * Shows a line of progress on standard error, rewritten in place, when that is a terminal. The
 * caller reports its running count as often as it likes; the clock decides when a line is drawn,
 * and the destructor wipes the last one.
 */
#include "study/progress.h"

#include <cstdio>
#include <string_view>

#include "console/standard_streams.h"

namespace drill::study {

namespace {

constexpr auto kQuietFor = std::chrono::seconds(1);
constexpr auto kEvery = std::chrono::milliseconds(200);

void put(const char* text, int length) {
    if (length > 0) writeStandardError(std::string_view(text, static_cast<std::size_t>(length)));
}

}  // namespace

Progress::Progress(std::uint64_t total)
    : total_(total), enabled_(standardErrorIsTerminal()), start_(Clock::now()), lastShown_(start_) {}

Progress::~Progress() {
    // Back to the start of the line, and the line cleared.
    if (shown_) put("\r\033[K", 4);
}

void Progress::update(std::uint64_t done) {
    if (!enabled_) return;
    const auto now = Clock::now();
    // Work that ends within a second shows nothing, and later lines are at least 200 ms apart.
    if (now - start_ < kQuietFor || now - lastShown_ < kEvery) return;
    lastShown_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const double rate = static_cast<double>(done) / seconds;
    // A rate of 0 would divide by 0. With 500 of 2000 done in 2 s, the rate is 250 and 6 s are
    // left.
    const double left = rate > 0 ? static_cast<double>(total_ - done) / rate : 0;
    char line[128];
    const int length = std::snprintf(line,
                                     sizeof line,
                                     "\r\033[K%llu/%llu points, %.0f points/s, %.0f s left",
                                     static_cast<unsigned long long>(done),
                                     static_cast<unsigned long long>(total_),
                                     rate,
                                     left);
    // snprintf returns the length the full line needs, so a cut line is written as 127 characters.
    put(line, length < static_cast<int>(sizeof line) ? length : static_cast<int>(sizeof line) - 1);
    shown_ = true;
}

}  // namespace drill::study
