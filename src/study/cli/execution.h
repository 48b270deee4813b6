// Carrying out a checked study: its outputs opened, its points computed
// into them, and the exit status that what became of it calls for.
#pragma once

#include <optional>
#include <ostream>

#include "output.h"
#include "plan.h"
#include "reporter.h"

namespace drill::study {

// Computes the plan's points into its outputs: the rows on standard output
// (unless the chart goes there in their place), the chart into its file or
// on standard output.  `out` is the stream the command wrote on before (it
// is flushed first); what went wrong is said on `err`.  Returns the exit
// status (statusOf).
int executeStudy(StudyPlan& plan, std::ostream& out, std::ostream& err);

// The exit status of a study that ended with `outcome`, saying on `err`
// why it is not 0: a failed output (status 4), no best point (3), a point
// that faulted (1).
int statusOf(const StudyPlan& plan, const StudyOutcome& outcome, const Output& standardOutput,
             const std::optional<Output>& chartFile, std::ostream& err);

}  // namespace drill::study
