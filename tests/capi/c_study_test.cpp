// The study call of the C interface, through the shared library, against
// the built program for the same arguments: the same rows, messages and
// status; the files it would write handed back and not written; its
// progress and its stop; arguments of any bytes; calls on two threads.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cfenv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "drillcalc/drillcalc.h"
#include "support/scratch_folder.h"
#include "support/study_options.h"
#include "support/subprocess.h"

namespace drill {
namespace {

using testing::ProcessResult;
using testing::setting;
using testing::with;
using testing::without;
using testing::workedExampleOptions;

struct Study {
    int returned = 0;
    int status = 0;
    std::string rows, messages;
    bool helpGiven = false;
    std::string help;
    std::vector<std::pair<std::string, std::string>> files;
};

struct Progress {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> told;
    std::uint64_t stopAfter = UINT64_MAX;  // stop at the first call with at least this many done
};

int heard(void* context, std::uint64_t done, std::uint64_t total) {
    auto* progress = static_cast<Progress*>(context);
    progress->told.emplace_back(done, total);
    return done >= progress->stopAfter ? 1 : 0;
}

Study study(const std::vector<std::string>& args, Progress* progress = nullptr) {
    std::vector<const char*> pointers;
    std::vector<std::size_t> lengths;
    for (const std::string& a : args) {
        pointers.push_back(a.data());
        lengths.push_back(a.size());
    }
    drillcalc_study_result r{};
    r.size = sizeof r;
    Study s;
    s.returned = drillcalc_study(static_cast<int>(args.size()),
                                 pointers.data(),
                                 lengths.data(),
                                 progress != nullptr ? heard : nullptr,
                                 progress,
                                 &r);
    s.status = r.status;
    s.rows.assign(r.rows, r.rows_length);
    s.messages.assign(r.messages, r.messages_length);
    s.helpGiven = r.help != nullptr;
    if (r.help != nullptr) s.help.assign(r.help, r.help_length);
    for (std::size_t i = 0; i < r.file_count; ++i) {
        s.files.emplace_back(r.files[i].name,
                             std::string(reinterpret_cast<const char*>(r.files[i].bytes), r.files[i].length));
    }
    // Every buffer ends with a 0 after what its length says.
    EXPECT_EQ(r.rows[r.rows_length], '\0');
    EXPECT_EQ(r.messages[r.messages_length], '\0');
    drillcalc_study_result_free(&r);
    return s;
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The call against the program: rows (or help, which the call keeps apart),
// messages and status, and each file it would write against the file the
// program writes.  The call goes first: a file of that name must not be
// there afterwards.
TEST(CStudy, AsTheProgramHasIt) {
    testing::ScratchFolder folder("c-study");
    ASSERT_TRUE(folder.made());
    const std::string chart = folder.file("chart.svg");
    const std::string sheet = folder.file("sheet.html");
    const std::vector<std::string> grid = setting(workedExampleOptions(), "--speed", "800:1200:100");
    // A machine profile read from the disk by the library, as by the program.
    const std::string machine = folder.file("machine.toml");
    std::ofstream(machine) << "[spindle]\npower = 4\nbase-speed = 1500\n[axis]\nthrust = 1500\n";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::string> files;
    };
    const std::vector<Case> cases = {
        {"table", grid, {}},
        {"csv", with(grid, {"--format", "csv"}), {}},
        {"json with limits", with(grid, {"--format", "json", "--limit", "Temp<=900"}), {}},
        {"best point", with(grid, {"--limit", "Temp<=900", "--best", "max:S", "--format", "csv"}), {}},
        {"no best point", with(grid, {"--limit", "Temp<=1", "--best", "max:S"}), {}},
        {"a faulted point", with(setting(workedExampleOptions(), "--diameter", "0,20"), {"--format", "csv"}), {}},
        {"usage error", with(grid, {"--feed", "abc"}), {}},
        {"unknown option", {"--no-such-option"}, {}},
        {"SVG chart", with(grid, {"--plot", chart, "--y", "Temp"}), {chart}},
        {"text chart in the rows' place", with(grid, {"--plot", "-", "--y", "Temp"}), {}},
        {"tornado", with(workedExampleOptions(), {"--sensitivity", "--plot", chart}), {chart}},
        {"help", {"--help"}, {}},
        {"machine profile", with(grid, {"--machine", machine, "--best", "max:S", "--depth", "100"}), {}},
        {"bad machine profile", with(grid, {"--machine", folder.file("none.toml")}), {}},
        {"process sheet with its chart",
         with(grid, {"--limit", "Temp<=900", "--best", "max:S", "--plot", chart, "--sheet", sheet}),
         {chart, sheet}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Study got = study(c.args);
        for (const std::string& f : c.files) EXPECT_FALSE(std::filesystem::exists(f)) << f << " written";
        const ProcessResult expected = testing::runStudy(c.args);
        EXPECT_EQ(got.returned, got.status);
        EXPECT_EQ(got.status, expected.exitStatus);
        EXPECT_EQ(got.messages, expected.errors);
        if (got.helpGiven) {
            EXPECT_EQ(got.help, expected.output);
            EXPECT_EQ(got.rows, "");
        } else {
            EXPECT_EQ(got.rows, expected.output);
        }
        ASSERT_EQ(got.files.size(), c.files.size());
        for (std::size_t i = 0; i < c.files.size(); ++i) {
            EXPECT_EQ(got.files[i].first, c.files[i]);
            EXPECT_EQ(got.files[i].second, fileBytes(c.files[i]));
            std::filesystem::remove(c.files[i]);
        }
    }
}

// With no best point the chart is not committed: the program leaves an old
// file as it was, and the call hands back no file.
TEST(CStudy, NoFileWithoutItsStudysEnd) {
    const Study got =
        study(with(workedExampleOptions(), {"--limit", "Temp<=1", "--best", "max:S", "--plot", "/nowhere/c.svg"}));
    EXPECT_EQ(got.status, 3);
    EXPECT_TRUE(got.files.empty());
}

TEST(CStudy, ProgressNumbersEndWithTheTotal) {
    Progress progress;
    const Study got =
        study(with(setting(workedExampleOptions(), "--speed", "100:20000:10"), {"--format", "csv"}), &progress);
    ASSERT_EQ(got.status, 0);
    ASSERT_GE(progress.told.size(), 2U);
    EXPECT_EQ(progress.told.front().first, 0U);
    for (std::size_t i = 1; i < progress.told.size(); ++i) {
        EXPECT_LE(progress.told[i - 1].first, progress.told[i].first);
        EXPECT_EQ(progress.told[i].second, 1991U);
    }
    EXPECT_EQ(progress.told.back().first, 1991U);
}

// Stopped from the callback once some points are done: the status says so,
// the rows written by then stay (a part of the whole study's), and nothing
// is said.
TEST(CStudy, StoppedByItsCallback) {
    const std::vector<std::string> big = with(
        setting(workedExampleOptions(), {"--speed", "100:5000:1", "--feed", "0.001:0.2:0.001"}), {"--format", "csv"});
    Progress progress;
    progress.stopAfter = 1;
    const Study got = study(big, &progress);
    EXPECT_EQ(got.status, DRILLCALC_STUDY_STOPPED);
    EXPECT_EQ(got.messages, "");
    ASSERT_FALSE(progress.told.empty());
    EXPECT_LT(progress.told.back().first, progress.told.back().second);
    EXPECT_EQ(got.rows.rfind("Np,", 0), 0U) << "the header written before the stop";
    EXPECT_EQ(got.rows.back(), '\n');

    Progress atStart;
    atStart.stopAfter = 0;
    EXPECT_EQ(study(big, &atStart).status, DRILLCALC_STUDY_STOPPED);
    EXPECT_EQ(atStart.told.size(), 1U);
}

// An argument holds any byte when its length is given; one with a NUL is
// refused as the command refuses a value it cannot take, naming the option
// it belongs to.
TEST(CStudy, ArgumentsOfAnyBytes) {
    // Arguments that are pieces of one text, none ending with a 0.
    const std::vector<std::string> others = without(workedExampleOptions(), "--speed");
    std::vector<const char*> args;
    std::vector<std::size_t> lengths;
    for (const std::string& a : others) {
        args.push_back(a.c_str());
        lengths.push_back(a.size());
    }
    const std::string joined = "--speed=900--formatcsv";
    for (const std::size_t at : {0, 11, 19}) args.push_back(joined.data() + at);
    for (const std::size_t length : {11, 8, 3}) lengths.push_back(length);
    drillcalc_study_result r{};
    r.size = sizeof r;
    EXPECT_EQ(drillcalc_study(static_cast<int>(args.size()), args.data(), lengths.data(), nullptr, nullptr, &r), 0);
    const ProcessResult expected = testing::runStudy(with(others, {"--speed=900", "--format", "csv"}));
    EXPECT_EQ(std::string(r.rows, r.rows_length), expected.output);
    drillcalc_study_result_free(&r);

    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    using namespace std::string_literals;
    const std::vector<Case> cases = {
        {{"--feed", "0.01\0x"s}, "--feed: '0.01'$'\\000''x'"},
        {{"--feed=0.01\0x"s}, "--feed: '0.01'$'\\000''x'"},
        {{"\0"s}, "''$'\\000'"},
    };
    for (const Case& c : cases) {
        const Study got = study(c.args);
        EXPECT_EQ(got.status, 2);
        EXPECT_EQ(got.rows, "");
        EXPECT_EQ(got.messages,
                  "drillcalc calc: " + c.message +
                      " holds a NUL byte, which no command line can pass\n"
                      "Try 'drillcalc calc --help' for more information.\n");
    }
}

TEST(CStudy, BadArgumentsLeaveTheResultAlone) {
    const char* const args[] = {"--help", nullptr};
    drillcalc_study_result r{};
    r.size = sizeof r;
    r.status = 77;
    EXPECT_EQ(drillcalc_study(1, args, nullptr, nullptr, nullptr, nullptr), DRILLCALC_BAD_ARGUMENT);
    EXPECT_EQ(drillcalc_study(-1, args, nullptr, nullptr, nullptr, &r), DRILLCALC_BAD_ARGUMENT);
    EXPECT_EQ(drillcalc_study(1, nullptr, nullptr, nullptr, nullptr, &r), DRILLCALC_BAD_ARGUMENT);
    EXPECT_EQ(drillcalc_study(2, args, nullptr, nullptr, nullptr, &r), DRILLCALC_BAD_ARGUMENT);
    drillcalc_study_result small = r;
    small.size = sizeof small - 1;
    EXPECT_EQ(drillcalc_study(1, args, nullptr, nullptr, nullptr, &small), DRILLCALC_BAD_ARGUMENT);
    EXPECT_EQ(r.status, 77);
    EXPECT_EQ(r.rows, nullptr);

    // No arguments at all: the command's own answer (a usage error).
    EXPECT_EQ(drillcalc_study(0, nullptr, nullptr, nullptr, nullptr, &r), testing::runStudy({}).exitStatus);
    drillcalc_study_result_free(&r);
    drillcalc_study_result_free(&r);
    EXPECT_EQ(r.rows, nullptr);
    EXPECT_EQ(r.files, nullptr);
    drillcalc_study_result_free(nullptr);
}

// A study with the process's memory limited to `bytes`: its messages on
// standard error, and its status as the process's.
[[noreturn]] void studyUnderLimit(const std::vector<std::string>& args, rlim_t bytes) {
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_AS, &limit);
    const Study got = study(args);
    std::fputs(got.messages.c_str(), stderr);
    std::exit(got.status);
}

// The rows are kept in memory, where a study's need not fit: under a limit
// on the process's memory, the rows that outgrow it end the study with the
// command's status and message for memory that ran out, not an abort.
TEST(CStudy, RowsThatOutgrowTheMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit under the limit";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<std::string> huge =
        with(setting(workedExampleOptions(), {"--speed", "1:10000:1", "--feed", "0.0001:0.1:0.0001"}),
             {"--format", "csv", "--jobs", "4"});
    EXPECT_EXIT(studyUnderLimit(huge, 300000000), ::testing::ExitedWithCode(5), "^drillcalc calc: out of memory\n$");
}

// Two studies at once on two threads give the bytes of one alone.
TEST(CStudy, TwoThreadsAtOnce) {
    const std::vector<std::string> args =
        with(setting(workedExampleOptions(), {"--speed", "100:3000:10", "--feed", "0.005:0.05:0.005"}),
             {"--format", "json"});
    const Study alone = study(args);
    ASSERT_EQ(alone.status, 0);
    Study first;
    Study second;
    std::thread a([&] { first = study(args); });
    std::thread b([&] { second = study(args); });
    a.join();
    b.join();
    EXPECT_EQ(first.rows, alone.rows);
    EXPECT_EQ(second.rows, alone.rows);
    EXPECT_EQ(first.messages, alone.messages);
}

// The caller's rounding and signal handlers are as they were: the study
// computes in its own environment, and draws no progress line that would
// want a handler to clear it.
TEST(CStudy, LeavesTheCallersStateAlone) {
    struct sigaction before {};
    sigaction(SIGINT, nullptr, &before);
    const std::vector<std::string> args =
        with(setting(workedExampleOptions(), "--speed", "800:1200:100"), {"--format", "csv"});
    const Study nearest = study(args);
    ASSERT_EQ(std::fesetround(FE_UPWARD), 0);
    const Study upward = study(args);
    EXPECT_EQ(std::fegetround(), FE_UPWARD);
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(upward.rows, nearest.rows);
    struct sigaction after {};
    sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
}  // namespace drill
