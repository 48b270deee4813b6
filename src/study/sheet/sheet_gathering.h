// The facts of a process sheet gathered from a finished study: the point
// it was asked for (the best point, or the study's one point), its
// settings and figures in the study's units and the current language
// (messages.h), its warnings with their meanings, and with --per a line
// for each group.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "best_points.h"
#include "carried_texts.h"
#include "drill_profile.h"
#include "hole_columns.h"
#include "machine_profile.h"
#include "point_limits.h"
#include "reporter.h"
#include "sheet_facts.h"
#include "tolerance_box.h"

namespace drill::study {

// What the command line gives the sheet besides the study's outcome.
struct SheetSetup {
    Units units = Units::Own;
    // The part and the operation: --label, or else the text of the chosen
    // point's row in an input file's column named "label".
    std::string label;
    std::shared_ptr<const CarriedTexts> carried;
    std::uint64_t pointsPerRow = 1;  // how many points each row of the input file makes
    std::optional<BestChoice> best;
    std::vector<Limit> limits;
    // With --tolerance and a limit: the point's margin over its box.
    std::vector<Tolerance> tolerances;
    // The machine (its figures, and the power it has at the point's
    // speed), the drill, and the hole (the time and coolant per hole), when
    // the study has them.
    std::optional<MachineProfile> machine;
    std::optional<DrillProfile> drill;
    std::optional<Hole> hole;
};

// The name of the input file's column a sheet takes its label from.
inline constexpr std::string_view kLabelColumn = "label";

// The sheet of `outcome`: of its best point (its first group's, rounded
// when --round rounded it), or of `onlyPoint`, the one point of a study
// that looks for no best.  Nothing when the study has no such point.
std::optional<SheetFacts> gatherSheet(const SheetSetup& setup, const StudyOutcome& outcome,
                                      const std::optional<PointOutcome>& onlyPoint);

// "57.2 m/min": a quantity of the point to the model's accuracy, as a
// chart's label gives it, with the unit as people read it; an input as the
// rows write it (a setting typed into the machine).  Empty where the point
// has no value of it.
std::string sheetFigure(Column c, const PointOutcome& point, Units units);

}  // namespace drill::study
