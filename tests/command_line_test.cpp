// The command line: --help, --version, and the refusal of anything else,
// both in-process and through the built program (exit status, which stream
// carries the text, and that a refused argument does not start the
// calculator).
#include "driver/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/subprocess.h"

namespace drill {
namespace {

// "drillcalc 1.2.3" and a line end.
bool isVersionLine(const std::string& text) {
    return std::regex_match(text, std::regex(R"(drillcalc [0-9]+\.[0-9]+\.[0-9]+\n)"));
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

TEST(CommandLine, HelpGoesToStandardOutput) {
    const Outcome r = handle({"--help"});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("Usage: drillcalc"), std::string::npos);
    EXPECT_NE(r.out.find("pipe"), std::string::npos);
    EXPECT_NE(r.out.find("man drillcalc"), std::string::npos);
    EXPECT_EQ(r.out.back(), '\n');
}

TEST(CommandLine, VersionIsOneLine) {
    const Outcome r = handle({"--version"});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(isVersionLine(r.out)) << r.out;
}

TEST(CommandLine, AnythingElseIsRefusedWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::string quoted;  // the argument the message must name, as it names it
    };
    const Case cases[] = {
        {{"-h"}, "'-h'"},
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

TEST(CommandLineOfProgram, HelpAndVersionExitZeroOnStandardOutput) {
    const ProcessResult help = runWithInput(DRILLCALC_BINARY, "", {"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_EQ(help.output, handle({"--help"}).out);
    EXPECT_EQ(help.errors, "");

    const ProcessResult version = runWithInput(DRILLCALC_BINARY, "", {"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_TRUE(isVersionLine(version.output)) << version.output;
    EXPECT_EQ(version.errors, "");
}

TEST(CommandLineOfProgram, BadArgumentExitsTwoWithoutStarting) {
    const ProcessResult r = runWithInput(DRILLCALC_BINARY, "", {"--bogus"});
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_EQ(r.output, "") << "the calculator must not start";
    EXPECT_EQ(r.errors, "drillcalc: unknown argument '--bogus' (try --help)\n");
}

}  // namespace
}  // namespace drill
