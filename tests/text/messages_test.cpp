// The study command's texts in their languages: the catalog built into the
// program, read without the operating system, and what a broken or
// missing one leaves (English, never a blank).
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "embedded_catalogs.h"
#include "message_catalog.h"
#include "messages.h"

namespace drill {
namespace {

// The numbers of the {n} places a text holds.
std::multiset<std::string> placesOf(std::string_view text) {
    std::multiset<std::string> places;
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) break;
        places.emplace(text.substr(open, close - open + 1));
    }
    return places;
}

// The originals of a compiled catalog (little-endian, as msgfmt writes it
// here): the count at 8, the table of lengths and offsets at the offset at 12.
std::vector<std::string_view> originalsOf(std::string_view mo) {
    auto word = [&](std::size_t at) {
        std::uint32_t w = 0;
        for (int i = 3; i >= 0; --i) w = (w << 8) | static_cast<unsigned char>(mo[at + static_cast<std::size_t>(i)]);
        return static_cast<std::size_t>(w);
    };
    std::vector<std::string_view> originals;
    for (std::size_t i = 0; i < word(8); ++i) {
        const std::size_t entry = word(12) + 8 * i;
        originals.push_back(mo.substr(word(entry + 4), word(entry)));
    }
    return originals;
}

TEST(MessageCatalog, BuiltInCatalogTranslatesEveryTextWithItsPlaces) {
    const std::optional<MessageCatalog> catalog = MessageCatalog::read(russianCatalogBytes());
    ASSERT_TRUE(catalog.has_value());
    const std::vector<std::string_view> originals = originalsOf(russianCatalogBytes());
    ASSERT_GT(originals.size(), 1U);
    for (const std::string_view english : originals) {
        if (english.empty()) continue;  // the header
        const std::string_view russian = catalog->find(english).value_or("");
        EXPECT_FALSE(russian.empty()) << english;
        // A translation that lost or added a place would drop a value or
        // print a brace.
        EXPECT_EQ(placesOf(english), placesOf(russian)) << english;
    }
    EXPECT_EQ(catalog->find("feed"), "подача");
    EXPECT_EQ(catalog->find("no such text"), std::nullopt);
}

TEST(MessageCatalog, BrokenBytesAreNoCatalog) {
    const std::string good(russianCatalogBytes());
    std::string wrongMagic = good;
    wrongMagic[0] = 'x';
    std::string pastTheEnd = good;
    // The first original's offset (at 12, the originals' table) beyond the bytes.
    const std::size_t table = static_cast<unsigned char>(good[12]) | (static_cast<unsigned char>(good[13]) << 8);
    pastTheEnd[table + 4] = pastTheEnd[table + 5] = pastTheEnd[table + 6] = pastTheEnd[table + 7] = '\xff';
    for (const std::string& bytes :
         {std::string(), good.substr(0, 19), good.substr(0, good.size() / 2), wrongMagic, pastTheEnd}) {
        EXPECT_FALSE(MessageCatalog::read(bytes).has_value()) << bytes.size();
    }
}

TEST(MessageCatalog, OriginalsOutOfOrderAreNoCatalog) {
    // Two entries, "b" then "a": a catalog the halving lookup would miss in.
    std::string mo;
    auto word = [&](std::uint32_t w) {
        for (int i = 0; i < 4; ++i) mo += static_cast<char>((w >> (8 * i)) & 0xFF);
    };
    word(0x950412de);
    word(0);
    word(2);
    word(28);
    word(44);
    word(0);
    word(60);
    // originals at 28, translations at 44, strings from 60
    word(1), word(60), word(1), word(62);
    word(1), word(64), word(1), word(66);
    mo += std::string("b\0a\0B\0A\0", 8);
    EXPECT_FALSE(MessageCatalog::read(mo).has_value());
    std::swap(mo[60], mo[62]);
    std::swap(mo[64], mo[66]);
    ASSERT_TRUE(MessageCatalog::read(mo).has_value());
    EXPECT_EQ(MessageCatalog::read(mo)->find("b"), "B");
}

TEST(Messages, LanguageOfTheLocaleName) {
    const struct {
        const char* name;
        Language language;
    } cases[] = {
        {"ru_RU.UTF-8", Language::Russian},
        {"ru_UA.utf8@euro", Language::Russian},
        {"ru", Language::Russian},
        {"C", Language::English},
        {"C.UTF-8", Language::English},
        {"POSIX", Language::English},
        {"en_GB.UTF-8", Language::English},
        {"", Language::English},
        {"rus", Language::English},
        {"de_DE.UTF-8", Language::English},
    };
    for (const auto& c : cases) EXPECT_EQ(languageOfLocale(c.name), c.language) << c.name;
    EXPECT_EQ(languageNamed("ru"), Language::Russian);
    EXPECT_EQ(languageNamed("en"), Language::English);
    EXPECT_EQ(languageNamed("RU"), std::nullopt);
    EXPECT_EQ(languageNamed(""), std::nullopt);
}

TEST(Messages, TextsFollowTheLanguageOfTheirThread) {
    EXPECT_EQ(tr("feed"), "feed");
    {
        const MessageLanguage russian(Language::Russian);
        EXPECT_EQ(tr("feed"), "подача");
        // A text the catalog lacks stays English, never blank.
        EXPECT_EQ(tr("a text of no catalog"), "a text of no catalog");
        std::string elsewhere;
        std::thread([&] { elsewhere = tr("feed"); }).join();
        EXPECT_EQ(elsewhere, "feed");
        {
            const MessageLanguage english(Language::English);
            EXPECT_EQ(tr("feed"), "feed");
        }
        EXPECT_EQ(tr("feed"), "подача");
    }
    EXPECT_EQ(tr("feed"), "feed");
}

TEST(Messages, FormattedPutsTheArgumentsInTheirPlaces) {
    EXPECT_EQ(formatted("{1} before {0}", {"a", "b"}), "b before a");
    EXPECT_EQ(formatted("{0}{0}", {"x"}), "xx");
    // Braces that name no argument are the text's own.
    EXPECT_EQ(formatted("{2} {x} {} {", {"a"}), "{2} {x} {} {");
}

}  // namespace
}  // namespace drill
