/*
 * Turns the TOML text of a machine or drill profile into its struct, or throws a UsageError that
 * begins at the place of the fault. Bytes are first gathered into one text, which then goes the
 * way of a text held in memory: parse, refuse unknown keys, read the keys that are present. A
 * ProfileReader carries the file's name for messages, and its number reading checks the spelling
 * before anything converts it. Machine figures end as a number, some with the text they came from,
 * while drill values stay text once a trial parse accepts them.
 */
#include "profile_file.h"

#include <toml++/toml.h>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "input_units.h"
#include "messages.h"
#include "quote.h"
#include "shortest_number.h"
#include "si_factors.h"
#include "tolerance_box.h"
#include "typed_value.h"
#include "usage_error.h"
#include "value_list.h"

namespace drill::study {

namespace {

// A profile is a few lines; a file far larger is not one.
constexpr std::size_t kMostProfileBytes = 1 << 20;

// Reads until `read` gives 0. The size is checked after each block of at most 4096 bytes, so an
// endless input stops early instead of filling memory; a text of exactly 1048576 bytes still
// passes.
std::string wholeFile(const std::string& name, ByteReader& bytes) {
    std::string text;
    char buffer[4096];
    while (const std::size_t got = bytes.read(buffer, sizeof buffer)) {
        text.append(buffer, got);
        if (text.size() > kMostProfileBytes)
            throw UsageError(
                formatted(tr("{0}: a profile is at most {1} bytes"), {name, std::to_string(kMostProfileBytes)}));
    }
    return text;
}

// "FILE:LINE:COLUMN: ", where a refusal of the file begins; "LINE:COLUMN: "
// for a text that is no file's.
std::string placeIn(const std::string& name, const toml::source_position& at) {
    return (name.empty() ? "" : name + ":") + std::to_string(at.line) + ":" + std::to_string(at.column) + ": ";
}

// The file's text as a TOML table, or the parser's refusal at its place.
toml::table parsedFile(const std::string& name, const std::string& text) {
    // A key given twice in one table is refused here by the parser, so the readers below can take
    // each key as unique.
    try {
        return toml::parse(text);
    } catch (const toml::parse_error& e) {
        throw UsageError(placeIn(name, e.source().begin) +
                         formatted(tr("cannot be read as TOML: {0}"), {std::string(e.description())}));
    }
}

// The keys of one profile file, read with the place of each for messages.
class ProfileReader {
public:
    explicit ProfileReader(std::string name) : name_(std::move(name)) {}

    // Never returns, so callers may use a pointer or an optional straight after the check that
    // refuses its absence.
    [[noreturn]] void refuse(const toml::source_region& at, std::string_view key, std::string_view why) const {
        throw UsageError(placeOf(at) + std::string(key) + ": " + std::string(why));
    }

    // Every key of `table` (whose keys are named `prefix`KEY) one of
    // `known`.
    void refuseUnknownKeys(const toml::table& table, std::string_view prefix,
                           std::initializer_list<std::string_view> known, std::string_view what) const {
        // A misspelt key would otherwise be ignored and its figure silently left out. With prefix
        // "spindle." the key `sped` is refused as "spindle.sped" at the key's own place, followed
        // by the known names, each with the prefix.
        for (auto&& [key, node] : table) {
            if (std::find(known.begin(), known.end(), key.str()) != known.end()) continue;
            std::string names;
            for (const std::string_view k : known)
                names += (names.empty() ? "" : ", ") + std::string(prefix) + std::string(k);
            throw UsageError(placeOf(key.source()) +
                             formatted(tr("{0} is not a key of {1} ({2})"),
                                       {quoteArgument(std::string(prefix) + std::string(key.str())), what, names}));
        }
    }

    // The table at `key`, if the file has it.
    const toml::table* table(const toml::table& in, std::string_view key) const {
        // Absence gives null, which callers take as an optional section left out; a key that is
        // there with another kind of value (`axis = 5`) is refused instead.
        const toml::node* node = in.get(key);
        if (node == nullptr) return nullptr;
        if (!node->is_table()) refuse(node->source(), key, tr("is a section: give it as [name] and its keys"));
        return node->as_table();
    }

    std::string text(const toml::node& node, std::string_view key) const {
        // Once this check has passed, the optional below holds a value.
        if (!node.is_string()) refuse(node.source(), key, tr("is a text: give it in quotes"));
        return *node.value<std::string>();
    }

    // A number, or a text of a number with its unit: the number's text and
    // the unit ("" for a bare number).
    // `at`: where a refusal points, the node's own place unless given (a
    // part of a text, which has none of its own).
    NumberAndUnit numberText(const toml::node& node, std::string_view key, std::string& storage,
                             const toml::source_region* at = nullptr) const {
        // `storage` receives the text that the number and unit are taken from, so the caller must
        // keep it alive and unchanged for as long as it uses the result.
        const toml::source_region& where = at != nullptr ? *at : node.source();
        if (node.is_integer()) {
            storage = std::to_string(*node.value<std::int64_t>());
            return {storage, ""};
        }
        if (node.is_floating_point()) {
            storage.clear();
            const double value = *node.value<double>();
            // TOML can write inf and nan as floats, and neither could serve as a limit.
            if (!std::isfinite(value)) refuse(where, key, tr("is not a finite number"));
            appendShortest(storage, value);
            return {storage, ""};
        }
        if (!node.is_string()) refuse(where, key, tr("is not a number or a text of a number with its unit"));
        storage = *node.value<std::string>();
        const NumberAndUnit given = splitUnit(withoutBlanksAround(storage));
        // This check is what lets numberOf convert the number later without testing it again.
        if (!typedNumber(given.number))
            refuse(where, key, formatted(tr("{0} is not a number"), {quoteArgument(storage)}));
        return given;
    }

    const std::string& name() const { return name_; }

private:
    std::string placeOf(const toml::source_region& at) const { return placeIn(name_, at.begin); }

    std::string name_;
};

// The text must have passed numberText: typedNumber's result is dereferenced unchecked.
double numberOf(std::string_view text) { return extended::toDouble(typedNumber(text)->value()); }

// A figure whose only unit is `unit` (rev/min, kW): its value, above 0
// (or at 0 where `zero` allows it).
double plainFigure(const ProfileReader& r, const toml::node& node, std::string_view key, std::string_view unit,
                   bool zero = false, const toml::source_region* at = nullptr) {
    // For half of a speed range `at` is the place of the whole value, and it goes on to numberText
    // so that every refusal points there.
    const toml::source_region& where = at != nullptr ? *at : node.source();
    std::string storage;
    const NumberAndUnit given = r.numberText(node, key, storage, &where);
    // No conversion happens here: a unit is either the expected one, which changes nothing, or
    // refused.
    if (!given.unit.empty() && given.unit != unit) {
        r.refuse(where, key, formatted(tr("{0} is not a unit of it; give {1}"), {quoteArgument(given.unit), unit}));
    }
    const double value = numberOf(given.number);
    if (value < 0 || (value == 0 && !zero))
        r.refuse(where, key, formatted(tr("{0} is not above 0"), {quoteArgument(std::string(given.number))}));
    return value;
}

// A figure of the quantity of column `c` with one of its units (an input's
// any, a result's own or SI one), a bare number in its SI unit: the value
// in the SI unit, and its text with the unit as a limit takes it.
MachineFigure columnFigure(const ProfileReader& r, const toml::node& node, std::string_view key, Column c) {
    // The factor to the SI unit is found from the unit given, then applied once. A bare number or
    // one already in SI keeps the factor 1.
    std::string storage;
    const NumberAndUnit given = r.numberText(node, key, storage);
    const std::string_view si = unit(c, Units::SI);
    double toSI = 1;
    if (!given.unit.empty() && given.unit != si) {
        const InputUnit* inputUnit = isInput(c) ? unitNamed(c, given.unit) : nullptr;
        if (inputUnit != nullptr && inputUnit->quantity == Quantity::Stored) {
            // An input's unit reaches SI in two steps, first to the column's own unit and then by
            // siFactor. The table may hold a factor to divide by, so it is inverted here to allow
            // one multiplication.
            const double toOwn = inputUnit->divides ? 1 / inputUnit->factor : inputUnit->factor;
            toSI = toOwn * info(c).siFactor;
        } else if (!isInput(c) && given.unit == unit(c, Units::Own)) {
            // A result has just one unit besides the SI one, its own: a thrust of 100 kG becomes
            // about 980.67 N.
            toSI = info(c).siFactor;
        } else {
            const std::string names = isInput(c) ? unitNames(c, Quantity::Stored)
                                                 : listedWithOr({std::string(si), std::string(unit(c, Units::Own))});
            r.refuse(node.source(),
                     key,
                     formatted(tr("{0} is not a unit of it; give {1}"), {quoteArgument(given.unit), names}));
        }
    }
    const double value = numberOf(given.number) * toSI;
    // Tested after the conversion, and written as a negation so that a NaN is refused along with
    // zero and negatives.
    if (!(value > 0))
        r.refuse(node.source(), key, formatted(tr("{0} is not above 0"), {quoteArgument(std::string(given.number))}));
    // The text keeps the unit the file used, not the one `value` is in: "100 kG" gives about
    // 980.67 with the text "100kG". A bare 1500 gets the SI unit and becomes "1500N".
    return MachineFigure{value, std::string(given.number) + std::string(given.unit.empty() ? si : given.unit)};
}

// Fills the speed range and the power separately: a section with only `speed` sets the range and
// leaves `machine.spindle` empty. The power comes from a rating or a curve, never both, and the
// checks here keep the divisors in motorPower above 0.
void readSpindle(const ProfileReader& r, const toml::table& spindle, MachineProfile& machine) {
    r.refuseUnknownKeys(
        spindle, "spindle.", {"speed", "power", "base-speed", "curve", "efficiency"}, tr("a machine profile"));
    if (const toml::node* speed = spindle.get("speed")) {
        const std::string key = "spindle.speed";
        const std::string range = r.text(*speed, key);
        // Exactly one colon is accepted, so "50" and "50:1000:3000" are both refused.
        const std::size_t colon = range.find(':');
        if (colon == std::string::npos || range.find(':', colon + 1) != std::string::npos)
            r.refuse(speed->source(), key, formatted(tr("{0} is not {1}"), {quoteArgument(range), "LOW:HIGH"}));
        // The halves are wrapped as TOML strings so that plainFigure reads them like any other
        // value, with or without a unit. Nodes built here have no place in the file, hence the
        // range's own place is passed along.
        const toml::value<std::string> low(range.substr(0, colon));
        const toml::value<std::string> high(range.substr(colon + 1));
        // The parts are refused at the whole range's place.
        const double lo = plainFigure(r, low, key, "rev/min", false, &speed->source());
        const double hi = plainFigure(r, high, key, "rev/min", false, &speed->source());
        // Equal ends are allowed, for a spindle with a single speed.
        if (lo > hi)
            r.refuse(speed->source(),
                     key,
                     formatted(tr("{0}: the lowest speed is above the highest"), {quoteArgument(range)}));
        // Any unit written is dropped and put back, so "50" and "50 rev/min" both become
        // "50rev/min". The view refers to a temporary of the caller, which lives until the call
        // ends, and the result owns its copy.
        auto figure = [](std::string_view text, double value) {
            std::string_view part = withoutBlanksAround(text);
            return MachineFigure{value, std::string(splitUnit(part).number) + "rev/min"};
        };
        machine.lowest = figure(range.substr(0, colon), lo);
        machine.highest = figure(range.substr(colon + 1), hi);
    }
    const toml::node* power = spindle.get("power");
    const toml::node* base = spindle.get("base-speed");
    const toml::node* curve = spindle.get("curve");
    const toml::node* efficiency = spindle.get("efficiency");
    // A base speed or an efficiency means nothing without a power, so either one alone is refused
    // rather than ignored.
    if (power == nullptr && curve == nullptr) {
        if (base != nullptr)
            r.refuse(base->source(), "spindle.base-speed", tr("is the base speed of a power: give spindle.power"));
        if (efficiency != nullptr)
            r.refuse(efficiency->source(),
                     "spindle.efficiency",
                     tr("is the efficiency of a power: give spindle.power or spindle.curve"));
        return;
    }
    SpindlePower spindlePower;
    if (curve != nullptr) {
        const std::string key = "spindle.curve";
        if (power != nullptr || base != nullptr) {
            // When both `power` and `base-speed` stand beside a curve, the refusal points at
            // `power`.
            const toml::node& other = power != nullptr ? *power : *base;
            r.refuse(other.source(),
                     power != nullptr ? "spindle.power" : "spindle.base-speed",
                     tr("give spindle.power and spindle.base-speed, or spindle.curve, not both"));
        }
        // `as_array` gives null for any other kind of value. An empty list must be refused too,
        // because motorPower takes an empty curve to mean a rating.
        const toml::array* points = curve->as_array();
        if (points == nullptr || points->empty())
            r.refuse(curve->source(), key, tr("is not a list of [speed, power] pairs (rev/min, kW)"));
        for (const toml::node& pair : *points) {
            const toml::array* two = pair.as_array();
            if (two == nullptr || two->size() != 2)
                r.refuse(pair.source(), key, tr("is not a list of [speed, power] pairs (rev/min, kW)"));
            // A speed of 0 is refused because below the first point the power is found by dividing
            // by that point's speed.
            const double speed = plainFigure(r, *two->get(0), key, "rev/min");
            // Unlike a rated power, a point's power may be 0, as at the end of a curve that falls
            // away.
            const double kW = plainFigure(r, *two->get(1), key, "kW", true);
            // Strictly increasing: motorPower divides by the difference of neighbouring speeds, so
            // [1000, 11] followed by [1000, 12] would divide by 0.
            if (!spindlePower.curve.empty() && !(speed > spindlePower.curve.back().speed))
                r.refuse(pair.source(), key, tr("the speeds of the curve do not increase"));
            spindlePower.curve.push_back({speed, kW});
        }
    } else {
        spindlePower.power = plainFigure(r, *power, "spindle.power", "kW");
        if (base == nullptr)
            r.refuse(
                power->source(), "spindle.power", tr("give spindle.base-speed too, the speed it is available from"));
        // plainFigure also ensures that this is above 0, as motorPower divides by it below the
        // base speed.
        spindlePower.baseSpeed = plainFigure(r, *base, "spindle.base-speed", "rev/min");
    }
    if (efficiency != nullptr) {
        std::string storage;
        const NumberAndUnit given = r.numberText(*efficiency, "spindle.efficiency", storage);
        const double value = numberOf(given.number);
        // A fraction without a unit: 0.85 and 1 pass, 0 and 85 do not. When the key is absent,
        // SpindlePower's default of 1 stands.
        if (!given.unit.empty() || !(value > 0 && value <= 1))
            r.refuse(efficiency->source(),
                     "spindle.efficiency",
                     formatted(tr("{0} is not a number in (0, 1]"), {quoteArgument(storage)}));
        spindlePower.efficiency = value;
    }
    machine.spindle = std::move(spindlePower);
}

}  // namespace

MachineProfile readMachineProfile(const std::string& name, ByteReader& bytes) {
    return machineProfileFromText(name, wholeFile(name, bytes));
}

// The top-level keys are checked before any is read, and each section's own keys when it is
// reached, so with several faults the first one met in this order is reported. Sections and keys
// left out leave their optionals empty.
MachineProfile machineProfileFromText(const std::string& name, const std::string& contents) {
    const toml::table file = parsedFile(name, contents);
    const ProfileReader r(name);
    const std::string what(tr("a machine profile"));
    r.refuseUnknownKeys(file, "", {"name", "spindle", "axis", "coolant"}, what);
    MachineProfile machine;
    if (const toml::node* n = file.get("name")) machine.name = r.text(*n, "name");
    if (const toml::table* spindle = r.table(file, "spindle")) readSpindle(r, *spindle, machine);
    if (const toml::table* axis = r.table(file, "axis")) {
        r.refuseUnknownKeys(*axis, "axis.", {"thrust", "feed-rate"}, what);
        // The column decides which units are accepted and which SI unit a bare number has, so it
        // must be the quantity the limit is later compared with.
        if (const toml::node* n = axis->get("thrust")) machine.thrust = columnFigure(r, *n, "axis.thrust", Column::YT);
        if (const toml::node* n = axis->get("feed-rate"))
            machine.feedRate = columnFigure(r, *n, "axis.feed-rate", Column::vf);
    }
    if (const toml::table* coolant = r.table(file, "coolant")) {
        r.refuseUnknownKeys(*coolant, "coolant.", {"pressure", "flow"}, what);
        if (const toml::node* n = coolant->get("pressure"))
            machine.pressure = columnFigure(r, *n, "coolant.pressure", Column::p);
        if (const toml::node* n = coolant->get("flow"))
            machine.flow = columnFigure(r, *n, "coolant.flow", Column::Qsoz);
    }
    return machine;
}

namespace {

// The keys of a drill profile: its inputs' options without the dashes.
constexpr std::array<std::pair<std::string_view, Column>, 5> kDrillKeys{{
    {"diameter", Column::Dc},
    {"outer-angle", Column::phiOuter},
    {"inner-angle", Column::phiInner},
    {"offset", Column::m},
    {"rake", Column::Gam},
}};

}  // namespace

DrillProfile readDrillProfile(const std::string& name, ByteReader& bytes) {
    return drillProfileFromText(name, wholeFile(name, bytes));
}

// Values and tolerances both go through kDrillKeys, so an input added there must also be added to
// the two lists of known keys, or it is refused as unknown.
DrillProfile drillProfileFromText(const std::string& name, const std::string& contents) {
    const toml::table file = parsedFile(name, contents);
    const ProfileReader r(name);
    const std::string what(tr("a drill profile"));
    r.refuseUnknownKeys(
        file, "", {"name", "diameter", "outer-angle", "inner-angle", "offset", "rake", "tolerance"}, what);
    DrillProfile drill;
    if (const toml::node* n = file.get("name")) drill.name = r.text(*n, "name");
    for (const auto& [key, c] : kDrillKeys) {
        const toml::node* node = file.get(key);
        if (node == nullptr) continue;
        std::string storage;
        const NumberAndUnit given = r.numberText(*node, key, storage);
        // Joined without the blanks between them. A bare number stays bare and is read below in
        // the input's own unit, whereas a machine's bare figures are in SI units.
        const std::string text = std::string(given.number) + std::string(given.unit);
        // One value, checked as its option checks it (a unit of the input,
        // a value it can store).
        try {
            const ValueList list = ValueList::parse(key, text, c, bareUnit(c, Units::Own));
            // This throw is caught just below, so a text that parses but forms an input gets the
            // same refusal as one that does not parse.
            if (list.formsInput()) throw UsageError(std::string(key));
        } catch (const UsageError&) {
            // The parser's message is replaced by one with the file's place and the units the
            // input takes. It quotes the text as written in the file, not the joined one.
            r.refuse(node->source(),
                     key,
                     formatted(tr("{0} is not a value of {1}; give {2}"),
                               {quoteArgument(storage), symbol(c), unitNames(c, Quantity::Stored)}));
        }
        // Indexed by the column's number; the text is stored, not the parsed list.
        drill.values[static_cast<std::size_t>(c)] = text;
    }
    if (const toml::table* tolerance = r.table(file, "tolerance")) {
        r.refuseUnknownKeys(
            *tolerance, "tolerance.", {"diameter", "outer-angle", "inner-angle", "offset", "rake"}, what);
        for (const auto& [key, c] : kDrillKeys) {
            const toml::node* node = tolerance->get(key);
            if (node == nullptr) continue;
            const std::string whole = "tolerance." + std::string(key);
            // Puts the input's symbol and "=" before the file's text, giving the form
            // parseTolerance reads. A bare number is refused by `text`, outside the try, so that
            // refusal is not wrapped in a second one.
            const std::string text = std::string(symbol(c)) + "=" + r.text(*node, whole);
            try {
                (void)parseTolerance(text, Units::Own);
            } catch (const UsageError& e) {
                // The parse above serves only as a check; its message is kept here and gets the
                // file's place and the full key in front.
                r.refuse(node->source(), whole, e.what());
            }
            // Tolerances are listed in the order of kDrillKeys, whatever their order in the file.
            drill.tolerances.push_back(text);
        }
    }
    return drill;
}

std::string profileNameIn(const std::string& contents) {
    try {
        const toml::table file = toml::parse(contents);
        // Looking up a missing key adds nothing and gives an empty optional, as does a name that
        // is not a string.
        const std::optional<std::string> name = file["name"].value<std::string>();
        return name.value_or("");
    } catch (const toml::parse_error&) {
        return "";
    }
}

}  // namespace drill::study
