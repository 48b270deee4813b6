// The line editor of the numeric input line: how the keys build the line and
// what they show, and the key decoder's lone Esc.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "console/byte_source.h"
#include "console/console.h"
#include "console/key_decoder.h"
#include "console/line_editor.h"
#include "console/number_input.h"
#include "support/scripted_console.h"

namespace drill {
namespace {

// ---------------------------------------------------------------------------
// Keys: scripted bytes through the key decoder into a console whose output
// is captured.

struct Session {
    // Everything the console wrote over all the lines read, markers and erasures included, while
    // `lines` holds just the text that remained of each line.
    std::string screen;
    std::vector<std::string> lines;
};

// Reads `lineCount` input lines from `bytes`.
Session typeLines(const std::string& bytes, int lineCount = 1, int eraseChar = -1) {
    ScriptedConsole typed(bytes, Charset::Cp866, eraseChar);
    Session session;
    // One InputLine serves all the reads, so text left over from an earlier line would show up in
    // a later one.
    InputLine line;
    for (int i = 0; i < lineCount; ++i) {
        readInputLine(typed.console, line);
        // The string takes its own copy of the text here, before the next read refills `line`.
        session.lines.emplace_back(line.text());
    }
    session.screen = typed.shown();
    return session;
}

// One row of the tables below: the bytes typed, then the exact screen output and line text
// expected. An eraseChar of -1 means no erase character is set, and byte 127 is then ignored.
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

// Must stay above the case tables: they use it while they are being initialised, and that runs in
// order of definition within a file.
const std::string kErase = "\b \b";

// The names become part of the test names, so they must be unique within a table and hold no
// spaces or punctuation.
std::string keyCaseName(const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; }

// Some literals are split after a hex escape because the escape takes in every hex digit that
// follows: "\x1b5" would be read as one character, not as Esc and 5.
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

// A left arrow erases one character like Backspace; other complete sequences vanish whole, with
// none of their bytes in the line. A sequence cut short is dropped, but an Enter or Backspace that
// cuts it still acts. In the last case the first Esc erases the 1, and the second begins a left
// arrow that finds the line empty.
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
    // One character more than fits: the 256th is neither stored nor echoed. The rows hold 78 + 80
    // + 80 + 17 = 255 characters.
    const Session full = typeLines(std::string(256, 'a') + "\r");
    EXPECT_EQ(full.lines[0], std::string(255, 'a'));
    EXPECT_EQ(full.screen, expectedScreen);

    // A character refused at the limit leaves room after an erase.
    const Session edited = typeLines(std::string(256, 'a') + "\bb\r");
    // The Backspace removes the 255th a, not the refused 256th, so 254 remain and b takes the free
    // place.
    EXPECT_EQ(edited.lines[0], std::string(254, 'a') + "b");
    EXPECT_EQ(edited.screen.substr(edited.screen.size() - 5), kErase + "b\n");
}

TEST(TypedKeys, CrLfIsOneEnter) {
    // A line feed straight after a carriage return gives no Enter of its own; otherwise an empty
    // line would stand between 1 and 2.
    EXPECT_EQ(typeLines("1\r\n2\r", 2).lines, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(typeLines("1\r\n2\r", 2).screen, "? 1\n? 2\n");
    // Any other pair is two Enters.
    EXPECT_EQ(typeLines("1\n\n2", 3).lines, (std::vector<std::string>{"1", "", "2"}));
    EXPECT_EQ(typeLines("1\r\r2", 3).lines, (std::vector<std::string>{"1", "", "2"}));
    EXPECT_EQ(typeLines("1\n\r2", 3).lines, (std::vector<std::string>{"1", "", "2"}));
    // Only the first line feed belongs to the carriage return; the second is an Enter and gives
    // the empty line.
    EXPECT_EQ(typeLines("1\r\n\n2", 3).lines, (std::vector<std::string>{"1", "", "2"}));
}

// The end of input is not used up by the line it ends: each later read meets it again at once, yet
// still prints its marker and line end.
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
    EXPECT_EQ(nextInputValue(first).value(), 1.0L);  // 2 and 3 are dropped
    readInputLine(typed.console, line);
    LineValues second{line.text()};
    EXPECT_EQ(nextInputValue(second).value(), 4.0L);
    // Past the last value of a line the reader gives 0 rather than failing.
    EXPECT_EQ(nextInputValue(second).value(), 0.0L);
}

// The reading of a line is bracketed for the terminal's raw mode, also when
// it ends by an exception.
class BracketedKeys : public KeySource {
public:
    explicit BracketedKeys(std::vector<Key> keys) : keys_(std::move(keys)) {}
    Key nextKey() override {
        // A different exception type from the one below: the test expects runtime_error, so a key
        // read outside the brackets fails it instead of passing for the lost keyboard.
        if (!inLine) throw std::logic_error("key read outside a line");
        if (next_ == keys_.size()) throw std::runtime_error("keyboard gone");
        return keys_[next_++];
    }
    void beginLine() override {
        inLine = true;
        ++begun;
    }
    void endLine() override {
        inLine = false;
        ++ended;
    }

    bool inLine = false;
    int begun = 0;
    int ended = 0;

private:
    std::vector<Key> keys_;
    std::size_t next_ = 0;
};

TEST(TypedKeys, RawModeBracketsTheLineEvenWhenReadingFails) {
    // The first line takes the 1 and the Enter. The second takes the 2, then finds no key left and
    // throws in mid-line, with beginLine already called.
    BracketedKeys keys({Key::character('1'), Key::of(Key::Kind::Enter), Key::character('2')});
    StringSink sink;
    Console console(keys, sink);
    InputLine line;
    readInputLine(console, line);
    EXPECT_EQ(keys.begun, 1);
    EXPECT_EQ(keys.ended, 1);
    EXPECT_THROW(readInputLine(console, line), std::runtime_error);
    EXPECT_EQ(keys.begun, 2);
    EXPECT_EQ(keys.ended, 2);
    EXPECT_FALSE(keys.inLine);
}

// ---------------------------------------------------------------------------
// The key decoder on its own: the lone Esc of a terminal.

// Bytes with pauses: a pause makes a timed read time out; a blocking read
// waits it out.
class PausingSource : public ByteSource {
public:
    // Lies outside 0 to 255, so no byte can be taken for a pause.
    static constexpr int kPause = -100;
    explicit PausingSource(std::vector<int> items) : items_(std::move(items)) {}
    int next() override {
        while (pos_ < items_.size() && items_[pos_] == kPause) ++pos_;
        // At the end the position stays put, so every further read gives kEnd again.
        return pos_ < items_.size() ? items_[pos_++] : kEnd;
    }
    // The time limit is ignored: only a scripted pause times out. The pause is used up by that, so
    // the next read gets the byte after it.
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
    // Ends only on EndOfInput, which is recorded too; the source repeats its end, so a decoder in
    // the middle of a sequence still gets there.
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
    // The pause makes the timed read after 27 time out, so Esc stands alone and the bracket and D
    // arrive as ordinary characters.
    EXPECT_EQ(kindsOf({27, P, '[', 'D'}), (std::vector<K>{K::Escape, K::Character, K::Character, K::EndOfInput}));
    // Once the sequence has begun, its later bytes may come slowly.
    EXPECT_EQ(kindsOf({27, 'O', P, 'D'}), (std::vector<K>{K::LeftArrow, K::EndOfInput}));
    EXPECT_EQ(kindsOf({27, P}), (std::vector<K>{K::Escape, K::EndOfInput}));
}

}  // namespace
}  // namespace drill
