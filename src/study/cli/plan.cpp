#include "plan.h"

#include <algorithm>
#include <array>

#include "input_file.h"
#include "quote.h"
#include "usage_error.h"
#include "value_list.h"

namespace drill::study {

namespace {

constexpr Real kDefaultChipTemperature = Real::fromFloat(100.0f);

void refuseExtraArguments(const std::vector<std::string>& extra) {
    if (extra.empty()) return;
    const std::string& first = extra.front();
    throw UsageError((first.rfind('-', 0) == 0 ? "unknown option " : "unexpected argument ") + quoteArgument(first));
}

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
        if (inFile && text) {
            throw UsageError(std::string(optionOf(c)) + ": the input file gives " + std::string(symbol(c)) +
                             " already");
        }
        auto& value = values[static_cast<std::size_t>(i)];
        if (text) {
            value = ValueList::parse(optionOf(c), *text, unitsPerStoredUnit(c, units));
        } else if (inFile) {
            value = ValueList::single(Real());
        } else if (c == Column::Tstr) {
            value = ValueList::single(kDefaultChipTemperature);
        } else {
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

StudySettings settingsOf(const StudyOptions& o, Units units, int hardwareThreads) {
    StudySettings settings;
    settings.units = units;
    for (const std::string& text : o.limits) settings.limits.push_back(parseLimit(text));
    if (o.best) settings.best = parseBest(*o.best);
    settings.carryLoss = o.carryLoss;
    settings.jobs = o.jobs > 0 ? o.jobs : std::max(1, hardwareThreads);
    return settings;
}

}  // namespace

StudyPlan planStudy(const StudyOptions& o, const std::vector<std::string>& extra, const ReadInput& readInput,
                    int hardwareThreads) {
    refuseExtraArguments(extra);
    const Units units = unitsNamed(o.units);
    const Format format = formatNamed(o.format);
    if (o.trace && format == Format::Csv)
        throw UsageError("--trace: the passes have no place in CSV; use --format table or json");
    std::optional<InputFile> file;
    if (o.inputFile) {
        file = InputFile::parse(*o.inputFile == "-" ? "standard input" : *o.inputFile, readInput(*o.inputFile), units);
    }
    auto values = inputValues(o, units, file);
    StudyPoints points(std::move(values), std::move(file));
    StudySettings settings = settingsOf(o, units, hardwareThreads);

    // A chart: checked against the points before anything is computed.
    std::optional<ChartCollector> chart;
    std::optional<std::string> chartFile;
    if (o.plot) {
        chart.emplace(ChartRequest{o.across, o.drawn}, points, units, settings.limits);
        if (*o.plot != "-") chartFile = *o.plot;
    } else if (o.across || o.drawn) {
        throw UsageError(std::string(o.across ? "--x" : "--y") + " shapes a chart: give --plot FILE.svg or --plot -");
    }
    std::vector<Column> columns = outputColumns(o, format, points);
    return StudyPlan{std::move(points),
                     std::move(settings),
                     format,
                     std::move(columns),
                     o.trace,
                     std::move(chart),
                     std::move(chartFile)};
}

}  // namespace drill::study
