#include "sheet_reporter.h"

#include "sheet_page.h"

namespace drill::study {

namespace {

// The sheet's chart kept in memory until the sheet is written around it.
class KeptText : public ByteSink {
public:
    explicit KeptText(std::string& into) : into_(&into) {}
    void write(std::string_view bytes) override { into_->append(bytes); }

private:
    std::string* into_;
};

}  // namespace

SheetReporter::SheetReporter(SheetSetup setup, std::optional<ChartPlan> chart, std::optional<PowerCurve> spindle,
                             Output& out)
    : setup_(std::move(setup)), out_(out) {
    if (chart || spindle) chartOutput_.emplace(std::make_unique<KeptText>(chartSvg_));
    if (spindle) {
        spindle_.emplace(
            std::move(*spindle), setup_.units, *chartOutput_, PowerCurveReporter::Form::Svg, TerminalSize{});
    } else if (chart) {
        std::vector<Column> per = setup_.best ? setup_.best->per : std::vector<Column>{};
        chart_.emplace(std::move(*chart),
                       *chartOutput_,
                       ChartReporter::Form::Svg,
                       TerminalSize{},
                       setup_.best.has_value(),
                       std::move(per));
    }
}

bool SheetReporter::report(const Chunk& chunk) {
    if (chart_) chart_->report(chunk);
    if (spindle_) spindle_->report(chunk);
    // Only a study of one point without a best has a sheet of its own
    // point; the best point comes with the outcome.
    if (!setup_.best && chunk.first == 0 && !chunk.points.empty()) onlyPoint_ = chunk.points.front();
    return true;
}

bool SheetReporter::finish(const StudyOutcome& outcome) {
    if (chart_) chart_->finish(outcome);
    if (spindle_) spindle_->finish(outcome);
    std::optional<SheetFacts> facts = gatherSheet(setup_, outcome, onlyPoint_);
    if (!facts) return true;
    facts->chartSvg = inlineSvg(chartSvg_);
    return out_.write(sheetPage(*facts));
}

}  // namespace drill::study
