// The values an option of the study command gives an input: numbers read
// exactly as the dialogue reads them, lists, and ranges stepped exactly in
// decimal; and what is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "number_grammar.h"
#include "support/real_values.h"
#include "usage_error.h"
#include "value_list.h"

namespace drill {
namespace {

using study::bareUnit;
using study::Column;
using study::Units;
using study::UsageError;
using study::ValueList;
using testing::bits;

// What the dialogue stores for a typed number.
Real typedIntoTheDialogue(const std::string& text) {
    LineValues line{text};
    return nextInputValue(line);
}

// The values of `text` for input `c`, bare numbers in its own units.
ValueList parsed(const char* option, const std::string& text, Column c, Units units = Units::Own) {
    return ValueList::parse(option, text, c, bareUnit(c, units));
}

std::vector<std::uint32_t> bitsOf(const ValueList& list) {
    std::vector<std::uint32_t> out;
    out.reserve(list.count());
    for (std::uint64_t i = 0; i < list.count(); ++i) out.push_back(bits(list.at(i).stored));
    return out;
}

std::vector<std::uint32_t> bitsTyped(const std::vector<std::string>& texts) {
    std::vector<std::uint32_t> out;
    out.reserve(texts.size());
    for (const auto& t : texts) out.push_back(bits(typedIntoTheDialogue(t)));
    return out;
}

struct ListCase {
    const char* text;
    std::vector<std::string> typed;  // what typing each value into the dialogue would give
};

TEST(ValueList, EveryValueIsStoredAsTheDialogueStoresItsTypedText) {
    const std::vector<ListCase> cases = {
        {"0.01", {"0.01"}},
        {"1500", {"1500"}},
        {"-5", {"-5"}},
        {"1.5e3", {"1500"}},
        {"2D-2", {"0.02"}},
        {"&H10", {"16"}},
        {"800,1000, 1200", {"800", "1000", "1200"}},
        // START + i × STEP exactly in decimal, then read as typed.
        {"0.005:0.03:0.005", {"0.005", "0.01", "0.015", "0.02", "0.025", "0.03"}},
        {"0.1:0.3:0.1", {"0.1", "0.2", "0.3"}},
        {"10:0:-2.5", {"10", "7.5", "5", "2.5", "0"}},
        {"1:2:0.3", {"1", "1.3", "1.6", "1.9"}},  // the stop need not be a point
        {"5:5:1", {"5"}},
        {"1e2:3e2:1e2", {"100", "200", "300"}},
        {"0.5:1:0.25,7", {"0.5", "0.75", "1", "7"}},
        // Any number of digits: those the dialogue's fields take give its
        // values, the leading zeros not counted.
        {"0.000000000000000001", {"1E-18"}},
        {"1000000000000000000000", {"1E21"}},
        {"0.0000000000000000000000000000000000000000000000000000000000000005", {"5E-64"}},
        {"0.005000000000000000000000:0.01:0.005", {"0.005", "0.01"}},
    };
    for (const auto& c : cases) {
        const ValueList list = parsed("--feed", c.text, Column::S);
        EXPECT_EQ(bitsOf(list), bitsTyped(c.typed)) << c.text;
    }
}

// In SI units a value is converted once, in extended precision, and then
// stored: bar into kG/cm², mm/rev into cm/rev.
TEST(ValueList, ConvertedOnceThenStored) {
    const ValueList bar = parsed("--pressure", "49.03325", Column::p, Units::SI);
    EXPECT_EQ(bits(bar.at(0).stored), bits(storeAsReal(Ext(49.03325) / Ext(0.980665))));
    const ValueList feed = parsed("--feed", "0.1", Column::S, Units::SI);
    EXPECT_EQ(bits(feed.at(0).stored), bits(storeAsReal(typedIntoTheDialogue("0.1") / Ext(10))));
}

TEST(ValueList, ARangeOfABillionPointsTakesNoRoom) {
    const ValueList list = parsed("--speed", "1:1000000000:1", Column::Np);
    EXPECT_EQ(list.count(), 1'000'000'000u);
    EXPECT_EQ(list.at(999'999'999).stored.value(), 1e9f);
    EXPECT_EQ(list.at(12345).stored.value(), 12346.0f);
}

TEST(ValueList, Refused) {
    struct Case {
        const char* text;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"", "empty value"},
        {"1,,2", "empty value"},
        {"abc", "'abc' is not a number"},
        {"5x", "'5x': 'x' is not a unit of Np; give rev/min, rpm, m/min or ft/min"},
        {"5 rpm x", "'rpm x' is not a unit of Np"},
        {"1E39", "'1E39' is too large"},
        {"1e400", "'1e400' is too large"},  // a number, only far too large
        {"1.5.3", "'1.5.3' is not a number"},
        {"1e99999999999999999999999", "is too large"},
        {"0.1:0.2", "is not a range"},
        {"1:2:3:4", "is not a range"},
        {"1:2:x", "is not a range START:STOP:STEP of decimal numbers"},
        {"&H1:2:1", "of decimal numbers"},
        {"1:2:0", "its step is 0"},
        {"2:1:1", "other side"},
        {"1:1e10:1", "more than 10^9 points"},
        {"0:1:1e-30", "more than 10^9 points"},
        {"1e30:2e30:1e-10", "differ too much"},
        // A range's parts are stepped exactly in 128 bits.
        {"0.1234567890123456789:20:1", "'0.1234567890123456789' has more than 18 significant digits"},
        {"1e38:4e38:1e38", "too large"},
    };
    for (const auto& c : cases) {
        try {
            (void)parsed("--speed", c.text, Column::Np);
            ADD_FAILURE() << c.text << " was taken";
        } catch (const UsageError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind("--speed: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << c.text << ": " << message;
        }
    }
}

}  // namespace
}  // namespace drill
