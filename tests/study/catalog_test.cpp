// The catalog of the study command against what the command and its manual
// pages say: every option with its help under its heading in `calc --help`,
// and every input, unit, warning and exit status in the lists of the
// manual page in English and in Russian; and the catalog's shape, which
// programs written elsewhere read.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalog.h"
#include "command.h"
#include "derived_names.h"
#include "drillcalc/arithmetic.h"
#include "support/file_contents.h"

namespace drill {
namespace {

using nlohmann::json;

json catalog() { return json::parse(study::catalogJson()); }

std::string helpText() {
    std::vector<std::string> words{"calc", "--help"};
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(study::runStudyCommand(static_cast<int>(words.size()), argv.data(), out, err), 0) << err.str();
    return out.str();
}

// Runs of blanks and line ends as one blank: CLI11 aligns and wraps.
std::string oneLine(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n';
        if (blank && (out.empty() || out.back() == ' ')) continue;
        out += blank ? ' ' : c;
    }
    return out;
}

// The help's sections by heading ("Limits"), each as one line.
std::map<std::string, std::string> helpSections(const std::string& help) {
    std::map<std::string, std::string> sections;
    std::istringstream in(help);
    std::string heading;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != ' ' && line.back() == ':') {
            heading = line.substr(0, line.size() - 1);
        } else if (!heading.empty() && !line.empty() && line[0] == ' ') {
            sections[heading] += line + "\n";
        } else if (!line.empty()) {
            heading.clear();
        }
    }
    for (auto& [name, text] : sections) text = oneLine(text);
    return sections;
}

// The manual page's text with its escapes of the minus sign undone.
std::string manualPage(const std::string& path) {
    std::string page = testing::fileContents(std::string(DRILLCALC_TEST_DATA) + "/../" + path);
    std::string out;
    for (std::size_t k = 0; k < page.size(); ++k) {
        if (page[k] == '\\' && k + 1 < page.size() && page[k + 1] == '-') continue;
        out += page[k];
    }
    return out;
}

// The lines of the manual page from the line `from` up to the next line
// that begins with `to`.
std::vector<std::string> manualLines(const std::string& page, const std::string& from, const std::string& to) {
    std::istringstream in(page);
    std::vector<std::string> lines;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (inside && line.rfind(to, 0) == 0) break;
        if (inside) lines.push_back(line);
        if (line == from) inside = true;
    }
    EXPECT_FALSE(lines.empty()) << "no '" << from << "' in the manual page";
    return lines;
}

// The words of a .B or .BR request, without its quotes and its ", ".
std::vector<std::string> boldWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line.substr(line.find(' ') + 1));
    for (std::string w; in >> w;) {
        std::erase(w, '"');
        if (!w.empty() && w != ",") words.push_back(w);
    }
    return words;
}

TEST(Catalog, HasItsShape) {
    const json c = catalog();
    EXPECT_EQ(c.at("catalog"), study::kCatalogVersion);
    using Type = json::value_t;
    const Type text = Type::string;
    const Type number = Type::number_float;
    const Type whole = Type::number_unsigned;
    // Each list's members and their types; a member may be null where the
    // second type says so.
    const std::map<std::string, std::map<std::string, std::vector<Type>>> shape{
        {"inputs",
         {{"option", {text}},
          {"symbol", {text}},
          {"meaning", {text}},
          {"ownUnit", {text}},
          {"siUnit", {text}},
          {"siFactor", {number, whole}},
          {"default", {Type::null, number, whole}},
          {"units", {Type::array}}}},
        {"flags",
         {{"name", {text}},
          {"shortName", {text}},
          {"valueName", {text}},
          {"help", {text}},
          {"group", {text}},
          {"repeatable", {Type::boolean}}}},
        {"columns",
         {{"symbol", {text}},
          {"ownUnit", {text}},
          {"siUnit", {text}},
          {"ownUnitShown", {text}},
          {"siUnitShown", {text}},
          {"siFactor", {number, whole}},
          {"kind", {text}},
          {"text", {text}},
          {"meaning", {text}}}},
        {"derivedColumns",
         {{"pattern", {text}}, {"of", {text}}, {"unit", {text}}, {"meaning", {text}}, {"needs", {text}}}},
        {"warnings", {{"name", {text}}, {"bit", {whole}}, {"meaning", {text}}, {"threshold", {text}}}},
        {"faults", {{"error", {whole}}, {"meaning", {text}}}},
        {"bestWords", {{"word", {text}}, {"meaning", {text}}}},
        {"exitStatuses", {{"status", {whole}}, {"meaning", {text}}}},
    };
    EXPECT_EQ(c.size(), shape.size() + 1);
    for (const auto& [list, members] : shape) {
        ASSERT_TRUE(c.contains(list) && c.at(list).is_array() && !c.at(list).empty()) << list;
        for (const json& entry : c.at(list)) {
            EXPECT_EQ(entry.size(), members.size()) << list << ": " << entry;
            for (const auto& [member, types] : members) {
                ASSERT_TRUE(entry.contains(member)) << list << ": " << entry << " has no " << member;
                const Type t = entry.at(member).type();
                EXPECT_NE(std::find(types.begin(), types.end(), t), types.end())
                    << list << "." << member << ": " << entry;
                if (t == text && member != "shortName" && member != "valueName" && member != "of" && member != "unit" &&
                    member != "ownUnit" && member != "siUnit" && member != "ownUnitShown" && member != "siUnitShown") {
                    EXPECT_FALSE(entry.at(member).get<std::string>().empty()) << list << "." << member << ": " << entry;
                }
            }
        }
    }
    for (const json& input : c.at("inputs")) {
        // The first unit is the input's own, the one a bare number is in.
        ASSERT_FALSE(input.at("units").empty()) << input;
        EXPECT_EQ(input.at("units").front().at("name"), input.at("ownUnit")) << input;
        for (const json& unit : input.at("units")) {
            EXPECT_TRUE(unit.at("name").is_string() && unit.at("quantity").is_string() &&
                        unit.at("factor").is_number() && unit.at("divides").is_boolean())
                << unit;
        }
    }
    // The text is made once and kept: the same characters at every call.
    EXPECT_EQ(&study::catalogJson(), &study::catalogJson());
}

TEST(Catalog, NamesEveryOptionWithItsHelp) {
    const std::string help = helpText();
    const std::map<std::string, std::string> sections = helpSections(help);
    const json c = catalog();
    std::set<std::string> named;
    for (const json& flag : c.at("flags")) {
        const std::string name = flag.at("name");
        named.insert(name);
        std::string line = flag.at("shortName").get<std::string>().empty()
                               ? name
                               : flag.at("shortName").get<std::string>() + "," + name;
        if (!flag.at("valueName").get<std::string>().empty()) line += " " + flag.at("valueName").get<std::string>();
        line += " " + flag.at("help").get<std::string>();
        const auto section = sections.find(flag.at("group"));
        ASSERT_NE(section, sections.end()) << "no heading " << flag.at("group") << " in:\n" << help;
        EXPECT_NE((" " + section->second + " ").find(" " + line + " "), std::string::npos)
            << "'" << line << "' not under " << flag.at("group") << ":\n"
            << help;
        // A repeatable option says so in its help.
        EXPECT_EQ(flag.at("repeatable").get<bool>(), line.ends_with("(repeatable)")) << line;
    }
    // And the help offers no option the catalog lacks.
    std::istringstream in(help);
    for (std::string line; std::getline(in, line);) {
        const std::size_t dashes = line.find("--");
        if (line.rfind("  -", 0) != 0 || dashes == std::string::npos) continue;
        const std::string name = line.substr(dashes, line.find(' ', dashes) - dashes);
        EXPECT_TRUE(named.contains(name)) << name << " is in the help, not in the catalog";
    }
    for (const json& status : c.at("exitStatuses")) {
        const std::string words =
            std::to_string(status.at("status").get<int>()) + " " + status.at("meaning").get<std::string>();
        EXPECT_NE(oneLine(help).find(words), std::string::npos) << words << ":\n" << help;
    }
}

// A manual page in one language, and the lines that open its lists in its
// words: the inputs' subsection, the sentence before the units, the line
// that begins the warnings' list and the study's exit statuses' subsection.
struct ManualPage {
    const char* language;
    const char* path;
    const char* inputs;
    const char* units;
    const char* warnings;
    const char* statuses;
};

const ManualPage kManualPages[] = {
    {"English",
     "doc/drillcalc.1",
     ".SS Inputs",
     "The units of each input, its own first:",
     "lists, separated by semicolons, the conditions under which the point's",
     ".SS Exit status of the study command"},
    {"Russian",
     "doc/ru/drillcalc.1",
     ".SS Входные величины",
     "Единицы каждой входной величины, сначала её собственная:",
     "перечисляет через точку с запятой условия, при которых цифры точки",
     ".SS Код завершения команды расчёта"},
};

class CatalogAndManualPage : public ::testing::TestWithParam<ManualPage> {};

INSTANTIATE_TEST_SUITE_P(Languages, CatalogAndManualPage, ::testing::ValuesIn(kManualPages),
                         [](const ::testing::TestParamInfo<ManualPage>& page) {
                             return std::string(page.param.language);
                         });

TEST_P(CatalogAndManualPage, Agree) {
    const ManualPage& language = GetParam();
    const std::string page = manualPage(language.path);
    ASSERT_FALSE(page.empty()) << language.path << " cannot be read";
    const json c = catalog();

    // Every input's option and symbol in the list of inputs, and its units
    // in the list of units.
    const std::vector<std::string> inputs = manualLines(page, language.inputs, ".SS");
    const std::vector<std::string> units = manualLines(page, language.units, ".RE");
    for (const json& input : c.at("inputs")) {
        const std::string option = input.at("option");
        const auto at = std::find_if(
            inputs.begin(), inputs.end(), [&](const std::string& l) { return l.rfind(".BI " + option + " ", 0) == 0; });
        ASSERT_NE(at, inputs.end()) << option << " is not in the manual page's inputs";
        std::string entry;
        for (auto l = at + 1; l != inputs.end() && l->rfind(".TP", 0) != 0 && l->rfind(".PP", 0) != 0; ++l) {
            entry += *l + "\n";
        }
        EXPECT_NE(entry.find(" " + input.at("symbol").get<std::string>()), std::string::npos) << option << ":\n"
                                                                                              << entry;
        std::string row;
        for (auto l = units.begin(); l != units.end(); ++l) {
            if (l->rfind(".B", 0) != 0) continue;
            const std::vector<std::string> options = boldWords(*l);
            if (std::find(options.begin(), options.end(), option) == options.end()) continue;
            for (auto r = l + 1; r != units.end() && r->rfind(".", 0) != 0; ++r) row += *r + "\n";
        }
        ASSERT_FALSE(row.empty()) << option << " is not in the manual page's units";
        for (const json& unit : input.at("units")) {
            EXPECT_NE(row.find(unit.at("name").get<std::string>()), std::string::npos)
                << option << ": " << unit.at("name") << " not in:\n"
                << row;
        }
    }

    // The same warnings, named in the list under the warnings column, each
    // entry with the figures of its threshold (but a sign's 0).  Only the entries' headings
    // are bold there; the text of an entry is the lines after its heading.
    std::map<std::string, std::string> entries;
    std::vector<std::string> heading;
    for (const std::string& line : manualLines(page, language.warnings, ".RE")) {
        if (line.rfind(".TP", 0) == 0) {
            heading.clear();
        } else if (heading.empty() && (line.rfind(".B ", 0) == 0 || line.rfind(".BR ", 0) == 0)) {
            heading = boldWords(line);
            for (const std::string& w : heading) entries[w];
        } else {
            for (const std::string& w : heading) entries[w] += line + "\n";
        }
    }
    std::set<std::string> catalogued;
    for (const json& w : c.at("warnings")) {
        const std::string name = w.at("name");
        catalogued.insert(name);
        const auto entry = entries.find(name);
        ASSERT_NE(entry, entries.end()) << name << " is not in the manual page";
        const std::string threshold = w.at("threshold");
        const std::regex figure("[0-9]+(\\.[0-9]+)?");
        for (auto f = std::sregex_iterator(threshold.begin(), threshold.end(), figure); f != std::sregex_iterator();
             ++f) {
            // A sign (<= 0, < 0) the page says in words: "not positive".
            if (f->str() == "0") continue;
            const std::regex same("(^|[^0-9.])" + std::regex_replace(f->str(), std::regex("\\."), "\\.") +
                                  "([^0-9]|$)");
            EXPECT_TRUE(std::regex_search(entry->second, same))
                << name << ": " << f->str() << " of '" << threshold << "' not in:\n"
                << entry->second;
        }
    }
    for (const auto& [name, text] : entries) EXPECT_TRUE(catalogued.contains(name)) << name << " is not in the catalog";

    // The same exit statuses.
    std::set<int> documented;
    const std::vector<std::string> statuses = manualLines(page, language.statuses, ".SH");
    for (std::size_t k = 0; k + 1 < statuses.size(); ++k) {
        if (statuses[k].rfind(".TP", 0) == 0 && statuses[k + 1].rfind(".B ", 0) == 0) {
            documented.insert(std::stoi(statuses[k + 1].substr(3)));
        }
    }
    std::set<int> catalogStatuses;
    for (const json& s : c.at("exitStatuses")) catalogStatuses.insert(s.at("status").get<int>());
    EXPECT_EQ(documented, catalogStatuses);
}

// The patterns of the derived columns name what the study reads back as
// derived (an input file of rows the study wrote), and the faults' meanings
// are the core's own.
TEST(Catalog, PatternsAndFaultsAreTheCommandsOwn) {
    const json c = catalog();
    const std::map<std::string, std::string> example{{"quantity", "Np"}, {"result", "Temp"}, {"", ""}};
    for (const json& d : c.at("derivedColumns")) {
        const std::string of = d.at("of");
        if (of == "carried") continue;
        std::string name = d.at("pattern");
        if (const std::size_t at = name.find("NAME"); at != std::string::npos) name.replace(at, 4, example.at(of));
        EXPECT_TRUE(study::isDerivedColumnName(name)) << name;
    }
    for (const json& f : c.at("faults")) {
        EXPECT_STRNE(describe(static_cast<ErrorNumber>(f.at("error").get<int>())), "unknown error") << f;
    }
}

}  // namespace
}  // namespace drill
