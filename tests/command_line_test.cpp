// The command line: --help, --version, and the refusal of anything else,
// both in-process and through the built program (exit status, which stream
// carries the text, and that a refused argument does not start the
// calculator).
#include "driver/command_line.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace drill {
namespace {

// "drillcalc 1.2.3" and a line end.
bool isVersionLine(const std::string& text) {
    const std::string prefix = "drillcalc ";
    if (text.rfind(prefix, 0) != 0 || text.size() < prefix.size() + 2 || text.back() != '\n') return false;
    const std::string version = text.substr(prefix.size(), text.size() - prefix.size() - 1);
    int dots = 0;
    bool digitBefore = false;
    for (const char c : version) {
        if (c == '.') {
            if (!digitBefore) return false;
            ++dots;
            digitBefore = false;
        } else if (c >= '0' && c <= '9') {
            digitBefore = true;
        } else {
            return false;
        }
    }
    return dots == 2 && digitBefore;
}

struct Outcome {
    std::optional<int> status;
    std::string out;
    std::string err;
};

Outcome handle(std::vector<std::string> args) {
    args.insert(args.begin(), "drillcalc");
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::ostringstream out;
    std::ostringstream err;
    const auto status = handleCommandLine(static_cast<int>(args.size()), argv.data(), out, err);
    return {status, out.str(), err.str()};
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
        std::string named;  // the argument the message must name
    };
    const Case cases[] = {
        {{"-h"}, "-h"},
        {{"--helpme"}, "--helpme"},
        {{"foo"}, "foo"},
        {{""}, ""},
        {{"--"}, "--"},
        {{"--version", "extra"}, "extra"},  // a valid option does not excuse a stray word
        {{"stray", "--help"}, "stray"},
    };
    for (const Case& c : cases) {
        const Outcome r = handle(c.args);
        SCOPED_TRACE(c.named);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "drillcalc: unknown argument '" + c.named + "' (try --help)\n");
    }
}

// --- the built program -----------------------------------------------------

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ProcessResult {
    int exitStatus = -1;
    std::string out;
    std::string err;
};

// Runs the program with `args`, standard input from /dev/null (so that a
// calculator that starts by mistake ends at once), and captures both streams.
ProcessResult runBinary(const std::vector<std::string>& args) {
    char outPath[] = "/tmp/drillcalc_cl_out_XXXXXX";
    char errPath[] = "/tmp/drillcalc_cl_err_XXXXXX";
    const int outFd = mkstemp(outPath);
    const int errFd = mkstemp(errPath);
    EXPECT_GE(outFd, 0);
    EXPECT_GE(errFd, 0);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    posix_spawn_file_actions_adddup2(&actions, errFd, 2);

    std::vector<std::string> full{DRILLCALC_BINARY};
    full.insert(full.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(full.size() + 1);
    for (auto& a : full) argv.push_back(a.data());
    argv.push_back(nullptr);

    ProcessResult result;
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, DRILLCALC_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(rc, 0) << "cannot start " << DRILLCALC_BINARY;
    if (rc == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    close(outFd);
    close(errFd);
    result.out = slurp(outPath);
    result.err = slurp(errPath);
    unlink(outPath);
    unlink(errPath);
    return result;
}

TEST(CommandLineOfProgram, HelpAndVersionExitZeroOnStandardOutput) {
    const ProcessResult help = runBinary({"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_EQ(help.out, handle({"--help"}).out);
    EXPECT_EQ(help.err, "");

    const ProcessResult version = runBinary({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_TRUE(isVersionLine(version.out)) << version.out;
    EXPECT_EQ(version.err, "");
}

TEST(CommandLineOfProgram, BadArgumentExitsTwoWithoutStarting) {
    const ProcessResult r = runBinary({"--bogus"});
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_EQ(r.out, "") << "the calculator must not start";
    EXPECT_EQ(r.err, "drillcalc: unknown argument '--bogus' (try --help)\n");
}

}  // namespace
}  // namespace drill
