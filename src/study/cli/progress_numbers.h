// A study's progress as numbers, for a program that runs the command
// within itself and shows its progress in its own way: the points done of
// the points in all, told at the start, now and then as the chunks are
// reported, and at the end.  The listener may stop the study, which then
// ends without its end (no best point, no chart): what was written by then
// stays written.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "reporter.h"

namespace drill::study {

// Told `done` of `total` points; false stops the study.
using ProgressListener = std::function<bool(std::uint64_t done, std::uint64_t total)>;

class ProgressNumbers : public Reporter {
public:
    ProgressNumbers(std::uint64_t total, ProgressListener listener);

    bool start() override;
    bool report(const Chunk& chunk) override;
    bool finish(const StudyOutcome& outcome) override;

    // Whether the listener stopped the study.
    bool stopped() const { return stopped_; }

private:
    using Clock = std::chrono::steady_clock;
    bool tell(std::uint64_t done);

    std::uint64_t total_;
    ProgressListener listener_;
    Clock::time_point lastTold_;
    bool stopped_ = false;
};

}  // namespace drill::study
