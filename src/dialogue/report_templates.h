// The number templates of the dialogue's value lines: how wide each field
// of the iteration line and of the report is, and how many decimals it
// shows (number_format.h says how a value fills its field).
#pragma once

#include "number_format.h"

namespace drill {

// "+####.######": the iteration line (temperature change and strength after
// each calculation).
inline constexpr NumberTemplate kIterationTemplate{4, 6};
// "+#####.####": the report's initial-data value line.
inline constexpr NumberTemplate kInitialDataTemplate{5, 4};
// "+####.#####": the report's heat value line.
inline constexpr NumberTemplate kHeatTemplate{4, 5};
// "+#####.#####": the report's results value line.
inline constexpr NumberTemplate kResultsTemplate{5, 5};

}  // namespace drill
