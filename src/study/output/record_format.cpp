#include "record_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

namespace drill::study {

namespace {

FieldKind kindOf(const RowColumns& columns, std::size_t k) {
    if (const std::optional<Column> c = columns.fixedAt(k)) {
        const ColumnKind kind = drill::study::kindOf(*c);
        if (kind == ColumnKind::Passes || kind == ColumnKind::Fault) return FieldKind::Integer;
    }
    return columns.textAt(k) == ColumnText::Number ? FieldKind::Number : FieldKind::Text;
}

template <typename Value>
void appendBytes(std::string& out, Value value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.append(bytes, sizeof value);
}

// A number's text read as a reader of the CSV reads it: to the nearest
// double, stored as a float.  The text is the CSV's own, so in SI units
// the float is that of the SI text, not the stored value in other units.
double readNumber(std::string_view text) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    // A text too large for a double (none the rows write) reads as infinite.
    if (error == std::errc::result_out_of_range) return text.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    return value;
#else
    // Without a locale-free reader (WebAssembly's C++ library): the C
    // locale's, which the program runs in.
    const std::string copy(text);
    return std::strtod(copy.c_str(), nullptr);
#endif
}

}  // namespace

RecordFormat::RecordFormat(RowColumns columns, Units units, std::vector<Limit> limits)
    : RowFormat(std::move(columns), units, std::move(limits)) {
    kinds_.reserve(this->columns().size());
    for (std::size_t k = 0; k < this->columns().size(); ++k) kinds_.push_back(kindOf(this->columns(), k));
}

std::vector<RecordField> RecordFormat::fields() const {
    std::vector<RecordField> fields;
    fields.reserve(columns().size());
    for (std::size_t k = 0; k < columns().size(); ++k)
        fields.push_back(RecordField{std::string(columns().symbolAt(k)), kinds_[k]});
    return fields;
}

void RecordFormat::format(std::string& out, const Row& row, std::uint64_t number) const {
    (void)number;
    const RowFacts facts = factsOf(row);
    std::string text;
    for (std::size_t k = 0; k < columns().size(); ++k) {
        text.clear();
        appendValue(text, k, row, facts);
        switch (kinds_[k]) {
        case FieldKind::Number:
            appendBytes(out,
                        text.empty() ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(readNumber(text)));
            break;
        case FieldKind::Integer:
            // Counts and codes: whole numbers the CSV writes in digits.
            appendBytes(out, text.empty() ? kMissingInteger : std::strtoll(text.c_str(), nullptr, 10));
            break;
        case FieldKind::Text:
            appendBytes(out, static_cast<std::uint32_t>(text.size()));
            out += text;
            break;
        }
    }
}

}  // namespace drill::study
