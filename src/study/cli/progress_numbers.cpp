#include "progress_numbers.h"

#include <utility>

namespace drill::study {

namespace {

// Often enough for a bar that moves smoothly and a stop that comes soon
// after it is asked for; seldom enough that a listener in another language
// costs the study nothing.
constexpr auto kEvery = std::chrono::milliseconds(50);

}  // namespace

ProgressNumbers::ProgressNumbers(std::uint64_t total, ProgressListener listener)
    : total_(total), listener_(std::move(listener)) {}

bool ProgressNumbers::start() {
    lastTold_ = Clock::now();
    return tell(0);
}

bool ProgressNumbers::report(const Chunk& chunk) {
    const auto now = Clock::now();
    if (now - lastTold_ < kEvery) return true;
    lastTold_ = now;
    return tell(chunk.first + chunk.count);
}

bool ProgressNumbers::finish(const StudyOutcome& outcome) {
    (void)outcome;
    // Every point is computed: nothing is left to stop.
    (void)tell(total_);
    stopped_ = false;
    return true;
}

bool ProgressNumbers::tell(std::uint64_t done) {
    if (!listener_ || listener_(done, total_)) return true;
    stopped_ = true;
    return false;
}

}  // namespace drill::study
