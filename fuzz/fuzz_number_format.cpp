// Every Real bit pattern under every number template: each 5 bytes of the
// input are a bit pattern (4 bytes) and a template (1 byte).
//
// Checked on every value: the standard number text has its sign character
// and trailing blank; the field is either exactly the template's width,
// laid out as blanks, a sign, at least one integer digit, a point and the
// template's number of decimals, or the overflow form "%" followed by the
// standard number text without its leading blank (a "-" stays).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "drillcalc/arithmetic.h"
#include "fuzz_check.h"
#include "number_format.h"
#include "support/real_values.h"
#include "support/templates.h"

namespace {

using namespace drill;
using fuzzing::require;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

void checkField(const NumberTemplate& tmpl, Real value) {
    const std::string text = standardNumberText(value);
    require(text.size() >= 3);
    require(text.front() == ' ' || text.front() == '-');
    require(text.back() == ' ');

    const std::string field = formatNumber(tmpl, value);
    if (!field.empty() && field.front() == '%') {
        // A negative value's "-" stays: only a leading blank is dropped.
        require(field == "%" + (text.front() == ' ' ? text.substr(1) : text));
        return;
    }
    require(static_cast<int>(field.size()) == tmpl.width());
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    require(i < field.size() && (field[i] == '+' || field[i] == '-'));
    ++i;
    const std::size_t integerStart = i;
    while (i < field.size() && isDigit(field[i])) ++i;
    require(i > integerStart);
    require(i < field.size() && field[i] == '.');
    ++i;
    require(field.size() - i == static_cast<std::size_t>(tmpl.decimals));
    for (; i < field.size(); ++i) require(isDigit(field[i]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (std::size_t pos = 0; pos + 5 <= size; pos += 5) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, data + pos, sizeof bits);
        const NumberTemplate& tmpl = testing::kAllTemplates[data[pos + 4] % std::size(testing::kAllTemplates)];
        checkField(tmpl, testing::fromBits(bits));
    }
    return 0;
}
