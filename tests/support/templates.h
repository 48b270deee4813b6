// The four number templates of the dialogue, for checks that go over every
// template.
#pragma once

#include <array>

#include "report_templates.h"

namespace drill::testing {

inline constexpr std::array<NumberTemplate, 4> kAllTemplates{
    kIterationTemplate, kInitialDataTemplate, kHeatTemplate, kResultsTemplate};

}  // namespace drill::testing
