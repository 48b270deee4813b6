// The spread of a point's results over samples drawn from its tolerance
// box (--samples): for each result its 5th, 50th and 95th percentiles, and
// the share of samples that break a limit, carry a warning or fault.
//
// A percentile is by nearest rank: percentile P of the n samples that came
// to an end (did not fault) is the value at rank ⌈P·n/100⌉ (counted from 1)
// of their values in ascending order, none when every sample faulted.  A
// faulted sample has no results, so it counts in the share alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "point_limits.h"
#include "point_model.h"
#include "sample_draws.h"

namespace drill::study {

// The samples a point may have: each thread that computes keeps every
// result's value of every sample of its point at once (13 × 4 bytes a
// sample, 5 MB at the most), and a hundred thousand samples put each
// percentile within a small fraction of a percent of the distribution's.
inline constexpr std::uint32_t kMaxSamples = 100'000;

// The rank (from 1) of percentile `percent` (1 to 100) of `n` values, n > 0.
std::size_t nearestRank(unsigned percent, std::size_t n);

struct Percentiles {
    std::optional<Real> p5, p50, p95;
};

struct PointSpread {
    std::vector<Percentiles> results;  // in the order of the results asked for
    float breakShare = 0;              // of the samples, held as every figure is
};

class SpreadSampler {
public:
    // `results` are columns of results of the calculation (ColumnKind::Result).
    SpreadSampler(SampleDraws draws, std::uint32_t samples, std::vector<Limit> limits, std::vector<Column> results);

    const std::vector<Column>& results() const { return results_; }
    std::uint32_t samples() const { return samples_; }

    // The spread of the box around the point's inputs, each sample
    // calculated as the first of a run (as the study's own points are).
    // Called on the computing threads, for several points at once: each
    // thread sorts in a buffer of its own.
    PointSpread spreadOf(const CalculationInputs& centre) const;

private:
    SampleDraws draws_;
    std::uint32_t samples_;
    std::vector<Limit> limits_;
    std::vector<Column> results_;
};

}  // namespace drill::study
