/*
 * Runs the calc command from its arguments to its exit status. Options are parsed into a
 * StudyOptions, which together with an optional input file becomes the value lists, the points and
 * the settings handed to runStudy. That call writes the rows and passes the points to the chart
 * when one is asked for, so the chart is drawn after it returns. Bad arguments are reported by
 * throwing UsageError, which one handler turns into a message and a status, while a failed write
 * returns its own status at once.
 */
#include "study/study_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <thread>

#include "console/io_error.h"
#include "console/quote.h"
#include "console/standard_streams.h"
#include "study/chart_model.h"
#include "study/chart_svg.h"
#include "study/chart_text.h"
#include "study/input_file.h"
#include "study/limits.h"
#include "study/row_writer.h"
#include "study/study_options.h"
#include "study/study_points.h"
#include "study/study_runner.h"
#include "study/usage_error.h"
#include "study/value_list.h"

namespace drill::study {

namespace {

// When several apply, the order of the checks in runStudyCommand decides: a write error comes
// before a missing best point, and that before a fault.
constexpr int kStatusFault = 1;
constexpr int kStatusUsage = 2;
constexpr int kStatusNoBest = 3;
constexpr int kStatusWriteError = IoError::kExitStatus;

constexpr Real kDefaultChipTemperature = Real::fromFloat(100.0f);

// The values of every input: from its option, from the file, or Tstr's
// default of 100 as at the start of a dialogue.
std::array<ValueList, kInputCount> inputValues(const StudyOptions& o, Units units,
                                               const std::optional<InputFile>& file) {
    std::array<ValueList, kInputCount> values;
    std::vector<std::string> missing;
    for (int i = 0; i < kInputCount; ++i) {
        const Column c = inputColumn(i);
        const auto& text = o.values[static_cast<std::size_t>(i)];
        const bool inFile =
            file && std::find(file->columns().begin(), file->columns().end(), c) != file->columns().end();
        // An input may come from the file or from its option, not both, so neither silently
        // overrides the other.
        if (inFile && text) {
            throw UsageError(std::string(optionOf(c)) + ": the input file gives " + std::string(symbol(c)) +
                             " already");
        }
        const double divisor = units == Units::SI ? info(c).siFactor : 1.0;
        if (text) {
            values[static_cast<std::size_t>(i)] = ValueList::parse(optionOf(c), *text, divisor);
        } else if (inFile) {
            // A single zero holds the input's place in the array; the file itself goes to
            // StudyPoints beside these lists.
            values[static_cast<std::size_t>(i)] = ValueList::single(Real());
        } else if (c == Column::Tstr) {
            // Reached when neither an option nor the file gives Tstr, so Tstr is never reported as
            // missing.
            values[static_cast<std::size_t>(i)] = ValueList::single(kDefaultChipTemperature);
        } else {
            // Collected rather than thrown here, so that one message names every missing input.
            missing.push_back(std::string(optionOf(c)) + " (" + std::string(symbol(c)) + ")");
        }
    }
    if (!missing.empty()) {
        std::string list;
        for (const auto& m : missing) list += (list.empty() ? "" : ", ") + m;
        throw UsageError("missing input" + std::string(missing.size() > 1 ? "s: " : ": ") + list);
    }
    return values;
}

// The columns asked for, or the default: every column in CSV and JSON; in
// a table the inputs that vary, the main results and how the calculation
// ended, so that a table fits a wide terminal.
std::vector<Column> outputColumns(const StudyOptions& o, Format format, const StudyPoints& points) {
    std::vector<Column> columns;
    if (o.columns) {
        std::string_view list = *o.columns;
        for (;;) {
            // For "YT,M" the first comma is at 2, which gives "YT" and leaves "M"; the next search
            // finds none, so the name is all that remains and the loop ends after it. Columns keep
            // the order typed, repeats included.
            const std::size_t comma = list.find(',');
            const std::string_view name = list.substr(0, comma);
            const std::optional<Column> c = columnNamed(name);
            if (!c) throw UsageError("--columns: " + quoteArgument(name) + " is not a column");
            columns.push_back(*c);
            if (comma == std::string_view::npos) break;
            list.remove_prefix(comma + 1);
        }
        return columns;
    }
    if (format != Format::Table) {
        const auto& all = allColumns();
        return {all.begin(), all.end()};
    }
    // An input with one value would repeat the same figure in every row, so a table leaves it out.
    for (int i = 0; i < kInputCount; ++i) {
        if (points.valuesOf(i) > 1) columns.push_back(inputColumn(i));
    }
    for (const Column c : {Column::Qsoz,
                           Column::YT,
                           Column::M,
                           Column::QZ,
                           Column::HeatNet,
                           Column::Temp,
                           Column::Mscaled,
                           Column::error,
                           Column::location}) {
        columns.push_back(c);
    }
    return columns;
}

// Returns the status so that a caller can report and leave in one statement.
int usageError(std::ostream& err, const std::string& message) {
    err << "drillcalc calc: " << message << "\nTry 'drillcalc calc --help' for more information.\n";
    return kStatusUsage;
}

}  // namespace

int runStudyCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
    // The values are read and converted here; the points are calculated on
    // threads that set the environment up for themselves.
    setUpArithmeticEnvironment();
    CLI::App app("", "drillcalc calc");
    StudyOptions o;
    declareOptions(app, o);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        // CallForHelp derives from ParseError, so its handler has to come first or help would be
        // reported as a usage error. The flush comes before the test so that a failed write shows
        // in the stream's state.
        out << app.help();
        out.flush();
        return out ? 0 : kStatusWriteError;
    } catch (const CLI::ParseError& e) {
        return usageError(err, e.what());
    }

    try {
        if (const std::vector<std::string> extra = app.remaining(); !extra.empty()) {
            const std::string& first = extra.front();
            // Only the first leftover argument is named; a leading dash makes it an option in the
            // message.
            throw UsageError((first.rfind('-', 0) == 0 ? "unknown option " : "unexpected argument ") +
                             quoteArgument(first));
        }
        const Units units = unitsNamed(o.units);
        const Format format = formatNamed(o.format);
        if (o.trace && format == Format::Csv)
            throw UsageError("--trace: the passes have no place in CSV; use --format table or json");
        std::optional<InputFile> file;
        if (o.inputFile)
            file = InputFile::parse(
                *o.inputFile == "-" ? "standard input" : *o.inputFile, readWholeFile(*o.inputFile), units);
        auto values = inputValues(o, units, file);
        // The file is moved away here, so inputValues must have looked up its columns before, and
        // nothing after this may use it.
        const StudyPoints points(std::move(values), std::move(file));

        StudySettings settings;
        settings.units = units;
        for (const std::string& text : o.limits) settings.limits.push_back(parseLimit(text));
        if (o.best) settings.best = parseBest(*o.best);
        settings.carryLoss = o.carryLoss;
        // hardware_concurrency may return 0 when the number is not known; the maximum then gives
        // one thread. runStudy uses one thread under carryLoss whatever this says.
        settings.jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));

        // A chart: checked before anything is computed, its file opened
        // before the first point; "-" draws it in place of the rows.
        std::optional<ChartCollector> chart;
        if (o.plot) {
            chart.emplace(ChartRequest{o.across, o.drawn}, points, units, settings.limits);
        } else if (o.across || o.drawn) {
            throw UsageError(std::string(o.across ? "--x" : "--y") +
                             " shapes a chart: give --plot FILE.svg or --plot -");
        }
        const bool chartInstead = o.plot && *o.plot == "-";
        std::optional<Output> plotFile;
        if (o.plot && !chartInstead) {
            std::string whyNot;
            std::unique_ptr<ByteSink> file = openOutputFile(*o.plot, whyNot);
            if (!file) {
                err << "drillcalc calc: cannot write " << quoteArgument(*o.plot) << ": " << whyNot << '\n';
                return kStatusWriteError;
            }
            plotFile.emplace(std::move(file));
        }
        // With "--plot -" the runner writes no header, rows or footer, which leaves the output to
        // the chart alone.
        settings.writeRows = !chartInstead;
        // The runner keeps this pointer for the whole run, so the chart must not be replaced or
        // destroyed before runStudy returns.
        if (chart) settings.sink = &*chart;

        const RowWriter writer(format, outputColumns(o, format, points), units, settings.limits, o.trace);
        // The rows go through Output and not through this stream, so text still buffered here has
        // to leave first to keep its place.
        out.flush();
        Output output;
        const StudyOutcome outcome = runStudy(points, writer, settings, output);
        if (outcome.writeFailed) {
            err << "drillcalc: " << output.error() << '\n';
            return kStatusWriteError;
        }
        if (chartInstead) {
            const TextSize size = textSizeOfStandardOutput();
            if (!output.write(renderText(chart->chart(outcome.best, textTickRoom(size, chart->panels())), size))) {
                err << "drillcalc: " << output.error() << '\n';
                return kStatusWriteError;
            }
        } else if (chart) {
            if (!plotFile->write(renderSvg(chart->chart(outcome.best, svgTickRoom())))) {
                err << "drillcalc: write error: " << quoteArgument(*o.plot) << ": " << plotFile->reason() << '\n';
                return kStatusWriteError;
            }
        }
        // Tested after the chart, which is therefore drawn even when no point keeps the limits.
        if (settings.best && !outcome.best) {
            err << "drillcalc calc: no point keeps every limit\n";
            return kStatusNoBest;
        }
        // A fault in any point gives status 1 although the output has been written in full.
        return outcome.anyFault ? kStatusFault : 0;
    } catch (const UsageError& e) {
        return usageError(err, e.what());
    }
}

}  // namespace drill::study
