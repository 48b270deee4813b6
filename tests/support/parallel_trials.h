// Many random trials spread over every core: each thread gets its own
// generator, seeded from the trial block it runs, so that a run is the
// same whatever the number of cores, and a failure names its block.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace drill::testing {

// The number of trials: `normal`, or `exhaustive` with DRILLCALC_EXHAUSTIVE=1
// in the environment.
inline std::uint64_t trialCount(std::uint64_t normal, std::uint64_t exhaustive) {
    const char* flag = std::getenv("DRILLCALC_EXHAUSTIVE");
    return flag != nullptr && std::string(flag) == "1" ? exhaustive : normal;
}

// Runs `trial(generator)` `count` times over all cores, in blocks of
// 2^16 trials; returns the number of trials that returned false (a trial
// reports its own failures, the first few of them).
inline std::uint64_t runTrials(std::uint64_t count, std::uint64_t seed,
                               const std::function<bool(std::mt19937_64&)>& trial) {
    constexpr std::uint64_t kBlock = 1U << 16;
    const std::uint64_t blocks = (count + kBlock - 1) / kBlock;
    std::atomic<std::uint64_t> next{0};
    std::atomic<std::uint64_t> failures{0};
    const unsigned threads = std::max(1U, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            for (std::uint64_t b = next++; b < blocks; b = next++) {
                std::mt19937_64 generator(seed * 0x9E3779B97F4A7C15U + b);
                const std::uint64_t n = std::min(kBlock, count - b * kBlock);
                std::uint64_t failed = 0;
                for (std::uint64_t i = 0; i < n; ++i) failed += trial(generator) ? 0U : 1U;
                failures += failed;
            }
        });
    }
    for (std::thread& t : pool) t.join();
    return failures;
}

}  // namespace drill::testing
