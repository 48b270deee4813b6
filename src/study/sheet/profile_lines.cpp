#include "profile_lines.h"

#include <cctype>
#include <string>

#include "chart_figures.h"
#include "figure_accuracy.h"
#include "messages.h"
#include "spindle_power.h"

namespace drill::study {

namespace {

// The units of the hole's figures as a reader sees them.
constexpr const char* kMinutes = N_("min");
constexpr const char* kLitres = N_("l");

// The power and torque a spindle has, to the steps the rows' Pc and M are
// given to on a chart's label: 0.01 kW; 0.01 N·m, 0.1 kG·cm.
constexpr int kPowerDecimals = 2;
// The hole's time to the second, its coolant to the decilitre: a planner's
// figures, the model's feed rate being rounder than that.
constexpr int kTimeDecimals = 2;
constexpr int kCoolantDecimals = 1;

// A figure as the profile writes it, "1500N" or a bare "1500", as people
// read it: the number, a blank, and its unit in the current language
// (`bareUnit` for a bare number).
std::string withUnit(const std::string& text, std::string_view bareUnit) {
    std::size_t end = 0;
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) != 0 || text[end] == '.' ||
                                 text[end] == '-' || text[end] == '+' || text[end] == 'e' || text[end] == 'E')) {
        ++end;
    }
    std::string_view unit = std::string_view(text).substr(end);
    while (!unit.empty() && unit.front() == ' ') unit.remove_prefix(1);
    const std::string shown = unit.empty() ? std::string(bareUnit) : std::string(unitShown(unit));
    if (shown.empty()) return text.substr(0, end);
    return text.substr(0, end) + (shown == "°" ? "" : " ") + shown;
}

// A figure of a profile held as a double, to `decimals` places and no
// trailing zeros: "11 kW", "0.85".
std::string plainNumber(double value, int decimals) {
    std::string text = roundedText(value, decimals);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

std::string figureText(double value, int decimals, std::string_view unit) {
    return roundedText(value, decimals) + " " + std::string(unit);
}

}  // namespace

std::vector<SheetEntry> drillLines(const DrillProfile& drill, Units units) {
    std::vector<SheetEntry> lines;
    for (int i = 0; i < kInputCount; ++i) {
        const auto& text = drill.values[static_cast<std::size_t>(i)];
        if (!text) continue;
        const Column c = inputColumn(i);
        // The symbol says what it is: the settings list the meanings.
        lines.push_back({std::string(symbol(c)), "", withUnit(*text, readableUnit(c, units))});
    }
    if (!drill.tolerances.empty()) {
        std::string all;
        for (const std::string& t : drill.tolerances) all += (all.empty() ? "" : ", ") + t;
        lines.push_back({"±", "", all});
    }
    return lines;
}

std::vector<SheetEntry> machineLines(const MachineProfile& machine) {
    std::vector<SheetEntry> lines;
    // By what each figure is: the limits' names are in the limits' list.
    const auto add = [&lines](std::string_view meaning, std::string value) {
        lines.push_back({"", std::string(tr(meaning)), std::move(value)});
    };
    if (machine.lowest || machine.highest) {
        const std::string rpm(unitShown("rev/min"));
        const std::string low = machine.lowest ? withUnit(machine.lowest->text, rpm) : "";
        const std::string high = machine.highest ? withUnit(machine.highest->text, rpm) : "";
        add(N_("spindle speed range"), low + " – " + high);
    }
    if (machine.spindle) {
        const SpindlePower& s = *machine.spindle;
        const std::string kw(unitShown("kW"));
        std::string value;
        if (s.curve.empty()) {
            value = formatted(tr("{0} from {1}"),
                              {plainNumber(s.power, kPowerDecimals) + " " + kw,
                               plainNumber(s.baseSpeed, 0) + " " + std::string(unitShown("rev/min"))});
        } else {
            value = formatted(
                tr("a curve of {0} points, up to {1}"),
                {std::to_string(s.curve.size()), plainNumber(s.curve.back().power, kPowerDecimals) + " " + kw});
        }
        if (s.efficiency != 1) value += ", η = " + plainNumber(s.efficiency, 3);
        add(N_("spindle power"), value);
    }
    if (machine.thrust)
        add(N_("largest thrust of the feed drive"), withUnit(machine.thrust->text, std::string(unitShown("N"))));
    if (machine.feedRate)
        add(N_("largest feed rate"), withUnit(machine.feedRate->text, std::string(unitShown("mm/min"))));
    if (machine.pressure)
        add(N_("coolant pump's pressure"), withUnit(machine.pressure->text, std::string(unitShown("bar"))));
    if (machine.flow) add(N_("coolant pump's flow"), withUnit(machine.flow->text, std::string(unitShown("l/min"))));
    return lines;
}

std::vector<SheetEntry> availableLines(const MachineProfile& machine, const PointOutcome& point, Units units) {
    std::vector<SheetEntry> lines;
    if (!machine.spindle || point.faulted) return lines;
    const double speed = static_cast<double>(inputOf(Column::Np, point.inputs).value());
    lines.push_back({"",
                     std::string(tr("the machine at this speed")),
                     figureText(availablePower(*machine.spindle, speed), kPowerDecimals, unitShown("kW"))});
    // The torque in the study's units, as M is written beside it.
    const double newtonMetres = availableTorque(*machine.spindle, speed);
    const double torque =
        newtonMetres / unitsPerStoredUnit(Column::M, Units::SI) * unitsPerStoredUnit(Column::M, units);
    const std::optional<int> decimals = labelDecimals(Column::M, units);
    lines.push_back({"",
                     std::string(tr("the machine at this speed")),
                     roundedText(torque, decimals.value_or(1)) + unitAfter(Column::M, units)});
    return lines;
}

std::vector<SheetEntry> holeLines(const Hole& hole, const PointOutcome& point) {
    std::vector<SheetEntry> lines;
    const HoleFigures f = holeFiguresOf(hole, point);
    // Each per hole, and the total beside it: a line of the sheet each.
    const auto add = [&lines, &hole](std::string_view name,
                                     const std::optional<Real>& each,
                                     const std::optional<Real>& total,
                                     int decimals,
                                     const char* unit,
                                     std::string_view perHole,
                                     std::string_view perHoles) {
        if (!each) return;
        std::string meaning(perHole);
        if (hole.count && total) {
            meaning = formatted(
                perHoles,
                {std::to_string(*hole.count), figureText(static_cast<double>(total->value()), decimals, tr(unit))});
        }
        lines.push_back({std::string(name),
                         std::move(meaning),
                         figureText(static_cast<double>(each->value()), decimals, tr(unit))});
    };
    add(kTimeName,
        f.time,
        f.timeTotal,
        kTimeDecimals,
        kMinutes,
        tr("time per hole"),
        tr("time per hole; {0} holes: {1}"));
    add(kCoolantName,
        f.coolant,
        f.coolantTotal,
        kCoolantDecimals,
        kLitres,
        tr("coolant per hole"),
        tr("coolant per hole; {0} holes: {1}"));
    return lines;
}

}  // namespace drill::study
