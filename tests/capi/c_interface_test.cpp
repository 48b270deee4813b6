// The C interface as a program written elsewhere calls it, through the
// shared library: the worked example's figures with their warnings and
// shop-floor quantities, a fault with its location, the run's loss
// coefficient, the sizes of the structures, and values between the units.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "drillcalc/calculation.h"
#include "drillcalc/drillcalc.h"

namespace {

drillcalc_inputs workedExample() {
    drillcalc_inputs in{};
    in.size = sizeof in;
    in.Np = 1000;
    in.Dc = 20;
    in.phiOuter = 30;
    in.phiInner = 20;
    in.m = 5;
    in.Gam = 0;
    in.p = 50;
    in.S = 0.01f;
    in.Tstr = 100;
    return in;
}

drillcalc_results emptyResults() {
    drillcalc_results r{};
    r.size = sizeof r;
    return r;
}

// The figures the study command writes for the same points (its rows).
TEST(CInterface, WorkedExampleAsTheRowsHaveIt) {
    const drillcalc_inputs in = workedExample();
    drillcalc_results r = emptyResults();
    ASSERT_EQ(drillcalc_calculate(&in, &r), 0);
    EXPECT_EQ(r.size, sizeof r);
    EXPECT_EQ(r.M, 289.91263f);
    EXPECT_EQ(r.Temp, 920.8516f);
    EXPECT_EQ(r.Qsoz, 602.3774f);
    EXPECT_EQ(r.lossCoef, 0.15471968f);
    EXPECT_EQ(r.passes, 3);
    EXPECT_EQ(r.vc, 62.831852f);
    EXPECT_EQ(r.vf, 100.0f);
    EXPECT_EQ(r.Pc, 2.9772577f);
    EXPECT_EQ(r.MRR, 31.415926f);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.location, 0);
    EXPECT_EQ(r.warnings, 0U);
    EXPECT_STREQ(r.warningNames, "");
}

TEST(CInterface, WarningsAsNamesAndFlags) {
    drillcalc_inputs in = workedExample();
    in.Np = 0;
    drillcalc_results r = emptyResults();
    ASSERT_EQ(drillcalc_calculate(&in, &r), 0);
    EXPECT_EQ(r.warnings, unsigned{DRILLCALC_WARNING_HEAT_CLAMPED | DRILLCALC_WARNING_SPEED_NOT_POSITIVE});
    EXPECT_STREQ(r.warningNames, "heat-clamped;speed-not-positive");
}

// A fault: its number returned, its location in the results, no figures,
// and the warnings of the inputs alone.
TEST(CInterface, FaultWithItsLocation) {
    drillcalc_inputs in = workedExample();
    in.Dc = 0;
    drillcalc_results r = emptyResults();
    EXPECT_EQ(drillcalc_calculate(&in, &r), 11);
    EXPECT_EQ(r.error, 11);
    EXPECT_EQ(r.location, 510);
    EXPECT_TRUE(std::isnan(r.M));
    EXPECT_TRUE(std::isnan(r.vc));
    EXPECT_EQ(r.passes, 0);
    EXPECT_EQ(r.warnings, unsigned{DRILLCALC_WARNING_DIAMETER_NOT_POSITIVE | DRILLCALC_WARNING_POINT_OUTSIDE_DRILL});
    EXPECT_STREQ(r.warningNames, "diameter-not-positive;point-outside-drill");
    EXPECT_STREQ(drillcalc_fault_meaning(11), "division by zero");
    EXPECT_STREQ(drillcalc_fault_meaning(6), "overflow");
    EXPECT_STREQ(drillcalc_fault_meaning(5), "invalid operation");
    EXPECT_EQ(drillcalc_fault_meaning(7), nullptr);
}

// A run carries the loss coefficient from one calculation to the next, as
// --carry-loss does; a fault starts the run again from 0.
TEST(CInterface, RunCarriesTheLossCoefficient) {
    drillcalc_run* run = drillcalc_run_new();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(drillcalc_run_loss_coefficient(run), 0.0f);
    drillcalc_inputs in = workedExample();
    drillcalc_results r = emptyResults();
    ASSERT_EQ(drillcalc_run_calculate(run, &in, &r), 0);
    EXPECT_EQ(drillcalc_run_loss_coefficient(run), 0.15471968f);
    in.Np = 2000;
    ASSERT_EQ(drillcalc_run_calculate(run, &in, &r), 0);
    EXPECT_EQ(r.M, 130.55727f);  // the first of a run at 2000 rev/min gives 133.49199
    in.Dc = 0;
    EXPECT_EQ(drillcalc_run_calculate(run, &in, &r), 11);
    EXPECT_EQ(drillcalc_run_loss_coefficient(run), 0.0f);
    in.Dc = 20;
    ASSERT_EQ(drillcalc_run_calculate(run, &in, &r), 0);
    EXPECT_EQ(r.M, 133.49199f);
    drillcalc_run_free(run);
}

// A structure shorter than the first layout is refused, as are null
// pointers; a longer one (of a later header) keeps what lies beyond.
TEST(CInterface, StructureSizes) {
    EXPECT_EQ(drillcalc_abi_version(), DRILLCALC_ABI_VERSION);
    drillcalc_inputs in = workedExample();
    drillcalc_results r = emptyResults();
    in.size = sizeof in - 1;
    EXPECT_EQ(drillcalc_calculate(&in, &r), DRILLCALC_BAD_ARGUMENT);
    in.size = sizeof in;
    r.size = sizeof r - 1;
    EXPECT_EQ(drillcalc_calculate(&in, &r), DRILLCALC_BAD_ARGUMENT);
    EXPECT_EQ(drillcalc_calculate(nullptr, &r), DRILLCALC_BAD_ARGUMENT);
    EXPECT_EQ(drillcalc_calculate(&in, nullptr), DRILLCALC_BAD_ARGUMENT);
    EXPECT_EQ(drillcalc_run_calculate(nullptr, &in, &r), DRILLCALC_BAD_ARGUMENT);

    struct Later {
        drillcalc_results results;
        std::uint32_t added;
    } later{};
    later.results.size = sizeof later;
    later.added = 0xCAFEF00D;
    ASSERT_EQ(drillcalc_calculate(&in, &later.results), 0);
    EXPECT_EQ(later.results.size, sizeof later);
    EXPECT_EQ(later.results.M, 289.91263f);
    EXPECT_EQ(later.added, 0xCAFEF00D);
}

TEST(CInterface, WarningNamesAndMeanings) {
    const int count = drillcalc_warning_count();
    std::size_t allNames = 0;
    for (int k = 0; k < count; ++k) {
        ASSERT_NE(drillcalc_warning_name(k), nullptr);
        ASSERT_NE(drillcalc_warning_meaning(k), nullptr);
        EXPECT_GT(std::strlen(drillcalc_warning_meaning(k)), 10U);
        allNames += std::strlen(drillcalc_warning_name(k)) + 1;
    }
    // Every name at once, with its separators and the 0, fits the field.
    EXPECT_LE(allNames, std::size_t{DRILLCALC_WARNING_NAMES_SIZE});
    EXPECT_LE(count, 32);  // one bit each in the flags
    EXPECT_STREQ(drillcalc_warning_name(0), "heat-clamped");
    EXPECT_STREQ(drillcalc_warning_name(17), "stem-larger-than-drill");
    EXPECT_EQ(unsigned{DRILLCALC_WARNING_STEM_LARGER_THAN_DRILL}, 1U << 17);
    EXPECT_EQ(drillcalc_warning_name(count), nullptr);
    EXPECT_EQ(drillcalc_warning_meaning(-1), nullptr);
}

// The catalog's warnings and faults are the C interface's: the same names
// at the same bits, the same meanings.
TEST(CInterface, CatalogAgreesWithTheCalls) {
    const char* text = drillcalc_catalog_json();
    ASSERT_NE(text, nullptr);
    const nlohmann::json catalog = nlohmann::json::parse(text);
    ASSERT_EQ(catalog.at("warnings").size(), std::size_t(drillcalc_warning_count()));
    for (const nlohmann::json& warning : catalog.at("warnings")) {
        const int bit = warning.at("bit").get<int>();
        EXPECT_EQ(warning.at("name").get<std::string>(), drillcalc_warning_name(bit));
        EXPECT_EQ(warning.at("meaning").get<std::string>(), drillcalc_warning_meaning(bit));
    }
    for (const nlohmann::json& fault : catalog.at("faults"))
        EXPECT_EQ(fault.at("meaning").get<std::string>(), drillcalc_fault_meaning(fault.at("error").get<int>()));
    EXPECT_EQ(text, drillcalc_catalog_json());  // one text for the life of the process
}

std::string converted(const char* symbol, const std::string& text, int from, int to) {
    char out[32];
    const int status = drillcalc_convert_value_text(symbol, text.c_str(), from, to, out, sizeof out);
    return status == 0 ? std::string(out) : "refused";
}

TEST(CInterface, ValueTextBetweenUnits) {
    // 80.765 bar stores 82.3573837… kG/cm², whose shortest text is 82.35738;
    // written back in SI it is 80.765 again.
    const std::string own = converted("p", "80.765", DRILLCALC_UNITS_SI, DRILLCALC_UNITS_OWN);
    EXPECT_EQ(own, "82.35738");
    EXPECT_EQ(converted("p", own, DRILLCALC_UNITS_OWN, DRILLCALC_UNITS_SI), "80.765");
    EXPECT_EQ(converted("p", "50", DRILLCALC_UNITS_OWN, DRILLCALC_UNITS_SI), "49.03325");
    EXPECT_EQ(converted("Np", "1000", DRILLCALC_UNITS_OWN, DRILLCALC_UNITS_SI), "1000");
    EXPECT_EQ(converted("Temp", " 920.8516 ", DRILLCALC_UNITS_OWN, DRILLCALC_UNITS_OWN), "920.8516");
    for (const char* refusedSymbol : {"vc", "warnings", "nothing"})
        EXPECT_EQ(converted(refusedSymbol, "1", DRILLCALC_UNITS_OWN, DRILLCALC_UNITS_SI), "refused") << refusedSymbol;
    for (const char* refusedText : {"", "abc", "1e999", "1,5"})
        EXPECT_EQ(converted("p", refusedText, DRILLCALC_UNITS_OWN, DRILLCALC_UNITS_SI), "refused") << refusedText;
    EXPECT_EQ(converted("p", "1", 2, DRILLCALC_UNITS_SI), "refused");
    char small[3];
    EXPECT_EQ(drillcalc_convert_value_text("p", "80.765", DRILLCALC_UNITS_SI, DRILLCALC_UNITS_OWN, small, sizeof small),
              DRILLCALC_BAD_ARGUMENT);
}

// Own → SI → own gives back every stored value of every input: values of
// every size as a form holds them (three decimals) and any finite float.
TEST(CInterface, ValueTextRoundTripKeepsEveryStoredValue) {
    std::mt19937_64 random(20261226);
    std::uniform_real_distribution<double> typed(-2000, 2000);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (const char* symbol : {"Np", "Dc", "phiOuter", "phiInner", "m", "Gam", "p", "S", "Tstr"}) {
        int checked = 0;
        for (int k = 0; k < 20000; ++k) {
            float stored = 0;
            if (k % 2 == 0) {
                stored = static_cast<float>(std::round(typed(random) * 1000) / 1000);
            } else {
                stored = std::bit_cast<float>(bits(random));
                if (!std::isfinite(stored)) continue;
            }
            char text[32];
            const auto end = std::to_chars(text, text + sizeof text, stored).ptr;
            const std::string own(text, end);
            const std::string si = converted(symbol, own, DRILLCALC_UNITS_OWN, DRILLCALC_UNITS_SI);
            ASSERT_NE(si, "refused") << symbol << " " << own;
            ASSERT_EQ(converted(symbol, si, DRILLCALC_UNITS_SI, DRILLCALC_UNITS_OWN), own) << symbol << " via " << si;
            ++checked;
        }
        EXPECT_GT(checked, 10000) << symbol;
    }
}

// The C++ interface over the C one: the same figures, a fault thrown.
TEST(CppInterface, RunsAndThrows) {
    drillcalc::Calculation calc;
    drillcalc::Inputs in;
    static_cast<drillcalc_inputs&>(in) = workedExample();
    EXPECT_EQ(calc.run(in).M, 289.91263f);
    EXPECT_EQ(calc.lossCoefficient(), 0.15471968f);
    in.Dc = 0;
    try {
        calc.run(in);
        FAIL() << "no fault";
    } catch (const drillcalc::Fault& fault) {
        EXPECT_EQ(fault.error(), 11);
        EXPECT_EQ(fault.location(), 510);
        EXPECT_STREQ(fault.what(), "error 11 (division by zero) at location 510");
    }
    EXPECT_EQ(calc.results().passes, 0);
}

}  // namespace
