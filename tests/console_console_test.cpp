// The console's column rule and its character sets.
#include <gtest/gtest.h>

#include <string>

#include "console/scripted_console.h"
#include "console/text_encoding.h"

namespace drill {
namespace {

// The column returned is where the next character will go, so a row filled to its end reads as
// column 0 of the next row, never as 80. 70 + 10 = 80 still fits; 75 + 6 = 81 does not.
TEST(ConsoleColumns, ItemThatWouldCrossColumn80StartsOnANewLine) {
    ScriptedConsole s;
    s.console.writeItem(std::string(70, 'a'));
    s.console.writeItem(std::string(10, 'b'));  // ends exactly in column 79
    EXPECT_EQ(s.console.column(), 0);           // the console wrapped by itself
    s.console.writeItem(std::string(75, 'c'));
    s.console.writeItem("123456");  // 75 + 6 > 80: a line break first
    EXPECT_EQ(s.shown(), std::string(70, 'a') + std::string(10, 'b') + "\n" + std::string(75, 'c') + "\n123456");
    EXPECT_EQ(s.console.column(), 6);
}

// Two line breaks follow the x's: the console's own after the 80th character and the one writeLine
// always adds.
TEST(ConsoleColumns, FullLineIsFollowedByAnEmptyLine) {
    ScriptedConsole s;
    s.console.writeLine(std::string(80, 'x'));
    s.console.writeLine("next");
    EXPECT_EQ(s.shown(), std::string(80, 'x') + "\n\nnext\n");
}

// After "ab" only 78 columns are left, so the break comes first, and then 170 = 80 + 80 + 10.
TEST(ConsoleColumns, LongItemWrapsEvery80Characters) {
    ScriptedConsole s;
    s.console.writeItem("ab");
    s.console.writeItem(std::string(170, 'z'));
    EXPECT_EQ(s.shown(), "ab\n" + std::string(80, 'z') + "\n" + std::string(80, 'z') + "\n" + std::string(10, 'z'));
    EXPECT_EQ(s.console.column(), 10);
}

TEST(ConsoleColumns, CyrillicLettersCountAsOneColumnEach) {
    for (const Charset charset : {Charset::Cp866, Charset::Utf8}) {
        ScriptedConsole s("", charset);
        std::string line;
        for (int i = 0; i < 40; ++i) line += "Жж";  // 80 characters
        s.console.writeItem(line);
        EXPECT_EQ(s.console.column(), 0);
        // Columns count characters while the output counts bytes: 80 letters give 81 bytes in
        // Cp866 and 161 in UTF-8, the extra one being the line break of the full row.
        const std::size_t bytesPerLetter = charset == Charset::Cp866 ? 1 : 2;
        EXPECT_EQ(s.shown().size(), 80 * bytesPerLetter + 1);
    }
}

TEST(ConsoleColumns, EraseBackStepsOneColumnBack) {
    ScriptedConsole s;
    s.console.writeItem("? 12");
    s.console.eraseBack();
    // Step back, overwrite with a space, step back again: the net move is one column, 4 to 3.
    EXPECT_EQ(s.shown(), "? 12\b \b");
    EXPECT_EQ(s.console.column(), 3);
}

TEST(TextEncoding, CodePage866Letters) {
    // The letters are the ends of the code page's ranges; the small letters break off after п (AF)
    // and go on at р (E0).
    EXPECT_EQ(encodeText("АЯаппрряЁё", Charset::Cp866), "\x80\x9F\xA0\xAF\xAF\xE0\xE0\xEF\xF0\xF1");
    EXPECT_EQ(encodeText(" КОНЕЦ СЧЕТА", Charset::Cp866), " \x8A\x8E\x8D\x85\x96 \x91\x97\x85\x92\x80");
    // Latin letters inside Russian labels stay Latin.
    EXPECT_EQ(encodeText("Tстр", Charset::Cp866), "T\xE1\xE2\xE0");
    EXPECT_EQ(encodeText("Tстр", Charset::Utf8), "Tстр");
    EXPECT_EQ(encodeText("€", Charset::Cp866), "?");
}

TEST(TextEncoding, EveryCyrillicLetterRoundTrips) {
    std::string all;
    for (char32_t c = 0x410; c <= 0x44F; ++c) {
        // Two UTF-8 bytes built by hand: U+0410 gives D0 90. The loop makes 64 letters, and Ёё,
        // which lie outside that range, bring the total to 66.
        all += static_cast<char>(0xC0 | (c >> 6));
        all += static_cast<char>(0x80 | (c & 0x3F));
    }
    all += "Ёё";
    const std::string cp866 = encodeText(all, Charset::Cp866);
    EXPECT_EQ(cp866.size(), 66u);
    EXPECT_EQ(cp866ToUtf8(cp866), all);
}

}  // namespace
}  // namespace drill
