// The line editor of the numeric input line: how the keys build the line and
// what they show, and the key decoder's lone Esc.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "byte_source.h"
#include "console.h"
#include "key_decoder.h"
#include "line_editor.h"
#include "number_grammar.h"
#include "support/scripted_console.h"

namespace drill {
namespace {

// ---------------------------------------------------------------------------
// Keys: scripted bytes through the key decoder into a console whose output
// is captured.

struct Session {
    std::string screen;
    std::vector<std::string> lines;
};

// Reads `lineCount` input lines from `bytes`.
Session typeLines(const std::string& bytes, int lineCount = 1, int eraseChar = -1) {
    ScriptedConsole typed(bytes, Charset::Cp866, eraseChar);
    Session session;
    InputLine line;
    for (int i = 0; i < lineCount; ++i) {
        readInputLine(typed.console, line);
        session.lines.emplace_back(line.text());
    }
    session.screen = typed.shown();
    return session;
}

struct KeyCase {
    const char* name;
    std::string bytes;
    std::string screen;
    std::string line;
    int eraseChar = -1;
};

class TypedKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TypedKeys, ScreenAndLine) {
    const KeyCase& c = GetParam();
    const Session s = typeLines(c.bytes, 1, c.eraseChar);
    EXPECT_EQ(s.screen, c.screen);
    EXPECT_EQ(s.lines[0], c.line);
}

const std::string kErase = "\b \b";

std::string keyCaseName(const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; }

const KeyCase kEditingCases[] = {
    {"Echo", "12,5\r", "? 12,5\n", "12,5"},
    {"EnterAlone", "\r", "? \n", ""},
    {"LineFeedIsEnter", "7\n", "? 7\n", "7"},
    {"Backspace", "12\b3\r", "? 12" + kErase + "3\n", "13"},
    {"BackspaceOnEmptyLine", "\b\b5\r", "? 5\n", "5"},
    {"EraseCharacter", std::string("12\x7f\r"), "? 12" + kErase + "\n", "1", 127},
    {"DeleteWithoutEraseCharacterIgnored", std::string("12\x7f\r"), "? 12\n", "12"},
    {"EscErasesLine", "123\x1bx\r", "? 123" + kErase + kErase + kErase + "x\n", "x"},
    {"EscOnEmptyLine", std::string("\x1b") + "5\r", "? 5\n", "5"},
    {"EscBeforeEndOfInput", "12\x1b", "? 12" + kErase + kErase + "\n", ""},
    {"EscBeforeEnter", "12\x1b\r", "? 12" + kErase + kErase + "\n", ""},
    {"ControlAndHighBytesIgnored", std::string("\x01\t\x7f\x80\xff") + "1\r", "? 1\n", "1"},
};
INSTANTIATE_TEST_SUITE_P(Editing, TypedKeys, ::testing::ValuesIn(kEditingCases), keyCaseName);

const KeyCase kEscapeSequencesCases[] = {
    {"LeftArrowCsi", "12\x1b[D\r", "? 12" + kErase + "\n", "1"},
    {"LeftArrowSs3", "12\x1bOD\r", "? 12" + kErase + "\n", "1"},
    {"LeftArrowWithModifier", "12\x1b[1;5D\r", "? 12" + kErase + "\n", "1"},
    {"LeftArrowOnEmptyLine", "\x1b[D4\r", "? 4\n", "4"},
    {"OtherArrowsIgnored", "1\x1b[A\x1b[B\x1b[C\x1bOC2\r", "? 12\n", "12"},
    {"FunctionKeysIgnored", "1\x1b[15~\x1bOP\x1b[1;2P2\r", "? 12\n", "12"},
    {"CutShortByEnter", "12\x1b[\r", "? 12\n", "12"},
    {"CutShortByControlByte", "1\x1b[2\b3\r", "? 1" + kErase + "3\n", "3"},
    {"CutShortByHighByte", std::string("1\x1b[\xe9") + "2\r", "? 12\n", "12"},
    {"CutShortByEndOfInput", "1\x1b[2", "? 1\n", "1"},
    {"EscThenBracketLater", "1\x1b\x1b[D\r", "? 1" + kErase + "\n", ""},
};
INSTANTIATE_TEST_SUITE_P(EscapeSequences, TypedKeys, ::testing::ValuesIn(kEscapeSequencesCases), keyCaseName);

TEST(TypedKeys, LineHoldsAtMost255Characters) {
    // The marker and 78 characters fill the first row; the console breaks
    // every 80 columns.
    const std::string expectedScreen = "? " + std::string(78, 'a') + "\n" + std::string(80, 'a') + "\n" +
                                       std::string(80, 'a') + "\n" + std::string(17, 'a') + "\n";
    const Session full = typeLines(std::string(256, 'a') + "\r");
    EXPECT_EQ(full.lines[0], std::string(255, 'a'));
    EXPECT_EQ(full.screen, expectedScreen);

    // A character refused at the limit leaves room after an erase.
    const Session edited = typeLines(std::string(256, 'a') + "\bb\r");
    EXPECT_EQ(edited.lines[0], std::string(254, 'a') + "b");
    EXPECT_EQ(edited.screen.substr(edited.screen.size() - 5), kErase + "b\n");
}

TEST(TypedKeys, CrLfIsOneEnter) {
    EXPECT_EQ(typeLines("1\r\n2\r", 2).lines, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(typeLines("1\r\n2\r", 2).screen, "? 1\n? 2\n");
    // Any other pair is two Enters.
    EXPECT_EQ(typeLines("1\n\n2", 3).lines, (std::vector<std::string>{"1", "", "2"}));
    EXPECT_EQ(typeLines("1\r\r2", 3).lines, (std::vector<std::string>{"1", "", "2"}));
    EXPECT_EQ(typeLines("1\n\r2", 3).lines, (std::vector<std::string>{"1", "", "2"}));
    EXPECT_EQ(typeLines("1\r\n\n2", 3).lines, (std::vector<std::string>{"1", "", "2"}));
}

TEST(TypedKeys, EndOfInputEndsTheLineAndEveryLaterLineIsEmpty) {
    const Session s = typeLines("12", 4);
    EXPECT_EQ(s.lines, (std::vector<std::string>{"12", "", "", ""}));
    EXPECT_EQ(s.screen, "? 12\n? \n? \n? \n");
}

TEST(TypedKeys, EachLineStartsAfresh) {
    ScriptedConsole typed("1,2,3\r4\r");
    InputLine line;
    readInputLine(typed.console, line);
    LineValues first{line.text()};
    EXPECT_EQ(nextInputValue(first).value(), ExtendedFormat(1));  // 2 and 3 are dropped
    readInputLine(typed.console, line);
    LineValues second{line.text()};
    EXPECT_EQ(nextInputValue(second).value(), ExtendedFormat(4));
    EXPECT_EQ(nextInputValue(second).value(), ExtendedFormat(0));
}

// ---------------------------------------------------------------------------
// At a terminal the screen keeps showing the line that will be read: an
// erase reaches back across the line break the console wrote after column
// 79, and after a stop and continue the line is shown again.  A pipe or a
// file gets the bytes it always got.

// Bytes all at hand, among them the interruptions of a stop and continue.
class ListedBytes : public ByteSource {
public:
    explicit ListedBytes(std::vector<int> items) : items_(std::move(items)) {}
    int next() override { return pos_ < items_.size() ? items_[pos_++] : kEnd; }
    bool ready() const override { return pos_ < items_.size(); }

private:
    std::vector<int> items_;
    std::size_t pos_ = 0;
};

std::vector<int> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<int> kStopAndContinue{ByteSource::kInterrupted};
const std::string kUp = "\x1b[A\x1b[80G\x1b[K";  // to column 80 of the row above, erased
const std::string kAs = std::string(78, 'a');    // the rest of the first row after "? "

struct ScreenCase {
    const char* name;
    std::vector<int> bytes;
    std::string terminal;  // what a terminal is sent
    std::string stream;    // what a pipe or a file gets
    std::string line;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class LineOnTheScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(LineOnTheScreen, TerminalAndStream) {
    const ScreenCase& c = GetParam();
    for (const Screen screen : {Screen::Terminal, Screen::Stream}) {
        SCOPED_TRACE(screen == Screen::Terminal ? "terminal" : "stream");
        ListedBytes bytes(c.bytes);
        KeyDecoder keys(bytes);
        StringSink sink;
        Console console(keys, sink, Charset::Cp866, screen);
        InputLine line;
        readInputLine(console, line);
        console.flush();
        EXPECT_EQ(sink.bytes(), screen == Screen::Terminal ? c.terminal : c.stream);
        EXPECT_EQ(line.text(), c.line);
    }
}

const ScreenCase kScreenCases[] = {
    {"BackspaceAcrossTheBreak",
     bytesOf(kAs + "a\b\bb\r"),
     "? " + kAs + "\na" + kErase + kUp + "b\n\n",
     "? " + kAs + "\na" + kErase + kErase + "b\n",
     std::string(77, 'a') + "b"},
    {"EscAcrossTheBreak",
     bytesOf(kAs + "aa\x1b"),
     "? " + kAs + "\naa" + kErase + kErase + kUp +
         [] {
             std::string erases;
             for (int i = 0; i < 77; ++i) erases += kErase;
             return erases;
         }() +
         "\n",
     "? " + kAs + "\naa" +
         [] {
             std::string erases;
             for (int i = 0; i < 80; ++i) erases += kErase;
             return erases;
         }() +
         "\n",
     ""},
    {"ResumedShowsTheLineAgain", bytesOf("12") + kStopAndContinue + bytesOf("3\r"), "? 12\n? 123\n", "? 123\n", "123"},
    {"ResumedLongLineBreaksWhereItBroke",
     bytesOf(kAs + "a") + kStopAndContinue + bytesOf("\b\b\r"),
     "? " + kAs + "\na\n? " + kAs + "\na" + kErase + kUp + "\n",
     "? " + kAs + "\na" + kErase + kErase + "\n",
     std::string(77, 'a')},
    // A stop while an ESC waits for the rest of a sequence: the Esc, then
    // the line (now empty) again.
    {"ResumedAfterAnEsc",
     bytesOf("1\x1b") + kStopAndContinue + bytesOf("2\r"),
     "? 1" + kErase + "\n? 2\n",
     "? 1" + kErase + "2\n",
     "2"},
};
INSTANTIATE_TEST_SUITE_P(Screens, LineOnTheScreen, ::testing::ValuesIn(kScreenCases),
                         [](const ::testing::TestParamInfo<ScreenCase>& c) { return std::string(c.param.name); });

// ---------------------------------------------------------------------------
// The key decoder on its own: the lone Esc of a terminal.

// Bytes with pauses: a pause makes a timed read time out; a blocking read
// waits it out.
class PausingSource : public ByteSource {
public:
    static constexpr int kPause = -100;
    explicit PausingSource(std::vector<int> items) : items_(std::move(items)) {}
    int next() override {
        while (pos_ < items_.size() && items_[pos_] == kPause) ++pos_;
        return pos_ < items_.size() ? items_[pos_++] : kEnd;
    }
    int nextWithin(int) override {
        if (pos_ < items_.size() && items_[pos_] == kPause) {
            ++pos_;
            return kTimeout;
        }
        return next();
    }

private:
    std::vector<int> items_;
    std::size_t pos_ = 0;
};

std::vector<Key::Kind> kindsOf(std::vector<int> items) {
    PausingSource source(std::move(items));
    KeyDecoder decoder(source);
    std::vector<Key::Kind> kinds;
    for (;;) {
        const Key k = decoder.nextKey();
        kinds.push_back(k.kind);
        if (k.kind == Key::Kind::EndOfInput) return kinds;
    }
}

TEST(KeyDecoder, LoneEscIsAnEscNothingFollowsQuickly) {
    using K = Key::Kind;
    constexpr int P = PausingSource::kPause;
    EXPECT_EQ(kindsOf({27, '[', 'D'}), (std::vector<K>{K::LeftArrow, K::EndOfInput}));
    EXPECT_EQ(kindsOf({27, P, '[', 'D'}), (std::vector<K>{K::Escape, K::Character, K::Character, K::EndOfInput}));
    // Once the sequence has begun, its later bytes may come slowly.
    EXPECT_EQ(kindsOf({27, 'O', P, 'D'}), (std::vector<K>{K::LeftArrow, K::EndOfInput}));
    EXPECT_EQ(kindsOf({27, P}), (std::vector<K>{K::Escape, K::EndOfInput}));
}

}  // namespace
}  // namespace drill
