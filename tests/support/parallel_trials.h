// Work spread over every core, and many random trials run so: each block
// of trials gets its own generator, seeded from the block it runs, so that
// a run is the same whatever the number of cores, and a failure names its
// block.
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

// Whether DRILLCALC_EXHAUSTIVE=1 is in the environment: the long runs of
// the checks that have one.
inline bool exhaustive() {
    const char* flag = std::getenv("DRILLCALC_EXHAUSTIVE");
    return flag != nullptr && std::string(flag) == "1";
}

// The number of trials: `normal`, or `longRun` with DRILLCALC_EXHAUSTIVE=1.
inline std::uint64_t trialCount(std::uint64_t normal, std::uint64_t longRun) { return exhaustive() ? longRun : normal; }

// Runs `work` on the items 0 … total-1 in chunks of `chunk`, one thread per
// core, each thread taking the next chunk when it is done with its last.
// Returns the number of threads.
inline unsigned onEveryCore(std::uint64_t total, std::uint64_t chunk,
                            const std::function<void(std::uint64_t begin, std::uint64_t end)>& work) {
    const unsigned threads = std::max(1U, std::thread::hardware_concurrency());
    std::atomic<std::uint64_t> next{0};
    auto worker = [&] {
        for (std::uint64_t begin; (begin = next.fetch_add(chunk)) < total;) work(begin, std::min(total, begin + chunk));
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    return threads;
}

// Runs `trial(generator)` `count` times over all cores, in blocks of
// 2^16 trials; returns the number of trials that returned false (a trial
// reports its own failures, the first few of them).
inline std::uint64_t runTrials(std::uint64_t count, std::uint64_t seed,
                               const std::function<bool(std::mt19937_64&)>& trial) {
    constexpr std::uint64_t kBlock = 1U << 16;
    std::atomic<std::uint64_t> failures{0};
    onEveryCore(count, kBlock, [&](std::uint64_t begin, std::uint64_t end) {
        std::mt19937_64 generator(seed * 0x9E3779B97F4A7C15U + begin / kBlock);
        std::uint64_t failed = 0;
        for (std::uint64_t i = begin; i < end; ++i) failed += trial(generator) ? 0U : 1U;
        failures += failed;
    });
    return failures;
}

}  // namespace drill::testing
