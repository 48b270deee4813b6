// The tornado chart of a point's sensitivities: for each result drawn a
// panel of one bar per input, the elasticity's size and sign, the largest
// first, so that what must be known best stands at the top.  An input
// whose elasticity has no figure (it is 0, a moved point faulted, the
// result is 0) has no bar and comes last, with its note.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "point_model.h"
#include "scale.h"
#include "sensitivity.h"

namespace drill::study {

struct TornadoBar {
    Column input;
    std::optional<double> elasticity;  // none: no bar
    std::string label;                 // the figure as the rows write it, or why there is none
    bool warned = false;               // the figure is of points the model gives no physical answer for
};

struct TornadoPanel {
    Column result;
    std::string title;  // "Temp: elasticity to each input (±1%)"
    std::vector<TornadoBar> bars;
    Scale scale;  // symmetric about 0
};

struct Tornado {
    std::string title;  // the point: "Np = 1000 rev/min, Dc = 20 mm, ..."
    std::vector<TornadoPanel> panels;
};

// The tornado of `point` for the results `drawn`, its scales of at most
// `maxIntervals` intervals.
Tornado tornadoOf(const PointOutcome& point, std::span<const Column> drawn, Units units, int maxIntervals);

}  // namespace drill::study
