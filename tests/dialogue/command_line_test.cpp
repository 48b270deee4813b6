// The command line: -h/--help, -V/--version, and the refusal of anything else,
// both in-process and through the built program (exit status, which stream
// carries the text, and that a refused argument does not start the
// calculator).
#include "command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/subprocess.h"

namespace drill {
namespace {

// The version text: "drillcalc 1.2.3", the arithmetic of the build, then
// the copyright, the licence and the warranty lines.
bool isVersionText(const std::string& text) {
    return std::regex_match(text,
                            std::regex("drillcalc [0-9]+\\.[0-9]+\\.[0-9]+\n"
                                       "arithmetic: (x87 extended \\(hardware\\)|extended \\(software\\))\n"
                                       "Copyright \\(C\\) [0-9]{4} [^\n]+\n"
                                       "License MIT: <https://[^\n]+>\n"
                                       "This is free software: [^\n]+\n"
                                       "There is NO WARRANTY, to the extent permitted by law\\.\n"));
}

struct Outcome {
    std::optional<int> status;
    std::string out;
    std::string err;
    CommandLineOptions options;
};

Outcome handle(std::vector<std::string> args) {
    args.insert(args.begin(), "drillcalc");
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::ostringstream out;
    std::ostringstream err;
    CommandLineOptions options;
    const auto status = handleCommandLine(static_cast<int>(args.size()), argv.data(), out, err, options);
    return {status, out.str(), err.str(), options};
}

TEST(CommandLine, NoArgumentsStartsTheCalculator) {
    const Outcome r = handle({});
    EXPECT_FALSE(r.status.has_value());
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
}

// -h is --help and -V is --version; when both options stand, the first acts.
TEST(CommandLine, OptionsPrintOnStandardOutput) {
    const std::string help = handle({"--help"}).out;
    const std::string version = handle({"--version"}).out;
    EXPECT_NE(help.find("Usage: drillcalc"), std::string::npos);
    EXPECT_TRUE(isVersionText(version)) << version;

    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    const Case cases[] = {
        {{"-h"}, help},
        {{"-V"}, version},
        {{"-h", "--version"}, help},
        {{"-V", "-h"}, version},
        {{"--version", "-V"}, version},
    };
    for (const Case& c : cases) {
        const Outcome r = handle(c.args);
        SCOPED_TRACE(c.args.front());
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.expected);
        EXPECT_EQ(r.err, "");
    }
}

// The usage names every input with its unit, in the order the inputs are
// typed, and fits an 80-column terminal.
TEST(CommandLine, HelpListsTheInputsWithTheirUnits) {
    const std::string help = handle({"--help"}).out;
    const std::pair<std::string, std::string> inputs[] = {
        {"Np", "rev/min"},
        {"Dc", "mm"},
        {"phiOuter", "degrees"},
        {"phiInner", "degrees"},
        {"m", "mm"},
        {"Gam", "degrees"},
        {"p", "kG/cm^2"},
        {"S", "cm/rev"},
    };
    std::vector<std::string> lines;
    std::istringstream text(help);
    for (std::string l; std::getline(text, l);) lines.push_back(l);
    // A line of the list: the name in its column, the unit at the end.
    const auto describes = [](const std::string& line, const std::string& name, const std::string& unit) {
        const std::string end = ", " + unit;
        return line.find("  " + name + "  ") != std::string::npos && line.size() > end.size() &&
               line.compare(line.size() - end.size(), end.size(), end) == 0;
    };
    std::size_t at = 0;
    for (const auto& [name, unit] : inputs) {
        SCOPED_TRACE(name);
        while (at < lines.size() && !describes(lines[at], name, unit)) ++at;
        ASSERT_LT(at, lines.size()) << "not listed, or out of order";
        ++at;
    }
    for (const std::string& l : lines) EXPECT_LE(l.size(), 80U) << l;
    EXPECT_EQ(help.back(), '\n');
}

TEST(CommandLine, AnythingElseIsRefusedWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::string quoted;  // the argument the message must name, as it names it
    };
    const Case cases[] = {
        {{"-H"}, "'-H'"},
        {{"-hV"}, "'-hV'"},  // short options do not combine
        {{"--helpme"}, "'--helpme'"},
        {{"foo"}, "'foo'"},
        {{""}, "''"},
        {{"--"}, "'--'"},
        {{"--version", "extra"}, "'extra'"},  // a valid option does not excuse a stray word
        {{"stray", "--help"}, "'stray'"},
        // Quoted as a shell reads it back: no control character reaches the
        // terminal.
        {{"\x1b]0;x\a"}, "''$'\\033'']0;x'$'\\a'"},
        {{"a\nb\tc\r"}, "'a'$'\\n''b'$'\\t''c'$'\\r'"},
        {{"it's"}, "'it'\\''s'"},
        {{"\x7f\x9b\xd0\x9f"}, "''$'\\177\\233\\320\\237'"},
    };
    for (const Case& c : cases) {
        const Outcome r = handle(c.args);
        SCOPED_TRACE(c.quoted);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "drillcalc: unknown argument " + c.quoted + " (try --help)\n");
    }
}

// "Жж" in the character set the options ask for, "" when they ask for none.
std::string letters(const CommandLineOptions& options) {
    std::string bytes;
    if (options.charset) {
        options.charset->append(bytes, U'Ж');
        options.charset->append(bytes, U'ж');
    }
    return bytes;
}

TEST(CommandLine, CharsetOption) {
    struct Case {
        std::vector<std::string> args;
        std::optional<int> status;
        std::string letters;  // "Жж" in the character set taken
        std::string err;
    };
    const Case cases[] = {
        {{"--charset", "koi8-r"}, std::nullopt, "\xf6\xd6", ""},
        {{"--charset=utf-8"}, std::nullopt, "Жж", ""},
        {{"--charset=cp1251", "--charset", "ibm866"}, std::nullopt, "\x86\xa6", ""},  // the last one holds
        {{"--charset"}, 2, "", "drillcalc: --charset needs the name of a character set (try --help)\n"},
        {{"--charset", "klingon"}, 2, "", "drillcalc: unknown character set 'klingon' (try --help)\n"},
        {{"--charset=ascii"}, 2, "", "drillcalc: the character set 'ascii' cannot hold the texts\n"},
        {{"--charset", "ISO-2022-JP"}, 2, "", "drillcalc: the character set 'ISO-2022-JP' cannot hold the texts\n"},
        {{"--charset=\x1b[2J"}, 2, "", "drillcalc: unknown character set ''$'\\033''[2J' (try --help)\n"},
        {{"--charset", "--help"}, 2, "", "drillcalc: unknown character set '--help' (try --help)\n"},
    };
    for (const Case& c : cases) {
        const Outcome r = handle(c.args);
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(letters(r.options), c.letters);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
    // With --help or --version the option is still checked, and the first
    // of the two acts.
    EXPECT_EQ(handle({"--charset=utf-8", "--help"}).out, handle({"--help"}).out);
    EXPECT_EQ(handle({"--charset=nope", "--help"}).status, 2);
    EXPECT_EQ(handle({"--version", "--help"}).out, handle({"--version"}).out);
}

// --- the built program -----------------------------------------------------

// The program runs with nothing on its standard input, so that a calculator
// that starts by mistake ends at once; both output streams are captured.
using testing::ProcessResult;
using testing::runWithInput;

TEST(CommandLineOfProgram, OptionsExitZeroOnStandardOutput) {
    for (const char* option : {"--help", "-h", "--version", "-V"}) {
        SCOPED_TRACE(option);
        const ProcessResult r = runWithInput(DRILLCALC_BINARY, "", {option});
        EXPECT_EQ(r.exitStatus, 0);
        EXPECT_EQ(r.output, handle({option}).out);
        EXPECT_EQ(r.errors, "");
    }
}

TEST(CommandLineOfProgram, BadArgumentExitsTwoWithoutStarting) {
    const ProcessResult r = runWithInput(DRILLCALC_BINARY, "", {"--bogus"});
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_EQ(r.output, "") << "the calculator must not start";
    EXPECT_EQ(r.errors, "drillcalc: unknown argument '--bogus' (try --help)\n");
}

}  // namespace
}  // namespace drill
