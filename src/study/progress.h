// A progress line on standard error while a long study runs: points done,
// their rate and the time left.  Shown only when standard error is a
// terminal and the work has taken more than a second; cleared at the end.
#pragma once

#include <chrono>
#include <cstdint>

namespace drill::study {

class Progress {
public:
    explicit Progress(std::uint64_t total);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void update(std::uint64_t done);

private:
    using Clock = std::chrono::steady_clock;
    std::uint64_t total_;
    bool enabled_;
    bool shown_ = false;
    Clock::time_point start_;
    Clock::time_point lastShown_;
};

}  // namespace drill::study
