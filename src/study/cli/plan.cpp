#include "plan.h"

#include <algorithm>
#include <array>
#include <memory>

#include "box_margin.h"
#include "carried_columns.h"
#include "column_list.h"
#include "derived_names.h"
#include "files.h"
#include "hole_columns.h"
#include "input_file.h"
#include "machine_limits.h"
#include "messages.h"
#include "power_curve_plan.h"
#include "quote.h"
#include "spread_columns.h"
#include "usage_error.h"
#include "value_list.h"

namespace drill::study {

namespace {

// An option that cannot be with --carry-loss, whose points depend on the
// ones before.
std::string notWithCarryLoss(std::string_view option) {
    return formatted(tr("{0}: not with {1}, whose points follow one another"), {option, "--carry-loss"});
}

void refuseExtraArguments(const std::vector<std::string>& extra) {
    if (extra.empty()) return;
    const std::string& first = extra.front();
    throw UsageError(formatted(first.rfind('-', 0) == 0 ? tr("unknown option {0}") : tr("unexpected argument {0}"),
                               {quoteArgument(first)}));
}

// The values of every input: from its option, from the file, or its
// default (Tstr's 100, as at the start of a dialogue).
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
            throw UsageError(formatted(tr("{0}: the input file gives {1} already"), {optionOf(c), symbol(c)}));
        }
        auto& value = values[static_cast<std::size_t>(i)];
        if (text) {
            value = ValueList::parse(optionOf(c), *text, c, bareUnit(c, units));
        } else if (inFile) {
            value = ValueList::single(Real());
        } else if (const std::optional<int> byDefault = inputOption(c).byDefault) {
            value = ValueList::single(Real::fromFloat(static_cast<float>(*byDefault)));
        } else {
            missing.push_back(std::string(optionOf(c)) + " (" + std::string(symbol(c)) + ")");
        }
    }
    if (!missing.empty()) {
        std::string list;
        for (const auto& m : missing) list += (list.empty() ? "" : ", ") + m;
        throw UsageError(formatted(missing.size() > 1 ? tr("missing inputs: {0}") : tr("missing input: {0}"), {list}));
    }
    return values;
}

// The columns --columns names, each once: a fixed column's symbol (those
// about the limits only when the study has limits) or the name of one the
// study's sources add.
std::vector<RowColumn> namedColumns(std::string_view list, const ColumnSources& sources, bool limits, bool groups) {
    return rowColumnList(
        "--columns", list, sources, [&](std::string_view name, std::optional<Column> c) -> std::string {
            const std::string quoted = quoteArgument(name);
            if (!c) {
                if (std::string needs = whatDerivesColumn(name); !needs.empty()) return needs;
                std::string names = allColumnNames();
                for (const RowColumn& added : addedColumnsOf(sources))
                    names += ", " + sources[added.source]->columns()[added.index].name;
                return formatted(tr("{0} is not a column ({1})"), {quoted, names});
            }
            if (isAboutLimits(*c) && !limits)
                return formatted(tr("{0} tells of the limits; give a {1}"), {quoted, "--limit"});
            if (isAboutGroups(*c) && !groups)
                return formatted(tr("{0} tells of the groups' best points; give {1} or {2}"),
                                 {quoted, "--per", "--round"});
            return "";
        });
}

// Every column of a point in CSV and JSON; in a table the inputs that vary,
// the main results and how the calculation ended, so that a table fits a
// wide terminal, and for a single point all its inputs and the shop-floor
// quantities as well.
std::vector<Column> defaultColumns(Format format, const StudyPoints& points) {
    if (format != Format::Table) {
        const auto all = pointColumns();
        return {all.begin(), all.end()};
    }
    std::vector<Column> columns;
    for (int i = 0; i < kInputCount; ++i) {
        if (points.count() == 1 || points.valuesOf(i) > 1) columns.push_back(inputColumn(i));
    }
    if (points.count() == 1) {
        for (const Column c : {Column::vc, Column::vf, Column::Pc, Column::MRR}) columns.push_back(c);
    }
    for (const Column c : {Column::Qsoz,
                           Column::YT,
                           Column::M,
                           Column::QZ,
                           Column::HeatNet,
                           Column::Temp,
                           Column::Mscaled,
                           Column::error,
                           Column::location,
                           Column::warnings}) {
        columns.push_back(c);
    }
    return columns;
}

// Where the columns an input file carries are among the sources.
constexpr std::size_t kCarriedSource = 0;

// Each column the input file carries placed among the default columns
// where the file has it: after the nearest of the command's columns before
// it in the file that the rows have (after the carried ones put there
// already, so that they keep the file's order), or first.
void placeCarried(std::vector<RowColumn>& columns, const CarriedTexts& carried, std::size_t source) {
    for (std::size_t k = 0; k < carried.columns().size(); ++k) {
        const std::vector<Column>& before = carried.columns()[k].before;
        std::size_t at = 0;
        for (auto c = before.rbegin(); c != before.rend() && at == 0; ++c) {
            const auto found =
                std::find_if(columns.begin(), columns.end(), [&](const RowColumn& r) { return r.fixed == *c; });
            if (found != columns.end()) at = static_cast<std::size_t>(found - columns.begin()) + 1;
        }
        while (at < columns.size() && !columns[at].fixed && columns[at].source == source) ++at;
        columns.insert(columns.begin() + static_cast<std::ptrdiff_t>(at), RowColumn{std::nullopt, source, k});
    }
}

// The columns asked for, or the default followed by every column the
// sources add, those an input file carries in their places.  With limits,
// whether each point keeps them and which it breaks, and with --per
// whether a group has its best point, at the end unless --columns puts
// them elsewhere.
RowColumns outputColumns(const StudyOptions& o, Format format, const StudyPoints& points, ColumnSources sources,
                         const CarriedColumns* carried, bool limits, bool groups) {
    std::vector<RowColumn> columns;
    if (o.columns) {
        columns = namedColumns(*o.columns, sources, limits, groups);
    } else {
        for (const Column c : defaultColumns(format, points)) columns.push_back(RowColumn{c});
        for (const RowColumn& c : addedColumnsOf(sources)) {
            if (carried == nullptr || c.source != kCarriedSource) columns.push_back(c);
        }
        if (carried != nullptr) placeCarried(columns, carried->carried(), kCarriedSource);
    }
    auto append = [&](Column c) {
        if (std::none_of(columns.begin(), columns.end(), [&](const RowColumn& r) { return r.fixed == c; }))
            columns.push_back(RowColumn{c});
    };
    if (limits) {
        append(Column::withinLimits);
        append(Column::violated);
    }
    if (groups) append(Column::best);
    return {std::move(columns), std::move(sources)};
}

// With --samples: how many samples each row's spread is over, their seed,
// and the results it is of: those among the default columns, or with
// --columns any result (the spread's columns are then those it names).
struct SpreadPlan {
    std::uint32_t samples;
    std::uint64_t seed;
    std::vector<Column> results;
};

std::optional<SpreadPlan> spreadOf(const StudyOptions& o, Format format, const StudyPoints& points,
                                   const std::vector<Tolerance>& tolerances) {
    if (!o.samples) {
        if (o.seed) throw UsageError(formatted(tr("{0}: the seed of the samples; give {1}"), {"--seed", "--samples"}));
        return std::nullopt;
    }
    SpreadPlan spread{samplesNamed(*o.samples), o.seed ? seedNamed(*o.seed) : kDefaultSeed, {}};
    if (tolerances.empty()) {
        throw UsageError(
            formatted(tr("{0}: give {1}, the box the samples are drawn from"), {"--samples", "--tolerance"}));
    }
    const std::vector<Column> written =
        o.columns ? std::vector<Column>(allColumns().begin(), allColumns().end()) : defaultColumns(format, points);
    for (const Column c : written) {
        if (kindOf(c) == ColumnKind::Result) spread.results.push_back(c);
    }
    return spread;
}

// The sources of the columns the study adds to its rows: the texts an
// input file carries, first (kCarriedSource); with --depth, the hole's
// time and coolant; with tolerances and limits,
// each limited quantity's worst value over a point's box and its margin;
// with samples, the spread of the results over the box.
ColumnSources columnSourcesOf(const StudySettings& settings, const std::vector<Tolerance>& tolerances,
                              const std::shared_ptr<const CarriedColumns>& carried,
                              const std::optional<SpreadPlan>& spread, const std::optional<Hole>& hole) {
    ColumnSources sources;
    if (carried) sources.push_back(carried);
    if (hole) sources.push_back(std::make_shared<HoleColumns>(*hole));
    if (!tolerances.empty() && !settings.limits.empty())
        sources.push_back(std::make_shared<BoxMarginColumns>(tolerances, settings.limits, settings.units));
    if (spread) {
        SpreadSampler sampler(SampleDraws(spread->seed, tolerances), spread->samples, settings.limits, spread->results);
        sources.push_back(std::make_shared<SpreadColumns>(std::move(sampler), settings.units));
    }
    return sources;
}

// With --plot - the chart takes the place of the rows: an option that shapes
// the rows would be ignored, and is refused.
void refuseWhatTheChartReplaces(const StudyOptions& o, Format format) {
    const char* ignored = format != Format::Table ? "--format"
                          : o.columns             ? "--columns"
                          : o.trace               ? "--trace"
                          : !o.rounds.empty()     ? "--round"
                          : o.samples             ? "--samples"
                                                  : nullptr;
    if (ignored == nullptr) return;
    throw UsageError(formatted(tr("{0} shapes the rows, which {1} draws a chart in place of; give {2} to have both"),
                               {ignored, "--plot -", "--plot FILE.svg"}));
}

// The inputs --per names, each once.
std::vector<Column> perInputs(const StudyOptions& o) {
    if (!o.per) return {};
    return columnList("--per", *o.per, [](std::string_view name, std::optional<Column> c) -> std::string {
        return !c || !isInput(*c) ? formatted(tr("{0} is not an input"), {quoteArgument(name)}) : "";
    });
}

// What --refine needs: a best point by an input of the options (its grid
// values are where the search starts and ends), not one of the groups',
// and points each calculated on its own.
void checkRefinement(const StudySettings& settings, const StudyPoints& points) {
    if (!settings.refine) return;
    const Column c = settings.best->criterion.column;
    const std::string name(criterionName(settings.best->criterion));
    if (!isInput(c) || settings.best->criterion.derived)
        throw UsageError(
            formatted(tr("{0}: the best point is by {1}, a result; refine by an input"), {"--refine", name}));
    const auto& per = settings.best->per;
    if (std::find(per.begin(), per.end(), c) != per.end()) {
        throw UsageError(
            formatted(tr("{0}: {1} makes the groups of {2}; refine by another input"), {"--refine", name, "--per"}));
    }
    if (points.fromFile(static_cast<int>(c))) {
        throw UsageError(formatted(tr("{0}: the input file gives {1}; give its values by its option to refine it"),
                                   {"--refine", name}));
    }
    if (points.formed(static_cast<int>(c))) {
        throw UsageError(formatted(c == Column::Np ? tr("{0}: {1} is formed on each point from a cutting speed; give "
                                                        "its own values to refine it")
                                                   : tr("{0}: {1} is formed on each point from a feed rate; give its "
                                                        "own values to refine it"),
                                   {"--refine", name}));
    }
    if (settings.carryLoss) throw UsageError(notWithCarryLoss("--refine"));
}

// Every group's best point is kept until the study is done: their number is
// bounded before anything is computed.
void refuseTooManyGroups(const std::vector<Column>& per, const StudyPoints& points) {
    if (points.combinationsOf(per, kMaxGroups) <= kMaxGroups) return;
    std::string which;
    for (std::size_t k = 0; k < per.size(); ++k) {
        if (k > 0) which += k + 1 == per.size() ? tr(" and ") : ", ";
        which += symbol(per[k]);
    }
    throw UsageError(formatted(per.size() > 1
                                   ? tr("{0}: at most {1} groups, each keeping its best point; {2} make more")
                                   : tr("{0}: at most {1} groups, each keeping its best point; {2} makes more"),
                               {"--per", std::to_string(kMaxGroups), which}));
}

// The inputs --round names, each once, and not with --carry-loss: the
// rounded point is calculated on its own, and the row it stands beside was
// not.
std::vector<Rounding> roundingsOf(const StudyOptions& o) {
    std::vector<Rounding> roundings;
    for (const std::string& text : o.rounds) {
        const Rounding r = parseRounding(text);
        for (const Rounding& earlier : roundings) {
            if (earlier.input == r.input)
                throw UsageError(formatted(tr("{0}: {1} is rounded twice"), {"--round", symbol(r.input)}));
        }
        roundings.push_back(r);
    }
    if (!roundings.empty() && o.carryLoss) {
        throw UsageError(notWithCarryLoss("--round"));
    }
    return roundings;
}

// The inputs --tolerance names, each once, and not with --carry-loss: a
// box's corners are calculated each on its own, and its centre was not.
std::vector<Tolerance> tolerancesOf(const StudyOptions& o, Units units) {
    std::vector<Tolerance> tolerances;
    for (const std::string& text : o.tolerances) {
        const Tolerance t = parseTolerance(text, units);
        for (const Tolerance& earlier : tolerances) {
            if (earlier.input == t.input)
                throw UsageError(
                    formatted(tr("{0}: {1} is given a tolerance twice"), {"--tolerance", symbol(t.input)}));
        }
        tolerances.push_back(t);
    }
    if (!tolerances.empty() && o.carryLoss) {
        throw UsageError(notWithCarryLoss("--tolerance"));
    }
    return tolerances;
}

// The settings of the study, and the tolerances of its boxes.
StudySettings settingsOf(const StudyOptions& o, Units units, int hardwareThreads, std::vector<Tolerance>& tolerances,
                         std::vector<Limit> machine, DerivedQuantities derived) {
    StudySettings settings;
    settings.units = units;
    for (const std::string& text : o.limits) {
        // A limit given twice, in whatever words, is one limit: it is listed
        // once where a point breaks it, by its words as first given.
        Limit limit = parseLimit(text, units, derived);
        const bool known = std::any_of(
            settings.limits.begin(), settings.limits.end(), [&](const Limit& l) { return sameLimit(l, limit); });
        if (!known) settings.limits.push_back(std::move(limit));
    }
    // A machine's limits after those given, as if given after them.
    for (Limit& limit : machine) settings.limits.push_back(std::move(limit));
    if (o.best) {
        const BestSpec criterion = parseBest(*o.best, derived);
        std::vector<Column> per = perInputs(o);
        tolerances = tolerancesOf(o, units);
        settings.best = BestChoice{criterion, settings.limits, std::move(per), o.allowWarnings, tolerances};
    } else {
        for (const auto& [given, name] : {std::pair{o.per.has_value(), "--per"},
                                          std::pair{o.refine, "--refine"},
                                          std::pair{!o.rounds.empty(), "--round"},
                                          std::pair{o.allowWarnings, "--allow-warnings"}}) {
            if (given)
                throw UsageError(formatted(tr("{0} shapes the search for the best point: give {1}"), {name, "--best"}));
        }
        // Without a best point a box is judged by the limits alone: its
        // worst values and margin are written in every row.
        tolerances = tolerancesOf(o, units);
        if (!tolerances.empty() && settings.limits.empty() && !o.samples) {
            throw UsageError(formatted(tr("{0}: give a {1} (every row then has its worst values over the box and "
                                          "its margin), {2} or {3}"),
                                       {"--tolerance", "--limit", "--best", "--samples"}));
        }
    }
    settings.refine = o.refine;
    settings.rounding = roundingsOf(o);
    settings.carryLoss = o.carryLoss;
    settings.jobs = o.jobs ? jobsNamed(*o.jobs) : std::max(1, hardwareThreads);
    return settings;
}

// With --sensitivity: the rows are each point's answers to its inputs, so
// what would shape other rows is refused, as is --carry-loss, whose points
// depend on the ones before and so could not be moved one at a time.
SensitivityPlan planSensitivity(const StudyOptions& o, const StudyPoints& points) {
    for (const auto& [given, name] : {std::pair{o.best.has_value(), "--best"},
                                      std::pair{!o.limits.empty(), "--limit"},
                                      std::pair{o.carryLoss, "--carry-loss"},
                                      std::pair{o.trace, "--trace"},
                                      std::pair{o.samples.has_value(), "--samples"}}) {
        if (given)
            throw UsageError(
                formatted(tr("{0}: not with {1}; its rows are each point's elasticities"), {"--sensitivity", name}));
    }
    // The inputs that vary name each point's rows, with those --columns
    // names; the results are those it names, or all.
    SensitivityPlan plan;
    std::vector<Column> named;
    if (o.columns) {
        named = columnList("--columns", *o.columns, [](std::string_view name, std::optional<Column> c) -> std::string {
            if (!c) return formatted(tr("{0} is not a column ({1})"), {quoteArgument(name), allColumnNames()});
            if (!isInput(*c) && kindOf(*c) != ColumnKind::Result) {
                return formatted(tr("{0} is neither an input nor a result; {1} writes the results' elasticities"),
                                 {quoteArgument(name), "--sensitivity"});
            }
            return "";
        });
    }
    for (int i = 0; i < kInputCount; ++i) {
        const Column c = inputColumn(i);
        if (points.valuesOf(i) > 1 || std::find(named.begin(), named.end(), c) != named.end()) plan.inputs.push_back(c);
    }
    auto addResults = [&](const auto& columns) {
        for (const Column c : columns) {
            if (kindOf(c) == ColumnKind::Result) plan.results.push_back(c);
        }
    };
    if (o.columns) addResults(named);
    else addResults(allColumns());
    if (plan.results.empty()) {
        throw UsageError(formatted(tr("{0}: {1} needs a result among the columns"), {"--columns", "--sensitivity"}));
    }
    return plan;
}

// The results a tornado chart draws (--y, Temp by default), of the one
// point a tornado is of.
std::vector<Column> tornadoResults(const StudyOptions& o, const StudyPoints& points) {
    if (points.count() != 1) {
        throw UsageError(formatted(tr("{0}: {1} draws the tornado chart of one point; the study has {2} points"),
                                   {"--plot", "--sensitivity", std::to_string(points.count())}));
    }
    if (o.across || o.map || !o.yRanges.empty() || o.logY) {
        const char* which = o.across ? "--x" : o.map ? "--map" : o.logY ? "--log-y" : "--y-range";
        throw UsageError(formatted(tr("{0} shapes a line chart or a map; the tornado of {1} has neither"),
                                   {which, "--sensitivity"}));
    }
    if (!o.drawn) return {Column::Temp};
    return columnList("--y", *o.drawn, [](std::string_view name, std::optional<Column> c) -> std::string {
        return c && kindOf(*c) == ColumnKind::Result
                   ? ""
                   : formatted(tr("{0} is not a result of the calculation"), {quoteArgument(name)});
    });
}

// The process sheet --sheet asks for, checked.  Its point is the best
// one, or the one point of a study that looks for no best.
std::optional<SheetPlan> sheetOf(const StudyOptions& o, const StudySettings& settings, const StudyPoints& points,
                                 const std::vector<Tolerance>& tolerances, const std::optional<ChartPlan>& chart,
                                 const std::optional<std::string>& chartFile,
                                 const std::shared_ptr<const CarriedTexts>& carriedTexts, std::uint64_t fileRows,
                                 const ShopFloor& shopFloor) {
    if (!o.sheet) {
        if (o.label)
            throw UsageError(
                formatted(tr("{0} names the part on the process sheet: give {1}"), {"--label", "--sheet FILE.html"}));
        return std::nullopt;
    }
    if (o.sheet->empty() || *o.sheet == "-") {
        throw UsageError(
            formatted(tr("{0}: the sheet is a file; give its name, {1}"), {"--sheet", "--sheet FILE.html"}));
    }
    if (o.sensitivity) throw UsageError(formatted(tr("{0}: not with {1}"), {"--sheet", "--sensitivity"}));
    if (!settings.best && points.count() != 1) {
        throw UsageError(formatted(tr("{0}: the sheet shows one point: give {1}, or a study of one point (this one "
                                      "has {2})"),
                                   {"--sheet", "--best", std::to_string(points.count())}));
    }
    if (chartFile && (*chartFile == *o.sheet || sameFile(*chartFile, *o.sheet))) {
        throw UsageError(formatted(tr("{0}: {1} is the chart's file too"), {"--sheet", quoteArgument(*o.sheet)}));
    }
    if (o.inputFile && sameFile(*o.sheet, *o.inputFile)) {
        throw UsageError(formatted(tr("{0}: {1} is the input file; the sheet would replace its points"),
                                   {"--sheet", quoteArgument(*o.sheet)}));
    }
    SheetPlan sheet;
    sheet.file = *o.sheet;
    sheet.setup.units = settings.units;
    sheet.setup.label = o.label.value_or("");
    if (carriedTexts && !carriedTexts->empty()) {
        sheet.setup.carried = carriedTexts;
        sheet.setup.pointsPerRow = points.count() / fileRows;
    }
    sheet.setup.best = settings.best;
    sheet.setup.limits = settings.limits;
    sheet.setup.tolerances = tolerances;
    sheet.setup.machine = shopFloor.machine;
    sheet.setup.drill = shopFloor.drill;
    sheet.setup.hole = shopFloor.hole;
    if (shopFloor.powerCurve) {
        sheet.spindle = spindleChart(*shopFloor.machine, settings.units);
    } else if (chart) {
        sheet.chart = chart;
    } else if (points.count() > 1) {
        // The chart a --plot would draw, where the study has one: a study
        // too large for a chart, or of points no chart can draw, has a
        // sheet without.
        try {
            sheet.chart = planChart(ChartRequest{}, points, settings.units, settings.limits);
            if (settings.best && !settings.best->tolerances.empty()) {
                sheet.chart->robust = *settings.best;
                sheet.chart->robust->allowWarnings = false;
            }
        } catch (const UsageError&) {
            sheet.chart.reset();
        }
    }
    return sheet;
}

}  // namespace

StudyPlan planStudy(const StudyOptions& given, const std::vector<std::string>& extra, const OpenInput& openInput,
                    int hardwareThreads, const ProfileFolders& profileFolders) {
    refuseExtraArguments(extra);
    // The shop floor: the profiles read before anything else is checked,
    // so that the drill's inputs stand as the command line's would.
    ShopFloor shopFloor = planShopFloor(given, openInput, profileFolders);
    const StudyOptions& o = given;
    // Without --units, the units an input file records are the study's.
    const std::optional<Units> givenUnits = o.units ? std::optional(unitsNamed(*o.units)) : std::nullopt;
    const Format format = formatNamed(o.format);
    if (o.trace && format == Format::Csv)
        throw UsageError(formatted(tr("{0}: the passes have no place in CSV; use {1} or {2}"),
                                   {"--trace", "--format table", "json"}));
    std::optional<InputFile> file;
    if (o.inputFile) {
        // The file named as a message quotes it, so that no byte of the name
        // reaches the terminal as it is.
        const std::string name = *o.inputFile == "-" ? std::string(tr("standard input")) : quoteArgument(*o.inputFile);
        file = InputFile::parse(name, *openInput(*o.inputFile), givenUnits);
    }
    const Units units = file ? file->units() : givenUnits.value_or(Units::Own);
    // The shop floor: the drill's inputs and tolerances where the command
    // line gives none, and the machine's limits.
    const bool boxes = o.best || !o.limits.empty() || shopFloor.machine || o.samples;
    const StudyOptions withProfiles =
        shopFloor.drill ? withDrill(o, *shopFloor.drill, file ? file->columns() : std::vector<Column>{}, boxes) : o;
    std::vector<Limit> machineLimitsOf =
        shopFloor.machine ? machineLimits(*shopFloor.machine, units) : std::vector<Limit>{};
    auto values = inputValues(withProfiles, units, file);
    const std::shared_ptr<const CarriedTexts> carriedTexts = file ? file->carried() : nullptr;
    const std::uint64_t fileRows = file ? file->rows() : 1;
    StudyPoints points(std::move(values), std::move(file));
    const auto carried = carriedTexts && !carriedTexts->empty()
                             ? std::make_shared<const CarriedColumns>(carriedTexts, points.count() / fileRows)
                             : nullptr;
    std::vector<Tolerance> tolerances;
    // The hole's figures, which limits and the best point may be on.
    const auto holeFigures =
        shopFloor.hole ? holeQuantities(*shopFloor.hole) : std::vector<std::shared_ptr<const PointQuantity>>{};
    StudySettings settings =
        settingsOf(withProfiles, units, hardwareThreads, tolerances, std::move(machineLimitsOf), holeFigures);
    const std::optional<SpreadPlan> spread = spreadOf(o, format, points, tolerances);
    if (spread) settings.calculationsPerPoint = 1 + std::uint64_t{spread->samples};

    checkRefinement(settings, points);
    if (settings.best) {
        for (const Column c : settings.best->per) {
            if (c == settings.best->criterion.column) {
                throw UsageError(formatted(tr("{0}: {1} is what {2} compares; group by another input"),
                                           {"--per", symbol(c), "--best"}));
            }
        }
        refuseTooManyGroups(settings.best->per, points);
    }

    // A chart: checked against the points before anything is computed.
    std::optional<ChartPlan> chart;
    std::optional<std::string> chartFile;
    std::optional<SensitivityPlan> sensitivity;
    if (o.sensitivity) sensitivity = planSensitivity(o, points);
    if (o.plot) {
        if (o.plot->empty()) {
            throw UsageError(formatted(tr("{0}: an empty name names no file; give {1} or {2}"),
                                       {"--plot", "--plot FILE.svg", "--plot -"}));
        }
        if (sensitivity) {
            sensitivity->drawn = tornadoResults(o, points);
        } else if (shopFloor.powerCurve) {
            // The spindle's chart (shop_floor.cpp checked it): the study's
            // own is not planned.
        } else {
            chart =
                planChart(ChartRequest{o.across, o.drawn, o.map, o.yRanges, o.logY}, points, units, settings.limits);
            // A map outlines where the tolerance boxes are sound, as the best point's must be.
            if (settings.best && !settings.best->tolerances.empty()) {
                chart->robust = *settings.best;
                chart->robust->allowWarnings = false;
            }
        }
        if (*o.plot != "-") chartFile = *o.plot;
        else refuseWhatTheChartReplaces(o, format);
    } else if (o.across || o.drawn || o.map || !o.yRanges.empty() || o.logY) {
        const char* which = o.across ? "--x" : o.drawn ? "--y" : o.map ? "--map" : o.logY ? "--log-y" : "--y-range";
        throw UsageError(formatted(tr("{0} shapes a chart: give {1} or {2}"), {which, "--plot FILE.svg", "--plot -"}));
    }
    // The best column tells the groups' rows apart, and a rounded row from
    // the best one.
    const bool bestColumn = settings.best && (!settings.best->per.empty() || !settings.rounding.empty());
    RowColumns columns = sensitivity
                             ? RowColumns{}
                             : outputColumns(o,
                                             format,
                                             points,
                                             columnSourcesOf(settings, tolerances, carried, spread, shopFloor.hole),
                                             carried.get(),
                                             !settings.limits.empty(),
                                             bestColumn);
    // The chart would take the place of the points it is drawn from.
    if (chartFile && o.inputFile && sameFile(*chartFile, *o.inputFile)) {
        throw UsageError(formatted(tr("{0}: {1} is the input file; the chart would replace its points"),
                                   {"--plot", quoteArgument(*chartFile)}));
    }
    std::optional<SheetPlan> sheet =
        sheetOf(o, settings, points, tolerances, chart, chartFile, carriedTexts, fileRows, shopFloor);
    return StudyPlan{std::move(points),
                     std::move(settings),
                     format,
                     std::move(columns),
                     o.trace,
                     std::move(chart),
                     std::move(chartFile),
                     std::move(sensitivity),
                     std::move(shopFloor),
                     std::move(sheet)};
}

}  // namespace drill::study
