/*
 * Writes a point's sensitivities as rows of a table, CSV or JSON. format computes them and hands
 * them to appendRows, which also takes answers computed elsewhere; appendRow makes six texts that
 * are the same in each style, and the style then settles separators, quotes and padding. The
 * columns naming the point stand before the six fields in header and rows alike. kFields, kWidths,
 * leftAligned and the texts in appendRow share one order, so they must change together.
 */
#include "sensitivity_format.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "shortest_number.h"

namespace drill::study {

namespace {

constexpr std::array<std::string_view, 6> kFields = {
    "input", "result", "elasticity", "derivative", "derivativeUnit", "note"};
// The table's widths: the symbols, the figures, the longest unit
// ("cal/s/(kG/cm2)" and the like), and the note last, unpadded.
constexpr std::array<int, 6> kWidths = {8, 8, 10, 11, 16, 0};
// The least width of a column that names the point. The header and appendRow both widen it to the
// unit's length, and must do so alike for the values to stay under their symbols.
constexpr int kInputWidth = 10;

// Fields 2 and 3, elasticity and derivative, are the numbers. Besides alignment this decides which
// fields JSON leaves unquoted, and which show null or a dash when empty.
bool leftAligned(std::size_t field) { return field != 2 && field != 3; }

// With width 8, "abc" takes ten characters on the left (two blanks, text, five blanks) and nine on
// the right (six blanks, text). A longer text is not cut but pushes the rest of its row on; the
// size test also keeps the unsigned subtraction from wrapping.
void appendCell(std::string& out, std::string_view text, int width, bool left, bool last) {
    if (left) {
        out += "  ";
        out += text;
        if (!last && static_cast<int>(text.size()) < width)
            out.append(static_cast<std::size_t>(width) - text.size(), ' ');
        return;
    }
    out += ' ';
    if (static_cast<int>(text.size()) < width) out.append(static_cast<std::size_t>(width) - text.size(), ' ');
    out += text;
}

std::string jsonText(std::string_view text) {
    // Symbols, units and notes: letters, digits and "/()*;:-", none that
    // JSON escapes.
    std::string quoted = "\"";
    quoted += text;
    quoted += '"';
    return quoted;
}

}  // namespace

// Rounds by printing and reading back: 0.0123456 prints as 1.235e-02 and is read as 0.01235. The
// shortest text of that drops trailing zeros, so 2.000e+00 becomes 2.
std::string sensitivityText(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.3e", value);
    std::string text;
    appendShortest(text, std::strtod(buffer, nullptr));
    return text;
}

// The derivative must be present, as it is read unchecked. The result's factor multiplies and the
// input's divides: if one stored unit of the input is 10 chosen ones and the result's unit is
// unchanged, 5 becomes 0.5.
double derivativeIn(const Sensitivity& s, Units units) {
    return *s.derivative * unitsPerStoredUnit(s.result, units) / unitsPerStoredUnit(s.input, units);
}

// A result without a unit counts as 1, giving "1/(rev/min)" over a speed. The parentheses keep an
// input unit's own slash from reading as a second division.
std::string derivativeUnit(Column result, Column input, Units units) {
    const std::string_view over = unit(result, units);
    const std::string_view under = unit(input, units);
    std::string text = over.empty() ? "1" : std::string(over);
    text += '/';
    if (under.find('/') != std::string_view::npos) text.append("(").append(under).append(")");
    else text += under;
    return text;
}

std::string noteText(const Sensitivity& s) {
    switch (s.note) {
    case SensitivityNote::none: return "";
    case SensitivityNote::faulted: return "faulted";
    case SensitivityNote::warned: {
        std::string text = "warned:";
        appendWarnings(text, s.warnings);
        return text;
    }
    case SensitivityNote::inputZero: return "input-zero";
    case SensitivityNote::resultZero: return "result-zero";
    case SensitivityNote::noStep: return "no-step";
    }
    return "";
}

// The base is initialised before the members, so it is given `inputs` by name and only inputs_
// moves from it.
SensitivityFormat::SensitivityFormat(Style style, std::vector<Column> inputs, std::vector<Column> results, Units units)
    : RowFormat(RowColumns(inputs), units, {}),
      style_(style),
      inputs_(std::move(inputs)),
      results_(std::move(results)) {}

std::string SensitivityFormat::header() const {
    std::string out;
    switch (style_) {
    case Style::Json: return "[\n";
    case Style::Csv:
        for (const Column c : inputs_) out.append(symbol(c)).append(",");
        for (std::size_t f = 0; f < kFields.size(); ++f) out.append(f > 0 ? "," : "").append(kFields[f]);
        out += "\r\n";
        return out;
    case Style::Table: break;
    }
    std::string unitsLine;
    for (const Column c : inputs_) {
        const int width = std::max(kInputWidth, static_cast<int>(unit(c, units()).size()));
        appendCell(out, symbol(c), width, false, false);
        appendCell(unitsLine, unit(c, units()), width, false, false);
    }
    for (std::size_t f = 0; f < kFields.size(); ++f) {
        appendCell(out, kFields[f], kWidths[f], leftAligned(f), f + 1 == kFields.size());
    }
    // The units of the inputs that name the points, when there are any:
    // the figures' own are in their rows.
    unitsLine.erase(unitsLine.find_last_not_of(' ') + 1);
    out += '\n';
    // For a line of blanks find_last_not_of gives npos, and npos + 1 is 0, so the erase above
    // empties it. No units line is written then, as when no inputs name the points.
    if (!unitsLine.empty()) out.append(unitsLine).append("\n");
    return out;
}

// Starts with a newline because a JSON row ends without one.
std::string SensitivityFormat::footer() const { return style_ == Style::Json ? "\n]\n" : ""; }

void SensitivityFormat::format(std::string& out, const Row& row, std::uint64_t number) const {
    // Only a row with a point is accepted: std::get throws for a group without a best one.
    const PointOutcome& point = std::get<PointRow>(row).point;
    appendRows(out, point, sensitivitiesOf(point, results_), number);
}

void SensitivityFormat::appendRows(std::string& out, const PointOutcome& point, std::span<const Sensitivity> answers,
                                   std::uint64_t number) const {
    // Only the first answer of row 0 goes without a leading comma in JSON. That follows from the
    // number alone, so rows can be formatted apart and joined in order, provided numbering starts
    // at 0.
    for (std::size_t k = 0; k < answers.size(); ++k) appendRow(out, point, answers[k], number == 0 && k == 0);
}

void SensitivityFormat::appendRow(std::string& out, const PointOutcome& point, const Sensitivity& s, bool first) const {
    const std::array<std::string, 6> texts = {
        std::string(symbol(s.input)),
        std::string(symbol(s.result)),
        s.elasticity ? sensitivityText(*s.elasticity) : "",
        s.derivative ? sensitivityText(derivativeIn(s, units())) : "",
        derivativeUnit(s.result, s.input, units()),
        noteText(s),
    };
    // Default facts are enough here: the base was given no limits, and the columns written with
    // them are those naming the point.
    const RowFacts facts;
    const PointRow row{point, {}};
    std::string value;
    switch (style_) {
    case Style::Csv:
        for (const Column c : inputs_) {
            appendFixedValue(out, c, row, facts);
            out += ',';
        }
        for (std::size_t f = 0; f < texts.size(); ++f) out.append(f > 0 ? "," : "").append(texts[f]);
        out += "\r\n";
        return;
    case Style::Json:
        if (!first) out += ",\n";
        out += '{';
        for (const Column c : inputs_) {
            out.append(jsonText(symbol(c))).append(":");
            appendFixedValue(out, c, row, facts);
            out += ',';
        }
        for (std::size_t f = 0; f < texts.size(); ++f) {
            out.append(f > 0 ? "," : "").append(jsonText(kFields[f])).append(":");
            if (leftAligned(f)) out += jsonText(texts[f]);
            else out += texts[f].empty() ? "null" : texts[f];
        }
        out += '}';
        return;
    case Style::Table: break;
    }
    for (const Column c : inputs_) {
        value.clear();
        appendFixedValue(value, c, row, facts);
        appendCell(out, value, std::max(kInputWidth, static_cast<int>(unit(c, units()).size())), false, false);
    }
    for (std::size_t f = 0; f < texts.size(); ++f) {
        // A missing figure shows as a dash, while an empty note stays empty.
        const bool empty = texts[f].empty() && !leftAligned(f);
        appendCell(out, empty ? "-" : texts[f], kWidths[f], leftAligned(f), f + 1 == texts.size());
    }
    // An empty note leaves blanks at the end of the line. `out` may hold earlier rows too, but the
    // search stops at this row's own text.
    out.erase(out.find_last_not_of(' ') + 1);
    out += '\n';
}

}  // namespace drill::study
