// A progress line on standard error while a long study runs: points done,
// their rate and the time left.  Shown only when its owner asks for it
// (standard error is a terminal, or the web page's status line) and the
// work has taken more than a second; cleared when the points are all
// reported, before anything is written after them, and in any case when it
// goes.
#pragma once

#include <chrono>
#include <cstdint>

#include "charset_converter.h"
#include "fatal_end.h"
#include "reporter.h"

namespace drill::study {

class ProgressLine : public Reporter {
public:
    // `charset`, when given, is the terminal's for the line's words
    // (terminal_text.h).
    ProgressLine(std::uint64_t total, bool shown, CharsetConverter* charset = nullptr);
    ~ProgressLine() override;
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    bool start() override;
    bool report(const Chunk& chunk) override;
    bool finish(const StudyOutcome& outcome) override;

private:
    using Clock = std::chrono::steady_clock;
    void clear();

    std::uint64_t total_;
    bool enabled_;
    Clock::time_point start_;
    Clock::time_point lastShown_;
    // Registered exactly while the line is shown.
    AtFatalEnd clearingAtFatalEnd_;
    CharsetConverter* charset_;
};

}  // namespace drill::study
