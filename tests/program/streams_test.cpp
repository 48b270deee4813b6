// The built program on standard streams that fail: a full disk, a closed
// descriptor, a directory for input, a pipe whose reader has gone.  What
// the program could not write or read must not pass for a success: it says
// so on standard error and ends with status 4, or, at a closed pipe, ends
// by SIGPIPE as a filter does.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "support/file_contents.h"
#include "support/scratch_folder.h"
#include "support/study_options.h"
#include "support/subprocess.h"

namespace drill {
namespace {

using testing::ProcessResult;
using testing::ProcessSetup;
using testing::Stream;

const std::string kWorkedExample = "1000,20,30,20,5,0\n50,.01\n0\n";
constexpr int kKilledBySigpipe = 128 + SIGPIPE;

struct StreamCase {
    const char* name;
    ProcessSetup setup;
    int status;
    std::string errors;  // standard error, exactly
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

ProcessSetup session(Stream in, Stream out, std::vector<std::string> args = {}) {
    ProcessSetup setup;
    setup.args = std::move(args);
    setup.input = kWorkedExample;
    setup.in = std::move(in);
    setup.out = std::move(out);
    return setup;
}

ProcessSetup sigpipeIgnored(ProcessSetup setup) {
    setup.sigpipeIgnored = true;
    return setup;
}

// The study command with the worked example's drilling data but the feed,
// which the points file `file` is to give.
ProcessSetup study(Stream in, const std::string& file) {
    std::vector<std::string> args = testing::without(testing::workedExampleOptions(), "--feed");
    args.insert(args.begin(), "calc");
    args.emplace_back("--input");
    args.push_back(file);
    return session(std::move(in), Stream{}, std::move(args));
}

std::string studyUsageError(const std::string& message) {
    return "drillcalc calc: " + message + "\nTry 'drillcalc calc --help' for more information.\n";
}

const Stream kPipe{};
const std::string kFull = "drillcalc: write error: No space left on device\n";
const std::string kBadOutput = "drillcalc: write error: Bad file descriptor\n";

const StreamCase kCases[] = {
    {"OutputToAFullDisk", session(kPipe, Stream::file("/dev/full")), 4, kFull},
    {"OutputClosed", session(kPipe, Stream::closed()), 4, kBadOutput},
    {"InputIsADirectory", session(Stream::file("/"), kPipe), 4, "drillcalc: cannot read input: Is a directory\n"},
    {"InputClosed", session(Stream::closed(), kPipe), 4, "drillcalc: cannot read input: Bad file descriptor\n"},
    {"ReaderGone", session(kPipe, Stream::noReader()), kKilledBySigpipe, ""},
    {"ReaderGoneWithSigpipeIgnored",
     sigpipeIgnored(session(kPipe, Stream::noReader())),
     4,
     "drillcalc: write error: Broken pipe\n"},
    {"HelpToAFullDisk", session(kPipe, Stream::file("/dev/full"), {"--help"}), 4, kFull},
    {"VersionToAClosedOutput", session(kPipe, Stream::closed(), {"--version"}), 4, kBadOutput},
    {"StudyHelpToAFullDisk",
     session(kPipe, Stream::file("/dev/full"), {"calc", "--help"}),
     4,
     "drillcalc calc: write error: No space left on device\n"},
    {"StudyInputFileIsADirectory", study(kPipe, "/"), 2, studyUsageError("cannot read '/': Is a directory")},
    {"StudyInputIsADirectory",
     study(Stream::file("/"), "-"),
     2,
     studyUsageError("cannot read standard input: Is a directory")},
    {"StudyInputClosed",
     study(Stream::closed(), "-"),
     2,
     studyUsageError("cannot read standard input: Bad file descriptor")},
};

class FailingStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(FailingStream, ReportedWithItsStatus) {
    const StreamCase& c = GetParam();
    const ProcessResult r = testing::runProcess(testing::programUnderTest(), c.setup);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitStatus, c.status);
    EXPECT_EQ(r.errors, c.errors);
}

INSTANTIATE_TEST_SUITE_P(Streams, FailingStream, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StreamCase>& c) { return std::string(c.param.name); });

// A chart into the file standard output writes the rows to would take the
// rows' place: refused before anything is computed, the file left as it
// was.  Into a pipe, /dev/stdout is no file: the chart follows the rows.
TEST(FailingStream, StudyChartOnStandardOutput) {
    const testing::ScratchFolder scratch("streams-chart");
    ASSERT_TRUE(scratch.made());
    const std::string rows = scratch.file("rows.txt");
    for (const std::string& chart : {rows, std::string("/dev/stdout")}) {
        ASSERT_TRUE(std::ofstream(rows) << "the rows before\n");
        ProcessSetup setup = study(kPipe, "-");
        setup.input = "S\n0.01\n";
        setup.out = Stream::file(rows);
        setup.args.insert(setup.args.end(), {"--plot", chart});
        const ProcessResult r = testing::runProcess(testing::programUnderTest(), setup);
        EXPECT_EQ(r.exitStatus, 2) << chart;
        EXPECT_EQ(r.errors,
                  studyUsageError("--plot: '" + chart +
                                  "' is the file standard output goes to; the chart would replace the rows"));
        EXPECT_EQ(testing::fileContents(rows), "the rows before\n") << chart;
    }
    ProcessSetup piped = study(kPipe, "-");
    piped.input = "S\n0.01\n";
    piped.args.insert(piped.args.end(), {"--plot", "/dev/stdout"});
    const ProcessResult r = testing::runProcess(testing::programUnderTest(), piped);
    EXPECT_EQ(r.exitStatus, 0) << r.errors;
    EXPECT_NE(r.output.find("<?xml"), std::string::npos);
    EXPECT_LT(r.output.find("rev/min"), r.output.find("<?xml")) << "the rows, then the chart";
}

// A reader that takes the first ten bytes and goes, while the input never
// ends: the program must end at its next write instead of reading and
// calculating for ever.
TEST(FailingStream, ReaderThatGoesEndsANeverEndingSession) {
    ProcessSetup setup;
    setup.input = "1000,20,30,20,5,0\n50,.01\n";
    setup.repeated = "5\n";
    setup.outputLimit = 10;
    setup.timeoutMs = 10000;
    const ProcessResult r = testing::runProcess(testing::programUnderTest(), setup);
    ASSERT_FALSE(r.timedOut) << "the program went on after its reader had gone";
    EXPECT_EQ(r.exitStatus, kKilledBySigpipe);
    EXPECT_EQ(r.output.size(), 10u);
    EXPECT_EQ(r.errors, "");
}

// Started with standard output closed, the study command opens its chart's
// temporary file: were that given descriptor 1, the rows would go into the
// chart and the run would pass for a success.  The rows' write fails as on
// the closed descriptor it is, and the chart is not put in place.
TEST(FailingStream, ClosedOutputIsNotTheChartsFile) {
    const testing::ScratchFolder folder("closed-output");
    ASSERT_TRUE(folder.made());
    const std::string chart = folder.file("chart.svg");
    std::ofstream(chart) << "old chart\n";
    ProcessSetup setup;
    setup.args =
        testing::with(testing::setting(testing::workedExampleOptions(), "--speed", "500:2000:500"), {"--plot", chart});
    setup.args.insert(setup.args.begin(), "calc");
    setup.out = Stream::closed();
    const ProcessResult r = testing::runProcess(testing::programUnderTest(), setup);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitStatus, 4);
    EXPECT_EQ(r.errors, "drillcalc calc: write error: Bad file descriptor\n");
    EXPECT_EQ(testing::fileContents(chart), "old chart\n");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++files;
    EXPECT_EQ(files, 1u) << "a temporary file was left";
}

}  // namespace
}  // namespace drill
