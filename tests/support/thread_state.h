// What the system says a thread is doing (Linux's /proc): asleep in a wait
// or not, and how many waits it has begun.  A test that must act while the
// program sits in a read, or once it has taken a key and waits for the
// next, waits for that state through these, not for a time that is
// usually long enough.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace drill::testing {

struct ThreadState {
    bool asleep = false;  // in a wait that an event or a signal ends ('S')
    long long waits = 0;  // the waits begun so far (its voluntary context switches)
};

// The thread's state now; nothing when the system does not tell it.
inline std::optional<ThreadState> threadState(pid_t process, pid_t thread) {
    std::ifstream status("/proc/" + std::to_string(process) + "/task/" + std::to_string(thread) + "/status");
    std::optional<bool> asleep;
    std::optional<long long> waits;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("State:", 0) == 0) {
            const std::size_t at = line.find_first_not_of(" \t", 6);  // "State:\tS (sleeping)"
            asleep = at != std::string::npos && line[at] == 'S';
        }
        constexpr std::string_view kWaits = "voluntary_ctxt_switches:";
        if (line.rfind(kWaits, 0) == 0) waits = std::stoll(line.substr(kWaits.size()));
    }
    if (!asleep || !waits) return std::nullopt;
    return ThreadState{*asleep, *waits};
}

// Waits, at most `ms`, until the thread is asleep in a wait that began after
// the first `after` of its waits: with `after` from an earlier call, asleep
// again after it has woken.  Its count of waits then; nothing at the
// deadline or when the system does not tell.
inline std::optional<long long> waitUntilAsleep(pid_t process, pid_t thread, long long after = -1, int ms = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        const std::optional<ThreadState> now = threadState(process, thread);
        if (!now) return std::nullopt;
        if (now->asleep && now->waits > after) return now->waits;
        if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// Waits, at most `ms`, until the thread has stayed asleep in one wait, not
// woken, for `stay`: a wait with a shorter timeout would have ended.
inline bool waitUntilAsleepFor(pid_t process, pid_t thread, std::chrono::milliseconds stay, int ms = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::optional<long long> waits = waitUntilAsleep(process, thread, -1, ms);
        if (!waits) return false;
        const auto since = std::chrono::steady_clock::now();
        for (;;) {
            const std::optional<ThreadState> now = threadState(process, thread);
            if (!now || !now->asleep || now->waits != *waits) break;
            if (std::chrono::steady_clock::now() - since >= stay) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    return false;
}

}  // namespace drill::testing
