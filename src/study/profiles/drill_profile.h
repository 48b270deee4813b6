// A drill as a study sees it: its name and the inputs it fixes (the
// diameter, both approach angles, the point offset, the rake), each as the
// value text of the input's option ("20", "0.75in"), and the tolerances it
// is made to, each as a --tolerance text ("Dc=±0.02").  An input the
// command line gives too is the command line's.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "point_model.h"

namespace drill::study {

struct DrillProfile {
    std::string name;                                            // "" when the file gives none
    std::array<std::optional<std::string>, kInputCount> values;  // by input; the drill's five at most
    std::vector<std::string> tolerances;
};

}  // namespace drill::study
