#include "execution.h"

#include <memory>

#include "best_row_reporter.h"
#include "chart_reporter.h"
#include "csv_reporter.h"
#include "exit_status.h"
#include "json_reporter.h"
#include "progress_line.h"
#include "quote.h"
#include "standard_streams.h"
#include "table_reporter.h"

namespace drill::study {

namespace {

std::unique_ptr<RowReporter> rowReporter(const StudyPlan& plan, Output& out) {
    const Units units = plan.settings.units;
    switch (plan.format) {
    case Format::Csv: return std::make_unique<CsvReporter>(out, plan.columns, units, plan.settings.limits);
    case Format::Json:
        return std::make_unique<JsonReporter>(out, plan.columns, units, plan.settings.limits, plan.trace);
    case Format::Table: break;
    }
    return std::make_unique<TableReporter>(out, plan.columns, units, plan.settings.limits, plan.trace);
}

// The size of the terminal standard output is, or 80 × 24 when it is none.
TerminalSize chartSize() { return standardOutputTerminalSize().value_or(TerminalSize{80, 24}); }

// The exit status of a study that ended with `outcome`, saying on `err`
// why it is not 0: a failed output (status 4), no best point (3), a point
// that faulted (1).
int statusOf(const StudyPlan& plan, const StudyOutcome& outcome, const Output& standardOutput,
             const std::optional<Output>& chartFile, std::ostream& err) {
    if (standardOutput.failed()) {
        err << "drillcalc: " << standardOutput.error() << '\n';
        return exit_status::kIoError;
    }
    if (chartFile && chartFile->failed()) {
        err << "drillcalc: write error: " << quoteArgument(*plan.chartFile) << ": " << chartFile->reason() << '\n';
        return exit_status::kIoError;
    }
    if (plan.settings.best && !outcome.best) {
        err << "drillcalc calc: no point keeps every limit\n";
        return exit_status::kNoBest;
    }
    return outcome.anyFault ? exit_status::kFault : exit_status::kSuccess;
}

}  // namespace

int executeStudy(StudyPlan& plan, std::ostream& out, std::ostream& err) {
    Output standardOutput(standardOutputSink());
    // The chart's file is opened before the first point is computed.
    std::optional<Output> chartFile;
    if (plan.chartFile) {
        std::string whyNot;
        std::unique_ptr<ByteSink> file = openOutputFile(*plan.chartFile, whyNot);
        if (!file) {
            err << "drillcalc calc: cannot write " << quoteArgument(*plan.chartFile) << ": " << whyNot << '\n';
            return exit_status::kIoError;
        }
        chartFile.emplace(std::move(file));
    }

    ProgressLine progress(plan.points.count());
    std::vector<Reporter*> reporters{&progress};
    std::unique_ptr<RowReporter> rows;
    std::optional<BestRowReporter> bestRow;
    if (!plan.chart || chartFile) {
        rows = rowReporter(plan, standardOutput);
        if (plan.settings.best) reporters.push_back(&bestRow.emplace(*rows));
        else reporters.push_back(rows.get());
    }
    std::optional<ChartReporter> chart;
    if (plan.chart) {
        if (chartFile) {
            chart.emplace(std::move(*plan.chart), *chartFile, ChartReporter::Form::Svg, TerminalSize{});
        } else {
            chart.emplace(std::move(*plan.chart), standardOutput, ChartReporter::Form::Text, chartSize());
        }
        reporters.push_back(&*chart);
    }

    out.flush();
    const StudyOutcome outcome = runStudy(plan.points, reporters, plan.settings);
    return statusOf(plan, outcome, standardOutput, chartFile, err);
}

}  // namespace drill::study
