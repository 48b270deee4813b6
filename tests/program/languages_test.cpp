// The study command in the language of the locale it is started in:
// Russian for ru_RU.UTF-8 (and, converted, in the 8-bit Cyrillic character
// sets), English for C, C.UTF-8 and any other; the names scripts read, the
// exit statuses and the bytes of CSV and JSON the same in every language.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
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
    // env applies its -u options first, so locale variables inherited from the developer's shell
    // or the build machine cannot change the language. LANGUAGE is among them because gettext puts
    // it before LC_ALL when it picks a translation.
    setup.args = {"-u", "LC_ALL", "-u", "LC_MESSAGES", "-u", "LC_CTYPE", "-u", "LANG", "-u", "LANGUAGE"};
    // The order is env's own: options, then NAME=VALUE settings, then the program and its
    // arguments. A setting placed after the program's name would reach the program as an argument
    // instead.
    setup.args.insert(setup.args.end(), locale.begin(), locale.end());
    setup.args.emplace_back(testing::programUnderTest());
    setup.args.emplace_back("calc");
    setup.args.insert(setup.args.end(), args.begin(), args.end());
    // env replaces itself with the program, so the exit status and both streams in the result are
    // the program's own.
    return testing::runProcess("/usr/bin/env", setup);
}

// The worked example with `more` (a feed among them in place of its own).
std::vector<std::string> worked(std::vector<std::string> more) {
    std::vector<std::string> args = testing::workedExampleOptions();
    // Only a feed is exchanged, and only when "--feed" stands as an element of its own. Other
    // options in `more` are added behind the example's, without a check for one that is already
    // there.
    if (std::find(more.begin(), more.end(), "--feed") != more.end()) args = testing::without(args, "--feed");
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Looks at bytes and decodes nothing, so the answer has meaning for UTF-8 text only. Signs such as
// "°" (0xC2 0xB0) and "—" (0xE2 0x80 0x94) hold neither byte and do not count as Cyrillic.
bool hasCyrillic(const std::string& text) {
    // Every Cyrillic letter's UTF-8 starts with 0xD0 or 0xD1.
    return text.find('\xD0') != std::string::npos || text.find('\xD1') != std::string::npos;
}

// LC_ALL outranks the other LC_ variables and LANG, so this one setting fixes both the language
// and the character set.
const std::vector<std::string> kRussian{"LC_ALL=ru_RU.UTF-8"};

// One command line and what it must give. The status is the same in every language, and the two
// texts are looked for as parts of the output, so they need not be whole messages.
struct LanguageCase {
    // Also the suffix of the test's name, so it must be unique in the list and made of letters,
    // digits and underscores.
    const char* name;
    std::vector<std::string> args;
    int status;
    // Picks the stream that is searched: true for help, tables and charts, false for messages on
    // standard error.
    bool onStandardOutput;
    std::string russian;  // in the Russian text
    std::string english;  // in the English one
};

// GoogleTest finds this by the type's namespace and uses it to show the parameter. Without it, a
// failure would show the struct as raw bytes.
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

class StudyLanguages : public ::testing::TestWithParam<LanguageCase> {};

// Each case runs the program four times, once in Russian and three times where English is due.
// en_GB comes through LANG alone, which counts because calcIn has unset everything that outranks
// it.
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
        // Finding the English text does not rule out a Russian piece elsewhere in the same output,
        // so the whole stream is searched for one.
        EXPECT_FALSE(hasCyrillic(en)) << locale << '\n' << en;
    }
}

// The runs of spaces in the unit lines are part of what is checked: widths must be counted in
// characters, not bytes. "кГ/см²" takes 11 bytes and "kG/cm2" 6, yet both are 6 characters wide
// and the same 9 spaces follow. In "noBestPoint" the limit Temp<=10 rules out all the feeds from
// 0.01 to 0.03, hence status 3 rather than the 2 of a usage error.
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

// Whether `text` holds an English word of a sentence outside what the
// message quotes or names (options, symbols, units, value forms): a reason
// left untranslated, or a piece of one glued into a translated sentence.
std::string englishWordIn(const std::string& text) {
    // Compared as whole words in lower case, so NAME or VALUES in a message passes. A word added
    // here must not also be a unit or symbol that Russian messages show unquoted.
    static const std::vector<std::string> kWords{"is",  "not",   "the",    "a",      "an",     "of",       "give",
                                                 "and", "or",    "has",    "than",   "more",   "field",    "fields",
                                                 "its", "unit",  "value",  "values", "number", "required", "missing",
                                                 "be",  "lines", "inputs", "file",   "header", "column"};
    std::string word;
    // True between a pair of single quotes. The user's own text is quoted in messages and may hold
    // any word, as may the path of an input file.
    bool quoted = false;
    // Set by a hyphen and kept while letters or hyphens follow. In "--file: не" the hyphens set
    // it, the letters of "file" keep it and the colon clears it, so "file" is not taken for an
    // English word.
    bool option = false;
    // The added space ends a word that stands at the very end of the text; without it that word
    // would never be looked up.
    for (const char c : text + " ") {
        if (c == '\'') quoted = !quoted;
        // The bytes of a Cyrillic letter in UTF-8 lie outside both ranges, whether char is signed
        // or not, so Russian letters separate words just as spaces do.
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (letter && !quoted && !option) {
            word += c;
            continue;
        }
        // Skipped letters, quoted or in an option, come through here as well. The word is empty by
        // then, and the empty word is not in the list.
        if (std::find(kWords.begin(), kWords.end(), word) != kWords.end()) return word;
        word.clear();
        // An option's name (--tolerance) is the same in every language.
        option = (c == '-' || (option && (letter || c == '-')));
    }
    // Empty means that no word was found. The caller compares with "", so a failure prints the
    // offending word itself.
    return "";
}

// One refused command line and its message in both languages. Whether `file` is empty decides how
// the command line is built: from the worked example's options, or around a file of points.
struct Refusal {
    const char* name;
    std::vector<std::string> args;  // to the worked example, or with FILE for a file of points
    std::string file;               // the points FILE holds, when it is used
    std::string russian;            // in the Russian message
    std::string english;            // in the English one, as it has always been
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class StudyRefusals : public ::testing::TestWithParam<Refusal> {};

// A refusal put together from a reason of the value grammar, the units,
// the input file, the tolerances, the limits or the chart, or one of the
// command-line library's: a whole Russian sentence, and in C and C.UTF-8
// the English it always was.
TEST_P(StudyRefusals, WholeInRussianUnchangedInEnglish) {
    const Refusal& r = GetParam();
    testing::ScratchFolder folder("refusals");
    std::vector<std::string> args;
    if (r.file.empty()) {
        // The case's options in place of the worked example's own.
        args = testing::workedExampleOptions();
        // Walks the options in pairs or singly. In {"--plot", "-", "--map"} the "-" is a value,
        // since it does not begin with two hyphens, and "--map" stands alone. A "--feed" with
        // nothing behind it also goes in bare, which is what "missingValue" needs.
        for (std::size_t i = 0; i < r.args.size(); ++i) {
            const bool takesValue = i + 1 < r.args.size() && r.args[i + 1].rfind("--", 0) != 0;
            args = takesValue ? testing::setting(args, r.args[i], r.args[i + 1]) : testing::with(args, {r.args[i]});
            // Steps over the value just used, which would otherwise be taken for the next option.
            if (takesValue) ++i;
        }
    } else {
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before the program is started to read it.
        std::ofstream(folder.file("points.csv")) << r.file;
        // The file's header names Np and S, the quantities these two options would set, so the
        // example's own values for them are left out.
        args = testing::without(testing::without(testing::workedExampleOptions(), "--speed"), "--feed");
        args.insert(args.end(), {"--input", folder.file("points.csv")});
        // The case's options come last, behind --input: "fileUnits" adds its --units own here, to
        // clash with the units the file records.
        args.insert(args.end(), r.args.begin(), r.args.end());
    }
    const ProcessResult russian = calcIn(kRussian, args);
    EXPECT_EQ(russian.exitStatus, 2);
    // The first line is the refusal itself; a hint about --help may follow it. With no line break
    // at all, find gives npos and the whole text is kept.
    const std::string said = russian.errors.substr(0, russian.errors.find('\n'));
    EXPECT_NE(said.find(r.russian), std::string::npos) << said;
    // A reason passed on untranslated would leave the expected Russian part intact, so the rest of
    // the sentence is searched for English words too.
    EXPECT_EQ(englishWordIn(said), "") << said;
    for (const char* locale : {"LC_ALL=C", "LC_ALL=C.UTF-8"}) {
        const ProcessResult english = calcIn({locale}, args);
        EXPECT_EQ(english.exitStatus, 2) << locale;
        EXPECT_NE(english.errors.find(r.english), std::string::npos) << locale << "\n" << english.errors;
        EXPECT_FALSE(hasCyrillic(english.errors)) << locale;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, StudyRefusals,
    ::testing::Values(
        Refusal{
            "notANumber", {"--feed", "0.01.5"}, "", "--feed: '0.01.5' — не число", "--feed: '0.01.5' is not a number"},
        Refusal{"notAUnit",
                {"--feed", "0.01x"},
                "",
                "'x' — не единица S; задайте cm/rev, mm/rev, in/rev, mm/min или in/min",
                "--feed: '0.01x': 'x' is not a unit of S; give cm/rev, mm/rev, in/rev, mm/min or in/min"},
        Refusal{"rangeBackwards",
                {"--feed", "0.1:0.05:0.01"},
                "",
                "нельзя использовать: шаг ведет от начала не в сторону конца",
                "--feed: '0.1:0.05:0.01' cannot be used: its stop lies on the other side of its start"},
        Refusal{"someValuesWithUnits",
                {"--feed", "0.1,0.2mm/rev"},
                "",
                "у одних значений есть единица, у других нет",
                "--feed: '0.1,0.2mm/rev' gives some values a unit and others none"},
        Refusal{"tooLargeFormed",
                {"--speed", "3e38m/min", "--diameter", "1e-6"},
                "",
                "слишком большую для чисел расчета",
                "Np: a cutting speed on the smallest drill diameter gives a spindle speed too large"},
        Refusal{"toleranceUnit",
                {"--best", "max:S", "--tolerance", "p=+-5kPa"},
                "",
                "'kPa' — не единица допуска p; задайте kG/cm2, kgf/cm2, bar, MPa или psi",
                "--tolerance: 'p=+-5kPa': 'kPa' is not a unit of p's tolerance; give kG/cm2, kgf/cm2, bar, MPa or psi"},
        Refusal{"toleranceForm",
                {"--best", "max:S", "--tolerance", "p=10%"},
                "",
                "--tolerance: 'p=10%' — не NAME=",
                "--tolerance: 'p=10%' is not NAME="},
        Refusal{"limitPureNumber",
                {"--limit", "passes<=3x"},
                "",
                "'x' — не единица passes: это безразмерное число",
                "--limit: 'passes<=3x': 'x' is not a unit of passes, a pure number"},
        Refusal{"limitNotANumber",
                {"--limit", "Temp<=hot"},
                "",
                "'hot' — не число",
                "--limit: 'Temp<=hot': 'hot' is not a number"},
        Refusal{"derivedColumn",
                {"--columns", "Temp.p5"},
                "",
                "'Temp.p5' относится к разбросу по выборкам в поле допуска",
                "--columns: 'Temp.p5' is of the spread over samples of the tolerance box"},
        Refusal{"perNotAnInput",
                {"--best", "max:S", "--per", "Speed"},
                "",
                "--per: 'Speed' — не исходная величина",
                "--per: 'Speed' is not an input"},
        Refusal{"tooManyLines",
                {"--speed", "500:1500:100", "--pressure", "30,50", "--feed", "0.001:0.02:0.001", "--plot", "-"},
                "",
                "больше 10 линий, по одной на каждое сочетание значений Np (значений: 11) и p (значений: 2)",
                "--plot: more than 10 lines, one for each combination of Np (11 values) and p (2 values); give Np at "
                "most 5 "
                "values"},
        Refusal{"mapOfOneInput",
                {"--feed", "0.01:0.02:0.005", "--plot", "-", "--map"},
                "",
                "--map: карта строится для расчета, в котором меняются две исходные величины",
                "--map: a map is drawn of a study that varies two inputs, one of them the --x; the study varies 1 (S)"},
        Refusal{
            "missingValue", {"--feed"}, "", "--feed: не задано значение VALUES", "--feed: 1 required VALUES missing"},
        Refusal{"fileFields",
                {},
                "Np,S\n1000,0.01\n1000\n",
                "points.csv':3:1: полей в строке: 1, а в заголовке названо 2",
                "points.csv':3:1: 1 field where the header names 2"},
        Refusal{"fileQuote",
                {},
                "Np,S\n1000,0\"1\n",
                ":2:7: кавычка внутри поля без кавычек",
                ":2:7: a quote inside an unquoted field"},
        Refusal{"fileSymbolCase",
                {},
                "Np,s\n1,2\n",
                ":1:4: 's' — не столбец, столбец — S",
                ":1:4: 's' is not a column; S is (names keep their case)"},
        Refusal{
            "fileUnits",
            {"--units", "own"},
            "# units: si\nNp,S\n1,2\n",
            ":1:1: значения файла записаны в единицах si, а --units задает own",
            ":1:1: the file records its values in si units, and --units gives own: give --units si or leave it out"},
        Refusal{"fileSeparators",
                {},
                "Np;S\tx\n",
                "между именами стоят ';' и табуляция",
                "the header line holds ';' and a tab between its names"}),
    [](const ::testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

// The last comparison takes the final line of each table. Its search starts at size - 2 to pass
// over the closing line break: in "ab\ncd\n", of size 6, it starts at index 4, finds the break at
// 2 and yields "\ncd\n".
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
        // The reference for all three Russian settings, made once for each format. Whole outputs
        // are compared, so a translated name or a converted byte anywhere would show.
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
    // Held as a string because the second run writes to the same path.
    const std::string svg = testing::fileContents(chart);
    EXPECT_NE(svg.find("Temp в зависимости от S"), std::string::npos);
    EXPECT_NE(svg.find("см/об"), std::string::npos);
    EXPECT_NE(svg.find("°C"), std::string::npos);
    // The SVG is UTF-8 in any locale: no 8-bit character set in a file.
    const ProcessResult koi8 = calcIn({"LC_ALL=ru_RU.KOI8-R"}, worked({"--feed", "0.005:0.02:0.005", "--plot", chart}));
    // Must come before the comparison: a run that failed without writing would leave the first
    // chart in place, and the files would seem to agree.
    ASSERT_EQ(koi8.exitStatus, 0) << koi8.errors;
    EXPECT_EQ(testing::fileContents(chart), svg);
}

// LC_ALL outranks LC_MESSAGES, which outranks LANG, while the character set follows LC_CTYPE in
// the same way. The second row therefore takes its language from one variable and UTF-8 from the
// other. The order inside a row has no effect.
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
        // A bad --units value is a short way to a message in the chosen language. The rows that
        // expect Russian all use UTF-8, as hasCyrillic requires.
        const ProcessResult result = calcIn(c.locale, {"--units", "x"});
        EXPECT_EQ(hasCyrillic(result.errors), c.russian) << c.locale.front() << '\n' << result.errors;
        EXPECT_EQ(result.exitStatus, 2);
    }
}

TEST(StudyLanguagesCharsets, EightBitTerminalsGetTheirOwnBytes) {
    // "— не" in each character set: the dash where it has one, a hyphen
    // where not.
    const struct {
        // Each row pairs a locale with the bytes due there. In KOI8-R "не" is 0xCE 0xC5, in CP1251
        // 0xED 0xE5 and in CP866 0xAD 0xA5; of the three dashes only CP1251's, 0x97, is not a
        // plain hyphen.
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
        // The quoted value and "own" are ASCII, the same bytes in all three sets, so they pin down
        // the place where the converted bytes must stand.
        EXPECT_NE(result.errors.find("'metric' " + c.dashNe + " own"), std::string::npos) << c.locale;
        // The byte 0xD0 alone does not prove UTF-8 here, since in KOI8-R it is the letter "п". The
        // pair 0xD0 0xBD, "н" in UTF-8, is what shows text that was not converted.
        EXPECT_FALSE(hasCyrillic(result.errors) && result.errors.find("\xD0\xBD") != std::string::npos) << c.locale;
    }
}

}  // namespace
}  // namespace drill
