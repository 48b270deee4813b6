// Whole sessions, byte for byte: each transcript under tests/transcripts/
// is typed into the built program through a pipe, and into runProgram
// in-process with the same bytes; both must write exactly the transcript's
// screen text (in code page 866) and end with its exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "driver/program_flow.h"
#include "support/charsets.h"
#include "support/scripted_console.h"
#include "support/subprocess.h"
#include "support/transcript.h"

namespace drill {
namespace {

std::vector<std::string> transcriptNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(DRILLCALC_TEST_DATA) + "/transcripts")) {
        if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

testing::Transcript load(const std::string& name) {
    return testing::loadTranscript(std::string(DRILLCALC_TEST_DATA) + "/transcripts/" + name + ".txt");
}

class SessionTranscript : public ::testing::TestWithParam<std::string> {};

TEST_P(SessionTranscript, BuiltProgramThroughAPipe) {
    const testing::Transcript expected = load(GetParam());
    const testing::ProcessResult run = testing::runWithInput(DRILLCALC_BINARY, expected.input);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(testing::cp866ToUtf8(run.output), expected.output);
    EXPECT_EQ(run.output, testing::encodeText(expected.output, Charset::Cp866));
    EXPECT_EQ(run.exitStatus, expected.status);
}

TEST_P(SessionTranscript, InProcess) {
    const testing::Transcript expected = load(GetParam());
    ScriptedConsole typed(expected.input, Charset::Cp866);
    const int status = runProgram(typed.console);
    EXPECT_EQ(testing::cp866ToUtf8(typed.shown()), expected.output);
    EXPECT_EQ(status, expected.status);
}

INSTANTIATE_TEST_SUITE_P(Transcripts, SessionTranscript, ::testing::ValuesIn(transcriptNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace drill
