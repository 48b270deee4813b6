// The study command in the language of the locale it is started in:
// Russian for ru_RU.UTF-8 (and, converted, in the 8-bit Cyrillic character
// sets), English for C, C.UTF-8 and any other; the names scripts read, the
// exit statuses and the bytes of CSV and JSON the same in every language.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/file_contents.h"
#include "support/scratch_folder.h"
#include "support/study_options.h"
#include "support/subprocess.h"

namespace drill {
namespace {

using testing::ProcessResult;
using testing::ProcessSetup;

// The program run with `calc` and `args` in an environment whose locale
// variables are only those given ("LC_ALL=ru_RU.UTF-8", ...).
ProcessResult calcIn(const std::vector<std::string>& locale, const std::vector<std::string>& args) {
    ProcessSetup setup;
    setup.args = {"-u", "LC_ALL", "-u", "LC_MESSAGES", "-u", "LC_CTYPE", "-u", "LANG", "-u", "LANGUAGE"};
    setup.args.insert(setup.args.end(), locale.begin(), locale.end());
    setup.args.emplace_back(testing::programUnderTest());
    setup.args.emplace_back("calc");
    setup.args.insert(setup.args.end(), args.begin(), args.end());
    return testing::runProcess("/usr/bin/env", setup);
}

// The worked example with `more` (a feed among them in place of its own).
std::vector<std::string> worked(std::vector<std::string> more) {
    std::vector<std::string> args = testing::workedExampleOptions();
    if (std::find(more.begin(), more.end(), "--feed") != more.end()) args = testing::without(args, "--feed");
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

bool hasCyrillic(const std::string& text) {
    // Every Cyrillic letter's UTF-8 starts with 0xD0 or 0xD1.
    return text.find('\xD0') != std::string::npos || text.find('\xD1') != std::string::npos;
}

const std::vector<std::string> kRussian{"LC_ALL=ru_RU.UTF-8"};

struct LanguageCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    bool onStandardOutput;
    std::string russian;  // in the Russian text
    std::string english;  // in the English one
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

class StudyLanguages : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(StudyLanguages, RussianForRuEnglishForCAndCUtf8) {
    const LanguageCase& c = GetParam();
    const ProcessResult russian = calcIn(kRussian, c.args);
    EXPECT_EQ(russian.exitStatus, c.status);
    const std::string& ru = c.onStandardOutput ? russian.output : russian.errors;
    EXPECT_NE(ru.find(c.russian), std::string::npos) << ru;
    for (const char* locale : {"LC_ALL=C", "LC_ALL=C.UTF-8", "LANG=en_GB.UTF-8"}) {
        const ProcessResult english = calcIn({locale}, c.args);
        EXPECT_EQ(english.exitStatus, c.status) << locale;
        const std::string& en = c.onStandardOutput ? english.output : english.errors;
        EXPECT_NE(en.find(c.english), std::string::npos) << locale << '\n' << en;
        EXPECT_FALSE(hasCyrillic(en)) << locale << '\n' << en;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StudyLanguages,
    ::testing::Values(
        LanguageCase{"help", {"--help"}, 0, true, "подача S, см/об", "feed S, cm/rev"},
        LanguageCase{"helpGroupsAndStatuses", {"--help"}, 0, true, "Ограничения:", "Exit status: 0 every point"},
        LanguageCase{"usageError",
                     {"--units", "metric"},
                     2,
                     false,
                     "--units: 'metric' — не own и не si\nПодробнее: 'drillcalc calc --help'.",
                     "--units: 'metric' is not own or si\nTry 'drillcalc calc --help' for more information."},
        LanguageCase{"missingInput", {"--speed", "1000"}, 2, false, "не заданы исходные величины:", "missing inputs:"},
        LanguageCase{"noBestPoint",
                     worked({"--feed", "0.01:0.03:0.01", "--limit", "Temp<=10", "--best", "max:S"}),
                     3,
                     false,
                     "ни одна точка не соблюдает всех ограничений",
                     "no point keeps every limit"},
        LanguageCase{"unitLine",
                     worked({"--columns", "p,YT,M"}),
                     0,
                     true,
                     "кГ/см²         кГ      кГ*см",
                     "kG/cm2         kG      kG*cm"},
        LanguageCase{"siUnitLine",
                     worked({"--columns", "p,YT,M", "--units", "si"}),
                     0,
                     true,
                     "бар          Н        Н*м",
                     "bar          N        N*m"},
        LanguageCase{"textChart", worked({"--feed", "0.005:0.02:0.005", "--plot", "-"}), 0, true, "°C", "S, cm/rev"}),
    [](const ::testing::TestParamInfo<LanguageCase>& param) { return std::string(param.param.name); });

TEST(StudyLanguagesSymbols, TheTableHeaderKeepsItsSymbols) {
    const ProcessResult russian = calcIn(kRussian, worked({"--columns", "p,YT,M"}));
    const ProcessResult english = calcIn({"LC_ALL=C"}, worked({"--columns", "p,YT,M"}));
    const auto firstLine = [](const std::string& s) { return s.substr(0, s.find('\n')); };
    EXPECT_EQ(firstLine(russian.output), firstLine(english.output));
    // The rows too: only the unit line is the reader's.
    EXPECT_EQ(russian.output.substr(russian.output.rfind('\n', russian.output.size() - 2)),
              english.output.substr(english.output.rfind('\n', english.output.size() - 2)));
}

TEST(StudyLanguagesData, CsvAndJsonBytesAreTheSameInEveryLanguage) {
    for (const char* format : {"csv", "json"}) {
        const std::vector<std::string> args =
            worked({"--feed", "0.01,0.02", "--limit", "Temp<=1200", "--format", format});
        const ProcessResult english = calcIn({"LC_ALL=C"}, args);
        for (const std::vector<std::string>& locale :
             std::vector<std::vector<std::string>>{kRussian, {"LC_ALL=ru_RU.KOI8-R"}, {"LANG=ru_RU.UTF-8"}}) {
            const ProcessResult other = calcIn(locale, args);
            EXPECT_EQ(other.output, english.output) << format << ' ' << locale.front();
            EXPECT_EQ(other.exitStatus, english.exitStatus);
        }
    }
}

TEST(StudyLanguagesChart, TheSvgChartInRussian) {
    testing::ScratchFolder folder("languages");
    const std::string chart = folder.file("feed.svg");
    const ProcessResult russian = calcIn(kRussian, worked({"--feed", "0.005:0.02:0.005", "--plot", chart}));
    ASSERT_EQ(russian.exitStatus, 0) << russian.errors;
    const std::string svg = testing::fileContents(chart);
    EXPECT_NE(svg.find("Temp в зависимости от S"), std::string::npos);
    EXPECT_NE(svg.find("см/об"), std::string::npos);
    EXPECT_NE(svg.find("°C"), std::string::npos);
    // The SVG is UTF-8 in any locale: no 8-bit character set in a file.
    const ProcessResult koi8 = calcIn({"LC_ALL=ru_RU.KOI8-R"}, worked({"--feed", "0.005:0.02:0.005", "--plot", chart}));
    ASSERT_EQ(koi8.exitStatus, 0) << koi8.errors;
    EXPECT_EQ(testing::fileContents(chart), svg);
}

TEST(StudyLanguagesLocale, TheVariablesAreReadInGettextsOrder) {
    const struct {
        std::vector<std::string> locale;
        bool russian;
    } cases[] = {
        {{"LANG=ru_RU.UTF-8"}, true},
        {{"LC_MESSAGES=ru_RU.UTF-8", "LC_CTYPE=C.UTF-8"}, true},
        {{"LANG=ru_RU.UTF-8", "LC_MESSAGES=C"}, false},
        {{"LANG=ru_RU.UTF-8", "LC_ALL=C"}, false},
        {{"LC_ALL=ru_RU.UTF-8", "LANG=C"}, true},
        // A character set without Cyrillic letters: English, not question marks.
        {{"LC_ALL=ru_RU.ISO-8859-1"}, false},
        {{"LC_ALL=de_DE.UTF-8"}, false},
    };
    for (const auto& c : cases) {
        const ProcessResult result = calcIn(c.locale, {"--units", "x"});
        EXPECT_EQ(hasCyrillic(result.errors), c.russian) << c.locale.front() << '\n' << result.errors;
        EXPECT_EQ(result.exitStatus, 2);
    }
}

TEST(StudyLanguagesCharsets, EightBitTerminalsGetTheirOwnBytes) {
    // "— не" in each character set: the dash where it has one, a hyphen
    // where not.
    const struct {
        const char* locale;
        std::string dashNe;
    } cases[] = {
        {"LC_ALL=ru_RU.KOI8-R", "- \xCE\xC5"},
        {"LC_ALL=ru_RU.CP1251", "\x97 \xED\xE5"},
        {"LC_ALL=ru_RU.CP866", "- \xAD\xA5"},
    };
    for (const auto& c : cases) {
        const ProcessResult result = calcIn({c.locale}, {"--units", "metric"});
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_NE(result.errors.find("'metric' " + c.dashNe + " own"), std::string::npos) << c.locale;
        EXPECT_FALSE(hasCyrillic(result.errors) && result.errors.find("\xD0\xBD") != std::string::npos) << c.locale;
    }
}

}  // namespace
}  // namespace drill
