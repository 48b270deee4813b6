// The scale of a chart's axis: a range that begins and ends at round
// numbers, with a tick every 1, 2 or 5 × 10^k between.
#pragma once

#include <string>
#include <vector>

namespace drill::study {

struct Tick {
    double value;
    std::string label;  // the round number written exactly: "0.005", "-20", "2.5e-7"
};

struct Scale {
    double min = 0;
    double max = 1;
    std::vector<Tick> ticks;  // from min to max, both included

    // Where `v` lies: 0 at min, 1 at max.
    double fraction(double v) const { return (v - min) / (max - min); }
};

// The scale of the values from `lo` to `hi` (finite, lo <= hi) with at most
// `maxIntervals` + 1 intervals: the step is the smallest 1, 2 or 5 × 10^k
// that divides the range into at most `maxIntervals`, and the ends are the
// multiples of the step at or beyond lo and hi.  A single value (lo == hi)
// is given a range a tenth of its size either side (-1 to 1 for zero).
Scale roundScale(double lo, double hi, int maxIntervals);

}  // namespace drill::study
