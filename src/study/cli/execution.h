// Carrying out a checked study: its outputs opened, its points computed
// into them, and the exit status that what became of it calls for.
#pragma once

#include <ostream>

#include "command.h"
#include "plan.h"

namespace drill::study {

// Computes the plan's points into its outputs: the rows into the
// destinations' rows (unless the chart goes there in their place), the
// chart into its file or in the rows' place.  `out` is the stream the
// command wrote on before (it is flushed first); what went wrong is said on
// `err`.  Returns the exit status that what became of the study calls for.
// The surroundings say whether a long study's progress line is drawn on
// standard error, and who hears of its progress.
int executeStudy(StudyPlan& plan, std::ostream& out, std::ostream& err, const StudySurroundings& surroundings);

}  // namespace drill::study
