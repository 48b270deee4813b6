/*
 * Turns the text of the shop-floor options into checked values: profiles are found, opened and
 * read, and the depth and the count of holes are parsed, with a UsageError for what does not fit.
 * planShopFloor does this first; the drill profile it returns can then go to withDrill, which
 * fills the gaps the command line and the input file leave in a copy of the options. Where
 * profiles are looked for comes in as ProfileFolders, which systemProfileFolders fills from the
 * environment, so the search itself reads no environment variable.
 */
#include "shop_floor.h"

#include <algorithm>
#include <cmath>

#include "environment_variable.h"
#include "input_units.h"
#include "messages.h"
#include "profile_file.h"
#include "quote.h"
#include "typed_value.h"
#include "usage_error.h"

namespace drill::study {

namespace {

// The reader of the profile `given` names: the file, or the first of the
// places of a bare name that opens; with the file's name for messages.
std::unique_ptr<ByteReader> profileReader(std::string_view option, const std::string& given, ProfileKind kind,
                                          const OpenProfile& openInput, const ProfileFolders& folders,
                                          std::string& name) {
    if (given.empty()) {
        throw UsageError(formatted(tr("{0}: an empty name names no profile"), {option}));
    }
    // A name that is itself a file is opened without a search, so a UsageError from opening it
    // goes straight to the caller.
    if (namesProfileFile(given, folders.windows)) {
        name = quoteArgument(given);
        return openInput(given);
    }
    const std::vector<std::string> places = profilePlaces(given, kind, folders);
    for (const std::string& place : places) {
        // Only a UsageError moves the search on to the next place; any other exception ends it.
        // The name is set after the file has opened, so later messages name the file that is read.
        try {
            std::unique_ptr<ByteReader> reader = openInput(place);
            name = quoteArgument(place);
            return reader;
        } catch (const UsageError&) {
            // Not there: the next place.
        }
    }
    std::string list;
    for (const std::string& place : places) list += (list.empty() ? "" : ", ") + quoteArgument(place);
    // An empty list means that there was no place to try, which needs other advice than a profile
    // missing from known places.
    if (list.empty()) {
        throw UsageError(formatted(tr("{0}: no profile {1}: no folder of profiles is known (set {2})"),
                                   {option, quoteArgument(given), "DRILLCALC_PROFILES"}));
    }
    throw UsageError(formatted(tr("{0}: no profile {1}; looked for {2}"), {option, quoteArgument(given), list}));
}

// The hole's depth in mm: a number above 0 with a length unit of the
// diameter's (mm, cm, in), mm when bare.
double depthNamed(const std::string& text) {
    const NumberAndUnit given = splitUnit(withoutBlanksAround(text));
    const InputUnit* unit = given.unit.empty() ? &bareUnit(Column::Dc, Units::Own) : unitNamed(Column::Dc, given.unit);
    // A unit known for the diameter but measuring another quantity than the stored one is refused
    // like an unknown unit.
    if (unit == nullptr || unit->quantity != Quantity::Stored) {
        throw UsageError(formatted(tr("{0}: {1} is not a unit of a length; give {2}"),
                                   {"--depth", quoteArgument(given.unit), unitNames(Column::Dc, Quantity::Stored)}));
    }
    const std::optional<Ext> typed = typedNumber(given.number);
    const double number = typed ? extended::toDouble(typed->value()) : 0;
    const double mm = unit->divides ? number / unit->factor : number * unit->factor;
    // Written as !(mm > 0) so that a NaN is refused along with zero and negative depths; the
    // finite check refuses a number that overflows in the conversion.
    if (!typed || !(mm > 0) || !std::isfinite(mm)) {
        throw UsageError(formatted(tr("{0}: {1} is not a depth above 0"), {"--depth", quoteArgument(text)}));
    }
    return mm;
}

constexpr std::uint64_t kMostHoles = 1'000'000'000;

std::uint64_t holesNamed(const std::string& text) {
    std::uint64_t n = 0;
    // The largest count has ten digits, so a longer text is refused before std::stoull, which
    // therefore cannot overflow: 9999999999 still fits 64 bits and then fails the range check.
    // Signs, blanks and points are refused as non-digits.
    bool digits = !text.empty() && text.size() <= 10;
    for (const char c : text) digits = digits && c >= '0' && c <= '9';
    if (digits) n = std::stoull(text);
    if (!digits || n < 1 || n > kMostHoles) {
        throw UsageError(formatted(tr("{0}: {1} is not a whole number from {2} to {3}"),
                                   {"--holes", quoteArgument(text), "1", std::to_string(kMostHoles)}));
    }
    return n;
}

}  // namespace

ShopFloor planShopFloor(const StudyOptions& options, const OpenProfile& openProfile, const ProfileFolders& folders) {
    const StudyOptions& o = options;
    ShopFloor shop;
    std::string name;
    if (o.machine) {
        const auto reader = profileReader("--machine", *o.machine, ProfileKind::Machine, openProfile, folders, name);
        shop.machine = readMachineProfile(name, *reader);
    }
    if (o.drill) {
        const auto reader = profileReader("--drill", *o.drill, ProfileKind::Drill, openProfile, folders, name);
        shop.drill = readDrillProfile(name, *reader);
    }
    if (o.powerCurve) {
        // Needs the machine profile read above, so this check must stay after it.
        if (!shop.machine || !shop.machine->spindle) {
            throw UsageError(formatted(tr("{0}: the chart of a spindle; give {1} with a power or a curve"),
                                       {"--power-curve", "--machine"}));
        }
        if (!o.plot)
            throw UsageError(
                formatted(tr("{0} is a chart: give {1} or {2}"), {"--power-curve", "--plot FILE.svg", "--plot -"}));
        if (o.across || o.drawn || o.map || !o.yRanges.empty() || o.logY || o.sensitivity) {
            // Names one conflicting option, the first in this order: with both --map and --log-y
            // given, the message names --map. The last case needs no test, because --y-range is
            // all that is left of the condition above.
            const char* which = o.across        ? "--x"
                                : o.drawn       ? "--y"
                                : o.map         ? "--map"
                                : o.logY        ? "--log-y"
                                : o.sensitivity ? "--sensitivity"
                                                : "--y-range";
            throw UsageError(
                formatted(tr("{0}: not with {1}; the spindle's chart is over the speed"), {"--power-curve", which}));
        }
        shop.powerCurve = true;
    }
    // Checked before the hole is built, since without a depth there is no Hole to hold the count
    // and it would be dropped silently.
    if (o.holes && !o.depth)
        throw UsageError(formatted(tr("{0}: the holes of a depth; give {1}"), {"--holes", "--depth"}));
    if (o.depth) shop.hole = Hole{depthNamed(*o.depth), o.holes ? std::optional(holesNamed(*o.holes)) : std::nullopt};
    return shop;
}

StudyOptions withDrill(const StudyOptions& options, const DrillProfile& drill, const std::vector<Column>& fileColumns,
                       bool boxes) {
    StudyOptions o = options;
    // The place in values is the column's number, in the options and in the drill profile alike,
    // so the cast gives the input's column.
    for (std::size_t i = 0; i < o.values.size(); ++i) {
        const bool inFile =
            std::find(fileColumns.begin(), fileColumns.end(), static_cast<Column>(i)) != fileColumns.end();
        if (!o.values[i] && !inFile && drill.values[i]) o.values[i] = drill.values[i];
    }
    if (!boxes || o.carryLoss) return o;
    for (const std::string& tolerance : drill.tolerances) {
        // "Dc=±0.02": the command line's tolerance of the input wins.
        const std::string_view symbol = std::string_view(tolerance).substr(0, tolerance.find('='));
        // Compares the text before the equals sign, so "Dc = 0.05" on the command line keeps out
        // the profile's "Dc=±0.02". The list grows as the loop runs, so of two profile tolerances
        // written for the same symbol the first stays.
        const bool given = std::any_of(o.tolerances.begin(), o.tolerances.end(), [&](const std::string& t) {
            return withoutBlanksAround(std::string_view(t).substr(0, t.find('='))) == symbol;
        });
        if (!given) o.tolerances.push_back(tolerance);
    }
    return o;
}

ProfileFolders systemProfileFolders() {
    ProfileFolders folders;
#ifdef _WIN32
    // The flag also decides how profileReader tells a file's name from a bare one, not just which
    // folders are searched.
    folders.windows = true;
    folders.configHome = environmentVariable("APPDATA");
#else
    folders.configHome = environmentVariable("XDG_CONFIG_HOME");
    folders.home = environmentVariable("HOME");
#endif
    folders.profiles = environmentVariable("DRILLCALC_PROFILES");
    return folders;
}

}  // namespace drill::study
