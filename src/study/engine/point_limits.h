// Limits on a study's quantities, NAME<=VALUE or NAME>=VALUE in the units
// the study uses, and the best point: the one within every limit that
// maximises or minimises a quantity.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "point_model.h"

namespace drill::study {

struct Limit {
    Column column;
    bool atMost;       // NAME<=VALUE; otherwise NAME>=VALUE
    Ext bound;         // VALUE read as a typed number
    std::string text;  // as given, for the list of limits a point violates
};

// "Temp<=900" and the like; throws UsageError naming --limit.
Limit parseLimit(std::string_view text);

// Whether the point (one that did not fault) keeps the limit; the value is
// compared exactly with VALUE.
bool keeps(const Limit& limit, const PointOutcome& point, Units units);

// A point is within the limits when it did not fault and keeps them all.
// `violated` receives the texts of those it breaks, separated by ";".
bool withinLimits(const std::vector<Limit>& limits, const PointOutcome& point, Units units, std::string* violated);

struct BestSpec {
    Column column;
    bool maximise;
};

// "max:NAME" or "min:NAME"; throws UsageError naming --best.
BestSpec parseBest(std::string_view text);

// Whether `candidate` is better than `best` by the criterion (strictly: a tie
// keeps the point that came first).
bool isBetter(const BestSpec& criterion, const PointOutcome& candidate, const PointOutcome& best, Units units);

}  // namespace drill::study
