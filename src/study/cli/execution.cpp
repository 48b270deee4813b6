#include "execution.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

#include "best_row_writer.h"
#include "chart_reporter.h"
#include "csv_format.h"
#include "exit_status.h"
#include "json_format.h"
#include "messages.h"
#include "output.h"
#include "power_curve_plan.h"
#include "progress_line.h"
#include "progress_numbers.h"
#include "quote.h"
#include "range_end_note.h"
#include "record_format.h"
#include "reporter.h"
#include "row_writer.h"
#include "sensitivity_format.h"
#include "sheet_reporter.h"
#include "table_format.h"
#include "terminal_text.h"
#include "tornado_reporter.h"
#include "warnings.h"

namespace drill::study {

namespace {

std::unique_ptr<RowFormat> rowFormat(const StudyPlan& plan, RecordTaker* records) {
    const Units units = plan.settings.units;
    if (records != nullptr && plan.format == Format::Csv && !plan.sensitivity) {
        auto format = std::make_unique<RecordFormat>(plan.columns, units, plan.settings.limits);
        records->begin(format->fields());
        return format;
    }
    if (plan.sensitivity) {
        using Style = SensitivityFormat::Style;
        const Style style = plan.format == Format::Csv    ? Style::Csv
                            : plan.format == Format::Json ? Style::Json
                                                          : Style::Table;
        return std::make_unique<SensitivityFormat>(style, plan.sensitivity->inputs, plan.sensitivity->results, units);
    }
    switch (plan.format) {
    case Format::Csv: return std::make_unique<CsvFormat>(plan.columns, units, plan.settings.limits);
    case Format::Json: return std::make_unique<JsonFormat>(plan.columns, units, plan.settings.limits, plan.trace);
    case Format::Table: break;
    }
    return std::make_unique<TableFormat>(plan.columns, units, plan.settings.limits, plan.trace);
}

// A file the study writes by name, the chart's or the sheet's: it
// replaces an old file of its name only when the study is complete.
struct ChartFile {
    NamedOutput* file = nullptr;  // owned by `output`
    std::optional<Output> output;
};

// The file `name` opened into `into`; false, said on `err`, when it
// cannot be.
bool openNamed(StudyDestinations& destinations, const std::string& name, ChartFile& into, std::ostream& err) {
    CannotWrite why;
    std::unique_ptr<NamedOutput> file = destinations.open(name, why);
    if (!file) {
        // A folder where no file can be made is named: the file's own
        // name may be fine, and through a link the folder is not the
        // one the name shows.
        err << "drillcalc calc: "
            << (why.folder.empty()
                    ? formatted(tr("cannot write {0}: {1}"), {quoteArgument(name), why.reason})
                    : formatted(tr("cannot write in the folder {0}: {1}"), {quoteArgument(why.folder), why.reason}))
            << '\n';
        return false;
    }
    into.file = file.get();
    into.output.emplace(std::move(file));
    return true;
}

// The named file written and committed, or why not on `err`: a failed
// write or commit is status 4.
bool committed(const std::string& name, const ChartFile& named, std::ostream& err) {
    if (named.output && named.output->failed()) {
        err << "drillcalc calc: "
            << formatted(tr("write error: {0}: {1}"), {quoteArgument(name), named.output->reason()}) << '\n';
        return false;
    }
    if (named.file != nullptr) {
        std::string whyNot;
        if (!named.file->commit(whyNot)) {
            err << "drillcalc calc: " << formatted(tr("write error: {0}: {1}"), {quoteArgument(name), whyNot}) << '\n';
            return false;
        }
    }
    return true;
}

// Whether a study that asks for its best point found one (in some group).
bool anyBest(const StudyOutcome& outcome) {
    return std::any_of(
        outcome.groups.begin(), outcome.groups.end(), [](const BestGroup& g) { return g.best.has_value(); });
}

// Why a study that asks for its best point has none: no point keeps every
// limit (over its tolerance box), every point that does has a warning, or
// no point's calculation came to an end at all.
std::string noBestMessage(const StudyOutcome& outcome) {
    if (outcome.firstFault && !outcome.anyComputed) {
        return formatted(
            tr("every point's calculation faulted (the first with error {0}, {1}, at location {2}): there is no best "
               "point"),
            {std::to_string(static_cast<int>(outcome.firstFault->error)),
             tr(describe(outcome.firstFault->error)),
             std::to_string(outcome.firstFault->location)});
    }
    // Some points kept the limits without a warning at their centres, but
    // not over their tolerance boxes: not every point within the limits
    // had a warning, whatever the others had.
    for (const BestGroup& group : outcome.groups) {
        const bool broken =
            group.boxFaulted > 0 ||
            std::any_of(group.boxBroken.begin(), group.boxBroken.end(), [](std::uint64_t n) { return n > 0; });
        if (broken) return std::string(tr("no point keeps every limit over its tolerance box"));
    }
    // The boxes failed by their corners' warnings alone: the warning that
    // ruled out most boxes of the first such group.
    for (const BestGroup& group : outcome.groups) {
        const auto most = std::max_element(group.boxWarned.begin(), group.boxWarned.end());
        if (*most > 0) {
            return formatted(tr("every point within the limits has a corner of its tolerance box with a warning "
                                "(most often {0}); {1} lets them be the best"),
                             {nameOf(static_cast<Warning>(most - group.boxWarned.begin())), "--allow-warnings"});
        }
    }
    // A point within the limits left out for its warning: the first such of
    // the first group that has one (with --per not always the first in row
    // order).
    for (const BestGroup& group : outcome.groups) {
        if (group.passedOver) {
            return formatted(
                tr("every point within the limits has warnings (the first: {0}); {1} lets them be the best"),
                {nameOf(*group.passedOver), "--allow-warnings"});
        }
    }
    return std::string(tr("no point keeps every limit"));
}

// The exit status of a study that ended with `outcome`, saying on `err`
// why it is not 0: a failed output (status 4), no best point (3), a point
// that faulted (1).
int statusOf(const StudyPlan& plan, const StudyOutcome& outcome, const Output& standardOutput, const ChartFile& chart,
             const ChartFile& sheet, std::ostream& err) {
    if (standardOutput.failed()) {
        err << "drillcalc calc: " << standardOutput.error() << '\n';
        return exit_status::kIoError;
    }
    if (chart.output && chart.output->failed()) {
        err << "drillcalc calc: "
            << formatted(tr("write error: {0}: {1}"), {quoteArgument(*plan.chartFile), chart.output->reason()}) << '\n';
        return exit_status::kIoError;
    }
    // No best point: the chart is not committed, so an old file of that
    // name stays as it was.
    if (plan.settings.best && !anyBest(outcome)) {
        err << "drillcalc calc: " << noBestMessage(outcome) << '\n';
        return exit_status::kNoBest;
    }
    if (chart.file != nullptr) {
        std::string whyNot;
        if (!chart.file->commit(whyNot)) {
            err << "drillcalc calc: "
                << formatted(tr("write error: {0}: {1}"), {quoteArgument(*plan.chartFile), whyNot}) << '\n';
            return exit_status::kIoError;
        }
    }
    if (plan.sheet && !committed(plan.sheet->file, sheet, err)) return exit_status::kIoError;
    if (plan.settings.best) err << rangeEndNote(plan, outcome);
    return outcome.firstFault ? exit_status::kFault : exit_status::kSuccess;
}

}  // namespace

int executeStudy(StudyPlan& plan, std::ostream& out, std::ostream& err, const StudySurroundings& surroundings) {
    StudyDestinations& destinations = surroundings.destinations;
    // Rows to be read (a table, a chart as text) in the terminal's
    // character set; CSV and JSON keep their bytes.
    const bool textChart = (plan.chart || (plan.sensitivity && !plan.sensitivity->drawn.empty())) && !plan.chartFile;
    const bool read = plan.format == Format::Table || textChart;
    std::unique_ptr<ByteSink> rowSink = destinations.rows();
    if (read && surroundings.terminalCharset != nullptr)
        rowSink = std::make_unique<TerminalTextSink>(std::move(rowSink), *surroundings.terminalCharset);
    Output standardOutput(std::move(rowSink));
    ChartFile chartFile;
    if (plan.chartFile && !openNamed(destinations, *plan.chartFile, chartFile, err)) return exit_status::kIoError;
    ChartFile sheetFile;
    if (plan.sheet && !openNamed(destinations, plan.sheet->file, sheetFile, err)) return exit_status::kIoError;

    ProgressLine progress(plan.points.count(), surroundings.progressLine, surroundings.terminalCharset);
    StudyReporting reporting;
    reporting.reporters.push_back(&progress);
    std::optional<ProgressNumbers> numbers;
    if (surroundings.progress)
        reporting.reporters.push_back(&numbers.emplace(plan.points.count(), surroundings.progress));
    // The rows: each point's as it is computed, or the best points' at the
    // end.
    std::unique_ptr<RowFormat> format;
    std::optional<RowWriter> rows;
    std::optional<BestRowWriter> bestRows;
    const bool chartAsked =
        plan.chart || (plan.sensitivity && !plan.sensitivity->drawn.empty()) || plan.shopFloor.powerCurve;
    if (!chartAsked || plan.chartFile) {
        format = rowFormat(plan, surroundings.records);
        if (plan.settings.best) {
            reporting.reporters.push_back(&bestRows.emplace(*format, standardOutput));
        } else {
            reporting.rows = format.get();
            reporting.reporters.push_back(&rows.emplace(*format, standardOutput));
        }
    }
    std::optional<ChartReporter> chart;
    if (plan.chart) {
        const bool bestAsked = plan.settings.best.has_value();
        std::vector<Column> per = bestAsked ? plan.settings.best->per : std::vector<Column>{};
        // An SVG into the chart's file, or text at the terminal's size.
        const bool toFile = chartFile.output.has_value();
        chart.emplace(std::move(*plan.chart),
                      toFile ? *chartFile.output : standardOutput,
                      toFile ? ChartReporter::Form::Svg : ChartReporter::Form::Text,
                      toFile ? TerminalSize{} : destinations.rowsSize(),
                      bestAsked,
                      std::move(per));
        reporting.points = true;
        reporting.reporters.push_back(&*chart);
    }

    // The tornado of --sensitivity's one point.
    std::optional<TornadoReporter> tornado;
    if (plan.sensitivity && !plan.sensitivity->drawn.empty()) {
        const bool toFile = chartFile.output.has_value();
        tornado.emplace(plan.sensitivity->drawn,
                        plan.settings.units,
                        toFile ? *chartFile.output : standardOutput,
                        toFile ? TornadoReporter::Form::Svg : TornadoReporter::Form::Text,
                        toFile ? TerminalSize{} : destinations.rowsSize());
        reporting.points = true;
        reporting.reporters.push_back(&*tornado);
    }

    // The spindle's chart of --power-curve.
    std::optional<PowerCurveReporter> spindle;
    if (plan.shopFloor.powerCurve) {
        const bool toFile = chartFile.output.has_value();
        spindle.emplace(spindleChart(*plan.shopFloor.machine, plan.settings.units),
                        plan.settings.units,
                        toFile ? *chartFile.output : standardOutput,
                        toFile ? PowerCurveReporter::Form::Svg : PowerCurveReporter::Form::Text,
                        toFile ? TerminalSize{} : destinations.rowsSize());
        reporting.points = true;
        reporting.reporters.push_back(&*spindle);
    }

    // The process sheet, written at the end around its chosen point.
    std::optional<SheetReporter> sheet;
    if (plan.sheet) {
        sheet.emplace(
            plan.sheet->setup, std::move(plan.sheet->chart), std::move(plan.sheet->spindle), *sheetFile.output);
        reporting.points = true;
        reporting.reporters.push_back(&*sheet);
    }

    out.flush();
    const StudyOutcome outcome = runStudy(plan.points, reporting, plan.settings);
    // Stopped by the one who asked for it: the rows written by then stay,
    // and nothing is said (it knows why); a chart is not committed.
    if (numbers && numbers->stopped()) return exit_status::kInterrupted;
    return statusOf(plan, outcome, standardOutput, chartFile, sheetFile, err);
}

}  // namespace drill::study
