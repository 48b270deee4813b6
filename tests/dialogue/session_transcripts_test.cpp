// Whole sessions, byte for byte: each transcript under tests/transcripts/
// is typed into the built program through a pipe, and into runProgram
// in-process with the same bytes; both must write exactly the transcript's
// screen text (in code page 866) and end with its exit status.  One session
// also in the character sets that --charset asks for.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "program_flow.h"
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
    const testing::ProcessResult run = testing::runWithInput(testing::programUnderTest(), expected.input);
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
                         [](const auto& c) { return c.param; });

// `utf8` converted by iconv(3).
std::string convertedTo(const char* charset, const std::string& utf8) {
    iconv_t cd = iconv_open(charset, "UTF-8");
    if (reinterpret_cast<std::intptr_t>(cd) == -1) return "(no conversion to " + std::string(charset) + ")";
    std::string out(utf8.size() * 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* to = out.data();
    std::size_t toLeft = out.size();
    const std::size_t done = iconv(cd, &in, &inLeft, &to, &toLeft);
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1)) return "(not convertible)";
    out.resize(out.size() - toLeft);
    return out;
}

// Through a pipe the texts are in code page 866 unless --charset asks for
// another: a session with three reports, the same bytes in that character
// set.
TEST(SessionInACharsetAskedFor, SameSessionInThatCharacterSet) {
    const testing::Transcript expected = load("option5_same_speed_twice");
    for (const char* charset : {"UTF-8", "KOI8-R", "CP1251"}) {
        SCOPED_TRACE(charset);
        const testing::ProcessResult run =
            testing::runWithInput(testing::programUnderTest(), expected.input, {std::string("--charset=") + charset});
        EXPECT_EQ(run.output, convertedTo(charset, expected.output));
        EXPECT_EQ(run.exitStatus, expected.status);
    }
}

}  // namespace
}  // namespace drill
