/*
 * Builds a row's object by walking the columns in order, pairing keys escaped once at construction
 * with the text appendValue gives. Quoted values are formed apart so they can be escaped; the
 * others go straight to the output. With tracing, appendTrace closes the object with the passes.
 * Rows must be numbered from 0, as only row 0 omits the separator before it.
 */
#include "json_format.h"

#include <nlohmann/json.hpp>

#include "pass_fields.h"
#include "shortest_number.h"

namespace drill::study {

namespace {

// A JSON string, escaped by the JSON library.
std::string jsonString(std::string_view text) { return nlohmann::json(std::string(text)).dump(); }

}  // namespace

JsonFormat::JsonFormat(RowColumns columns, Units units, std::vector<Limit> limits, bool trace)
    : RowFormat(std::move(columns), units, std::move(limits)), trace_(trace) {
    // The parameter has been moved from and hides the accessor, so this-> is needed to reach the
    // base's columns.
    for (std::size_t k = 0; k < this->columns().size(); ++k) keys_.push_back(jsonString(this->columns().symbolAt(k)));
}

void JsonFormat::format(std::string& out, const Row& row, std::uint64_t number) const {
    if (number > 0) out += ",\n";
    out += '{';
    bool first = true;
    auto key = [&](std::string_view quotedName) {
        if (!first) out += ',';
        first = false;
        out += quotedName;
        out += ':';
    };
    const RowFacts facts = factsOf(row);
    const auto* point = std::get_if<PointRow>(&row);
    std::string text;
    for (std::size_t k = 0; k < columns().size(); ++k) {
        // fixedAt is empty for an added column, which thus never equals Column::passes and is
        // kept.
        if (trace_ && columns().fixedAt(k) == Column::passes) continue;  // the passes themselves follow
        key(keys_[k]);
        const ColumnText kind = columns().textAt(k);
        const bool list = kind == ColumnText::List;
        // An added text of a group without a point is null, as its
        // values are.
        const bool words = kind == ColumnText::Words && (columns().fixedAt(k) || point != nullptr);
        if (words || (list && point != nullptr)) {
            // Texts, quoted: a list may be empty (a group without a point
            // has none: null).
            text.clear();
            appendValue(text, k, row, facts);
            out += jsonString(text);
            continue;
        }
        const std::size_t before = out.size();
        appendValue(out, k, row, facts);
        // The key and colon are already written, so a value that added nothing must become null to
        // keep the JSON valid.
        if (out.size() == before) out += "null";
    }
    if (trace_) {
        key("\"passes\"");
        if (point != nullptr) appendTrace(out, point->point);
        else out += "[]";
    }
    out += '}';
}

void JsonFormat::appendTrace(std::string& out, const PointOutcome& point) const {
    out += '[';
    int pass = 0;
    // A faulted point gets an empty array, like a row without a point.
    if (!point.faulted) {
        for (const PassRecord& record : point.results.passRecords()) {
            // Here pass counts the records already written: the first gets no comma and is then
            // numbered 1.
            if (pass > 0) out += ',';
            out += "{\"pass\":";
            appendShortest(out, ++pass);
            for (const PassField& f : kPassFields) {
                out += ",\"";
                out += f.key;  // a plain identifier
                out += "\":";
                appendValueText(out, record.*(f.value), f.column, units());
            }
            out += ",\"innerSubintervals\":";
            appendShortest(out, record.innerSubintervals);
            out += ",\"outerSubintervals\":";
            appendShortest(out, record.outerSubintervals);
            out += '}';
        }
    }
    out += ']';
}

}  // namespace drill::study
