// Carrying out a checked study: its outputs opened, its points computed
// into them, and the exit status that what became of it calls for.
#pragma once

#include <ostream>

#include "plan.h"

namespace drill::study {

// Computes the plan's points into its outputs: the rows on standard output
// (unless the chart goes there in their place), the chart into its file or
// on standard output.  `out` is the stream the command wrote on before (it
// is flushed first); what went wrong is said on `err`.  Returns the exit
// status that what became of the study calls for.  `showProgress`: a long
// study's progress line on standard error.
int executeStudy(StudyPlan& plan, std::ostream& out, std::ostream& err, bool showProgress);

}  // namespace drill::study
