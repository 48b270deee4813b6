/*
 * Collects what a process sheet says about a study into a SheetFacts. gatherSheet first settles on
 * a single point, the best point of the first group that has one or else the study's only point;
 * the label, notes, settings, figures and warnings are then all written for that same point, so
 * they agree with each other. Only the table of groups looks at the other groups. Inputs and
 * results become text through sheetFigure, and chartSvg is not filled here.
 */
#include "sheet_gathering.h"

#include <algorithm>
#include <array>

#include "box_margin.h"
#include "chart_figures.h"
#include "column_meanings.h"
#include "drillcalc/arithmetic.h"
#include "figure_accuracy.h"
#include "messages.h"
#include "profile_lines.h"
#include "warnings.h"

namespace drill::study {

namespace {

// What a planner sets and checks at the machine, in the order the sheet
// lists them: the speeds, the power and the loads, and the heat.
constexpr std::array<Column, 6> kShopFigures{Column::vc, Column::vf, Column::Pc, Column::M, Column::YT, Column::Temp};

std::string criterionText(const BestSpec& criterion) {
    return std::string(criterion.maximise ? "max:" : "min:") + std::string(symbol(criterion.column));
}

// The groups' lines a page has room for beside the point and the chart;
// a study of more groups has the rest in its rows.
constexpr std::size_t kMostGroupLines = 24;

// Null when no group has a best point; otherwise it points into outcome, which must outlive it.
const BestGroup* firstWithBest(const StudyOutcome& outcome) {
    const auto found = std::find_if(
        outcome.groups.begin(), outcome.groups.end(), [](const BestGroup& g) { return g.best.has_value(); });
    return found == outcome.groups.end() ? nullptr : &*found;
}

// The group's point as the sheet gives it: rounded to the machine's steps
// where --round rounded it, since that is what can be set.
const PointOutcome& settablePoint(const BestGroup& group) { return group.rounded ? *group.rounded : *group.best; }

// A label given in the setup wins; without one, the label column of the carried rows supplies it.
// Each row stands for pointsPerRow points in succession, so the division finds the row: with 4
// points per row, points 8 to 11 read row 2. Without such a column the label is empty.
std::string labelOf(const SheetSetup& setup, const PointOutcome& point) {
    if (!setup.label.empty() || !setup.carried) return setup.label;
    const auto& columns = setup.carried->columns();
    for (std::size_t k = 0; k < columns.size(); ++k) {
        if (columns[k].name == kLabelColumn)
            return std::string(setup.carried->text(point.number / setup.pointsPerRow, k));
    }
    return "";
}

std::string headingOf(const SheetSetup& setup) {
    if (!setup.best) return std::string(tr("Operating point: the study's one point"));
    if (setup.best->per.empty())
        return formatted(tr("Operating point: the best by {0}"), {criterionText(setup.best->criterion)});
    return formatted(tr("Operating point: the best for each {0} by {1}"),
                     {symbolsOf(setup.best->per), criterionText(setup.best->criterion)});
}

std::vector<std::string> notesOf(const SheetSetup& setup, const BestGroup* group, const PointOutcome& point,
                                 std::size_t groups) {
    std::vector<std::string> notes;
    // The group is null for a study without a search for the best; the notes on groups, rounding
    // and range then do not apply.
    if (group != nullptr) {
        if (groups > 1) notes.emplace_back(tr("the first group's best point; every group's is in the table below"));
        if (group->rounded) {
            notes.emplace_back(group->roundedSound
                                   ? tr("rounded to the machine's steps and calculated again")
                                   : tr("rounded to the machine's steps; no rounding keeps every limit without a "
                                        "warning, this is the nearest on the limits' side"));
        }
        if (group->atRangeEnd) notes.emplace_back(tr("at the end of the range studied: the limit lies beyond it"));
    }
    if (point.faulted) {
        notes.push_back(formatted(tr("the calculation faulted: error {0}, {1}, at location {2}"),
                                  {std::to_string(static_cast<int>(point.error)),
                                   tr(describe(point.error)),
                                   std::to_string(point.location)}));
    } else if (!setup.limits.empty()) {
        // The point is the rounded one where the group was rounded, so a limit broken by the
        // rounding is named here. A faulted point has its own note instead and is not tested.
        std::string violated;
        if (!withinLimits(setup.limits, point, &violated))
            notes.push_back(formatted(tr("breaks the limits {0}"), {violated}));
    }
    return notes;
}

SheetEntry entryOf(Column c, const PointOutcome& point, Units units) {
    return {std::string(symbol(c)), std::string(tr(meaningOf(c))), sheetFigure(c, point, units)};
}

// The figures' names as a shop-floor sheet gives them, shorter than the
// rows' meanings, which say how each is computed.
std::string_view shopName(Column c) {
    switch (c) {
    case Column::vc: return tr("cutting speed");
    case Column::vf: return tr("feed rate");
    case Column::Pc: return tr("spindle power");
    case Column::M: return tr("torque");
    case Column::YT: return tr("thrust");
    case Column::Temp: return tr("cutting zone temperature");
    default: return tr(meaningOf(c));
    }
}

std::vector<SheetEntry> figuresOf(const SheetSetup& setup, const PointOutcome& point) {
    std::vector<SheetEntry> figures;
    if (point.faulted) return figures;
    for (const Column c : kShopFigures) {
        figures.push_back({std::string(symbol(c)), std::string(shopName(c)), sheetFigure(c, point, setup.units)});
        // What the machine has at the point's speed, below what the point
        // takes of it.
        if (setup.machine && (c == Column::Pc || c == Column::M)) {
            // availableLines gives the power first and the torque second, so Pc takes entry 0 and
            // M entry 1. Its list is empty for a machine without a spindle, hence the test of the
            // size.
            const std::vector<SheetEntry> available = availableLines(*setup.machine, point, setup.units);
            const std::size_t which = c == Column::Pc ? 0 : 1;
            if (which < available.size()) figures.push_back(available[which]);
        }
    }
    // A margin needs both a tolerance box and limits to measure against; even then boxMarginOf may
    // give none, and the line is left out.
    if (!setup.tolerances.empty() && !setup.limits.empty()) {
        const std::optional<BoxMargin> box = boxMarginOf(point, setup.tolerances, setup.limits);
        if (box && box->margin) {
            figures.push_back({std::string(kMarginName),
                               std::string(tr("the least room to a limit over the tolerance box")),
                               roundedText(static_cast<double>(box->margin->value()), 1) + " %"});
        }
    }
    if (setup.hole) {
        for (SheetEntry& line : holeLines(*setup.hole, point)) figures.push_back(std::move(line));
    }
    return figures;
}

SheetTable groupTable(const SheetSetup& setup, const StudyOutcome& outcome) {
    SheetTable table;
    if (!setup.best || setup.best->per.empty() || outcome.groups.size() < 2) return table;
    for (const Column c : setup.best->per) table.header.push_back(axisTitle(c, setup.units));
    for (const Column c : kShopFigures) table.header.push_back(axisTitle(c, setup.units));
    table.header.emplace_back(tr("best point"));
    for (const BestGroup& group : outcome.groups) {
        // Tested before a row is added, so exactly 24 groups fill the table without a remark; with
        // 30 the loop stops at the 25th and the remark counts 6.
        if (table.rows.size() == kMostGroupLines) {
            table.more = formatted(tr("and {0} groups more: the rows have every one"),
                                   {std::to_string(outcome.groups.size() - kMostGroupLines)});
            break;
        }
        std::vector<std::string> row;
        // For an input column sheetFigure reads nothing but the inputs, so a point with only these
        // set will do, and a group without a best point still shows what it stands for.
        PointOutcome first;
        first.inputs = group.inputs;
        for (const Column c : setup.best->per) row.push_back(sheetFigure(c, first, setup.units));
        for (const Column c : kShopFigures) {
            std::string text;
            // Without a best point the figure cells stay empty and the last cell says why.
            if (group.best) {
                const PointOutcome& point = settablePoint(group);
                const std::string value = accurateFigure(c, point, setup.units);
                // Without its symbol and unit: the header has them.
                text = value.substr(std::min(value.size(), symbol(c).size() + 3));
                const std::string unit = unitAfter(c, setup.units);
                // Cut only where the text does end in the unit, so "57.2 m/min" becomes "57.2" and
                // a figure written otherwise is kept whole.
                if (!unit.empty() && text.size() >= unit.size() &&
                    text.compare(text.size() - unit.size(), unit.size(), unit) == 0) {
                    text.resize(text.size() - unit.size());
                }
            }
            row.push_back(text);
        }
        row.emplace_back(group.best ? std::string(tr("found")) : group.whyNone);
        table.rows.push_back(std::move(row));
    }
    return table;
}

}  // namespace

// An input is written from the point's inputs, even when the point faulted; a result the point
// does not hold gives an empty text.
std::string sheetFigure(Column c, const PointOutcome& point, Units units) {
    if (isInput(c)) {
        std::string text;
        appendValueText(text, inputOf(c, point.inputs), c, units);
        return text + unitAfter(c, units);
    }
    if (!heldValue(c, point)) return "";
    // From "vc = 57.2 m/min" the 2 letters of the symbol and the 3 characters of " = " are cut,
    // leaving "57.2 m/min". The min below keeps substr from throwing when the text is shorter than
    // that.
    const std::string figure = accurateFigure(c, point, units);
    // accurateFigure writes "SYMBOL = VALUE UNIT".
    return figure.substr(std::min(figure.size(), symbol(c).size() + 3));
}

std::optional<SheetFacts> gatherSheet(const SheetSetup& setup, const StudyOutcome& outcome,
                                      const std::optional<PointOutcome>& onlyPoint) {
    const BestGroup* group = setup.best ? firstWithBest(outcome) : nullptr;
    // Gives nothing when there is no point to write about: a search that found no best point in
    // any group, or no search and no onlyPoint. After a search onlyPoint is not looked at.
    if (setup.best ? group == nullptr : !onlyPoint) return std::nullopt;
    const PointOutcome& point = group != nullptr ? settablePoint(*group) : *onlyPoint;

    SheetFacts facts;
    facts.languageCode = currentLanguage() == Language::Russian ? "ru" : "en";
    facts.label = labelOf(setup, point);
    if (setup.drill) {
        facts.drillName = setup.drill->name;
        facts.drill = drillLines(*setup.drill, setup.units);
    }
    if (setup.machine) {
        facts.machineName = setup.machine->name;
        facts.machine = machineLines(*setup.machine);
    }
    facts.pointHeading = headingOf(setup);
    facts.pointNotes = notesOf(setup, group, point, outcome.groups.size());
    for (int i = 0; i < kInputCount; ++i) facts.inputs.push_back(entryOf(inputColumn(i), point, setup.units));
    facts.figures = figuresOf(setup, point);
    // A limit of two bounds (the machine's speed range) is named once.
    for (const Limit& limit : setup.limits) {
        if (std::find(facts.limits.begin(), facts.limits.end(), limit.text) == facts.limits.end())
            facts.limits.push_back(limit.text);
    }
    const Warnings warnings = warningsOf(point);
    // Walks the warnings by number, which relies on their enumerators running from 0 to
    // kWarningCount - 1; the sheet lists them in that order.
    for (int w = 0; w < kWarningCount; ++w) {
        const auto warning = static_cast<Warning>(w);
        if (warnings.has(warning))
            facts.warnings.push_back({nameOf(warning), std::string(tr(factsOf(warning).meaning)), ""});
    }
    facts.groups = groupTable(setup, outcome);
    return facts;
}

}  // namespace drill::study
