// The console's column rule and its character sets.
#include <gtest/gtest.h>

#include <string>

#include "console_text.h"
#include "encoding_lookup.h"
#include "support/charsets.h"
#include "support/scripted_console.h"

namespace drill {
namespace {

TEST(ConsoleColumns, ItemThatWouldCrossColumn80StartsOnANewLine) {
    ScriptedConsole s;
    s.console.writeItem(std::string(70, 'a'));
    s.console.writeItem(std::string(10, 'b'));  // ends exactly in column 79: the console wraps
    s.console.writeItem(std::string(75, 'c'));
    s.console.writeItem("123456");              // 75 + 6 > 80: a line break first
    s.console.writeItem(std::string(74, 'd'));  // 6 + 74 = 80 fits, and wraps
    EXPECT_EQ(s.shown(),
              std::string(70, 'a') + std::string(10, 'b') + "\n" + std::string(75, 'c') + "\n123456" +
                  std::string(74, 'd') + "\n");
}

TEST(ConsoleColumns, FullLineIsFollowedByAnEmptyLine) {
    ScriptedConsole s;
    s.console.writeItem(std::string(80, 'x'));
    s.console.lineBreak();
    s.console.writeLine(ConsoleText{"next"});
    EXPECT_EQ(s.shown(), std::string(80, 'x') + "\n\nnext\n");
}

TEST(ConsoleColumns, LongItemWrapsEvery80Characters) {
    ScriptedConsole s;
    s.console.writeItem("ab");
    s.console.writeItem(std::string(170, 'z'));
    s.console.writeItem(std::string(71, 'y'));  // 10 + 71 > 80
    EXPECT_EQ(s.shown(),
              "ab\n" + std::string(80, 'z') + "\n" + std::string(80, 'z') + "\n" + std::string(10, 'z') + "\n" +
                  std::string(71, 'y'));
}

TEST(ConsoleColumns, CyrillicLettersCountAsOneColumnEach) {
    for (const Charset charset : {Charset::Cp866, Charset::Utf8}) {
        ScriptedConsole s("", charset);
        std::string line;
        for (int i = 0; i < 40; ++i) line += "Жж";  // 80 characters
        s.console.writeItem(line);
        const std::size_t bytesPerLetter = charset == Charset::Cp866 ? 1 : 2;
        EXPECT_EQ(s.shown().size(), 80 * bytesPerLetter + 1);
        EXPECT_EQ(s.shown().back(), '\n');
    }
}

TEST(ConsoleColumns, EraseBackStepsOneColumnBack) {
    ScriptedConsole s;
    s.console.writeItem("? 12");
    s.console.eraseBack();
    s.console.writeItem(std::string(77, 'e'));  // 3 + 77 = 80: no break in front
    EXPECT_EQ(s.shown(), "? 12\b \b" + std::string(77, 'e') + "\n");
}

// A fixed text is encoded when the program is compiled, to the same bytes
// the console would write for it, and takes as many columns as it has
// characters.
TEST(ConsoleText, EncodedOnceForBothCharsets) {
    constexpr std::string_view utf8 = " Продолж. с изменением Рсож, Tстр- 2";
    constexpr ConsoleText text{utf8.data()};
    EXPECT_EQ(text.bytes(Charset::Cp866), testing::encodeText(utf8, Charset::Cp866));
    EXPECT_EQ(text.bytes(Charset::Utf8), utf8);
    EXPECT_EQ(text.columns(), 36u);
    for (const Charset charset : {Charset::Cp866, Charset::Utf8}) {
        ScriptedConsole s("", charset);
        s.console.writeItem(std::string(50, '.'));
        s.console.writeLine(text);  // 50 + 36 > 80
        EXPECT_EQ(s.shown(), std::string(50, '.') + "\n" + std::string(text.bytes(charset)) + "\n");
    }
}

TEST(TextEncoding, CodePage866Letters) {
    EXPECT_EQ(testing::encodeText("АЯаппрряЁё", Charset::Cp866), "\x80\x9F\xA0\xAF\xAF\xE0\xE0\xEF\xF0\xF1");
    EXPECT_EQ(testing::encodeText(" КОНЕЦ СЧЕТА", Charset::Cp866), " \x8A\x8E\x8D\x85\x96 \x91\x97\x85\x92\x80");
    // Latin letters inside Russian labels stay Latin.
    EXPECT_EQ(testing::encodeText("Tстр", Charset::Cp866), "T\xE1\xE2\xE0");
    EXPECT_EQ(testing::encodeText("Tстр", Charset::Utf8), "Tстр");
    EXPECT_EQ(testing::encodeText("€", Charset::Cp866), "?");
}

TEST(TextEncoding, EveryCyrillicLetterRoundTrips) {
    std::string all;
    for (char32_t c = 0x410; c <= 0x44F; ++c) {
        all += static_cast<char>(0xC0 | (c >> 6));
        all += static_cast<char>(0x80 | (c & 0x3F));
    }
    all += "Ёё";
    const std::string cp866 = testing::encodeText(all, Charset::Cp866);
    EXPECT_EQ(cp866.size(), 66u);
    EXPECT_EQ(testing::cp866ToUtf8(cp866), all);
}

// Character sets by the names iconv knows: the built-in ones under their
// names, others as tables of their Cyrillic letters, and those the console
// cannot write in.
TEST(EncodingLookup, ByName) {
    struct Case {
        const char* name;
        bool known;
        bool usable;
        std::string letters;  // "Жж" in the encoding found
    };
    const Case cases[] = {
        {"UTF-8", true, true, "Жж"},
        {"utf8", true, true, "Жж"},
        {"IBM866", true, true, "\x86\xa6"},
        {"CP866", true, true, "\x86\xa6"},
        {"KOI8-R", true, true, "\xf6\xd6"},
        {"CP1251", true, true, "\xc6\xe6"},
        {"ASCII", true, false, ""},       // no Cyrillic letters
        {"ISO-8859-1", true, false, ""},  // none either
        {"UTF-16", true, false, ""},      // ASCII in two bytes each
        {"UTF-7", true, false, ""},       // "+" written as "+-"
        // Two bytes a letter, with no shift state.
        {"SHIFT_JIS", true, true, "\x84\x47\x84\x77"},
        {"EUC-JP", true, true, "\xa7\xa8\xa7\xd8"},
        // ASCII as it is, but a letter shifted in and out by escape
        // sequences or SO and SI: a terminal would act on them.
        {"ISO-2022-JP", true, false, ""},
        {"ISO-2022-JP-2", true, false, ""},
        {"ISO-2022-CN", true, false, ""},
        {"ISO-2022-KR", true, false, ""},  // its designation before the first character
        {"no-such-charset", false, false, ""},
        {"", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EncodingLookup found = lookUpEncoding(c.name);
        EXPECT_EQ(found.known, c.known);
        ASSERT_EQ(found.encoding.has_value(), c.usable);
        if (!c.usable) continue;
        std::string bytes;
        found.encoding->append(bytes, U'Ж');
        found.encoding->append(bytes, U'ж');
        EXPECT_EQ(bytes, c.letters);
    }
    // The built-in character sets keep their compile-time texts.
    EXPECT_TRUE(lookUpEncoding("CP866").encoding->isBuiltIn());
    EXPECT_TRUE(lookUpEncoding("UTF-8").encoding->isBuiltIn());
    EXPECT_FALSE(lookUpEncoding("KOI8-R").encoding->isBuiltIn());
}

// A fixed text in a character set that is not built in is encoded when it
// is first written and kept; each text keeps its own bytes, also when two
// texts are written through temporaries that may share an address.
TEST(ConsoleText, InAnotherCharsetEachTextKeepsItsOwnBytes) {
    const std::optional<Encoding> koi8 = lookUpEncoding("KOI8-R").encoding;
    ASSERT_TRUE(koi8.has_value());
    StringByteSource noKeys("");
    KeyDecoder keys(noKeys);
    StringSink screen;
    Console console(keys, screen, *koi8);
    for (int i = 0; i < 2; ++i) {
        console.writeLine(ConsoleText{"Да"});
        console.writeLine(ConsoleText{"Нет"});
    }
    console.writeItem(std::string(70, '.'));
    console.writeLine(ConsoleText{" КОНЕЦ СЧЕТА"});  // 70 + 12 > 80: a new line first
    console.flush();
    EXPECT_EQ(screen.bytes(),
              std::string("\xe4\xc1\n\xee\xc5\xd4\n\xe4\xc1\n\xee\xc5\xd4\n") + std::string(70, '.') +
                  "\n \xeb\xef\xee\xe5\xe3 \xf3\xfe\xe5\xf4\xe1\n");
}

}  // namespace
}  // namespace drill
