// The four number templates of the program, for checks that go over every
// template.
#pragma once

#include <array>

#include "number_format.h"

namespace drill::testing {

inline constexpr std::array<NumberTemplate, 4> kAllTemplates{
    kIterationTemplate, kInitialDataTemplate, kHeatTemplate, kResultsTemplate};

}  // namespace drill::testing
