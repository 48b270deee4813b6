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
    std::vector<Tick> ticks;   // from min to max, both included (within them for a range given)
    bool logarithmic = false;  // min > 0, positions by the logarithm of the value

    // Where `v` lies: 0 at min, 1 at max (below 0 or above 1 outside them;
    // -infinity for a value not above 0 on a logarithmic scale).
    double fraction(double v) const;
};

// The scale of the values from `lo` to `hi` (finite, lo <= hi) with at most
// `maxIntervals` + 1 intervals: the step is the smallest 1, 2 or 5 × 10^k
// that divides the range into at most `maxIntervals`, and the ends are the
// multiples of the step at or beyond lo and hi.  A single value (lo == hi)
// is given a range a tenth of its size either side (-1 to 1 for zero).
Scale roundScale(double lo, double hi, int maxIntervals);

// A logarithmic scale of the values from `lo` to `hi` (0 < lo <= hi): from
// the power of ten at or below lo to the one at or above hi, a tick at each
// power of ten, and at 2 and 5 times each too when there are few decades.
Scale logScale(double lo, double hi, int maxIntervals);

// A scale that runs from exactly `lo` to `hi` (lo < hi, both above 0 when
// logarithmic), as a range given by the user asks, with the round ticks that
// fall within it: at least two, of a finer step (or, logarithmic, more
// powers of ten, or round numbers as on a linear scale) when the scale of
// `maxIntervals` about the range has fewer within.
Scale fixedScale(double lo, double hi, int maxIntervals, bool logarithmic);

}  // namespace drill::study
