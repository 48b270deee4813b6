// The catalog and the study call in the language the caller names, beside
// the English of the calls without one and whatever the process's locale.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "drillcalc/drillcalc.h"
#include "support/study_options.h"

namespace drill {
namespace {

using nlohmann::json;

struct Outcome {
    int returned = 0;
    std::string rows, messages, help;
};

Outcome studyIn(const char* language, const std::vector<std::string>& words) {
    std::vector<const char*> args;
    args.reserve(words.size());
    for (const std::string& w : words) args.push_back(w.c_str());
    drillcalc_study_result r{};
    r.size = sizeof r;
    Outcome o;
    o.returned =
        drillcalc_study_in(language, static_cast<int>(args.size()), args.data(), nullptr, nullptr, nullptr, &r);
    if (o.returned == DRILLCALC_BAD_ARGUMENT) return o;
    o.rows.assign(r.rows, r.rows_length);
    o.messages.assign(r.messages, r.messages_length);
    if (r.help != nullptr) o.help.assign(r.help, r.help_length);
    drillcalc_study_result_free(&r);
    return o;
}

// The entry of a catalog's list whose `key` is `value`.
const json& entryOf(const json& list, const char* key, const std::string& value) {
    for (const json& entry : list) {
        if (entry[key] == value) return entry;
    }
    throw std::runtime_error(std::string("no entry with ") + key + " " + value);
}

TEST(CLanguage, CatalogInALanguage) {
    ASSERT_NE(drillcalc_catalog_json_in("en"), nullptr);
    EXPECT_STREQ(drillcalc_catalog_json_in("en"), drillcalc_catalog_json());
    const json english = json::parse(drillcalc_catalog_json());
    const json russian = json::parse(drillcalc_catalog_json_in("ru"));
    EXPECT_EQ(entryOf(russian["inputs"], "option", "--feed")["meaning"], "подача");
    EXPECT_EQ(entryOf(english["inputs"], "option", "--feed")["meaning"], "feed");
    // What programs match on is the same in both.
    EXPECT_EQ(entryOf(russian["inputs"], "option", "--feed")["symbol"], "S");
    EXPECT_EQ(entryOf(russian["inputs"], "option", "--feed")["ownUnit"], "cm/rev");
    EXPECT_EQ(russian["warnings"][1]["name"], english["warnings"][1]["name"]);
    EXPECT_NE(russian["warnings"][1]["meaning"], english["warnings"][1]["meaning"]);
    // Each column as it was but for its meaning and its units as people
    // read them (what a program reads, ownUnit and siUnit, stays).
    ASSERT_EQ(russian["columns"].size(), english["columns"].size());
    EXPECT_EQ(entryOf(russian["columns"], "symbol", "p")["ownUnitShown"], "кГ/см²");
    EXPECT_EQ(entryOf(english["columns"], "symbol", "p")["ownUnitShown"], "kG/cm²");
    for (std::size_t k = 0; k < english["columns"].size(); ++k) {
        json ru = russian["columns"][k];
        json en = english["columns"][k];
        EXPECT_NE(ru["meaning"], en["meaning"]) << en["symbol"];
        for (const char* shown : {"meaning", "ownUnitShown", "siUnitShown"}) {
            ru.erase(shown);
            en.erase(shown);
        }
        EXPECT_EQ(ru, en);
    }
    // The arithmetic faults by the same numbers, each meaning said in the
    // language (the core that raises them speaks English).
    ASSERT_EQ(russian["faults"].size(), english["faults"].size());
    for (std::size_t k = 0; k < english["faults"].size(); ++k) {
        EXPECT_EQ(russian["faults"][k]["error"], english["faults"][k]["error"]);
        EXPECT_NE(russian["faults"][k]["meaning"], english["faults"][k]["meaning"]) << english["faults"][k];
    }
    EXPECT_EQ(entryOf(english["faults"], "meaning", "division by zero")["error"], 11);
    EXPECT_EQ(entryOf(russian["faults"], "meaning", "деление на нуль")["error"], 11);
    EXPECT_EQ(russian["bestWords"][0]["word"], english["bestWords"][0]["word"]);
    EXPECT_NE(russian["bestWords"][0]["meaning"], english["bestWords"][0]["meaning"]);
    for (const char* unknown : {"de", "RU", "", "ru_RU"}) EXPECT_EQ(drillcalc_catalog_json_in(unknown), nullptr);
    EXPECT_EQ(drillcalc_catalog_json_in(nullptr), nullptr);
}

TEST(CLanguage, StudyInALanguage) {
    const Outcome help = studyIn("ru", {"--help"});
    EXPECT_NE(help.help.find("Исходные данные:"), std::string::npos);
    const Outcome usage = studyIn("ru", {"--units", "metric"});
    EXPECT_EQ(usage.returned, 2);
    EXPECT_NE(usage.messages.find("Подробнее"), std::string::npos) << usage.messages;
    const Outcome english = studyIn("en", {"--units", "metric"});
    EXPECT_NE(english.messages.find("Try 'drillcalc calc --help'"), std::string::npos);

    // A reason put together from the value's grammar and its units, and a
    // fault's meaning in the message that no point has a best.
    EXPECT_NE(
        studyIn("ru", testing::setting(testing::workedExampleOptions(), "--feed", "0.01x"))
            .messages.find("--feed: '0.01x': 'x' — не единица S; задайте cm/rev, mm/rev, in/rev, mm/min или in/min"),
        std::string::npos);
    const std::vector<std::string> faulting =
        testing::with(testing::setting(testing::workedExampleOptions(), "--diameter", "0"), {"--best", "max:S"});
    EXPECT_NE(studyIn("ru", faulting).messages.find("ошибка 11, деление на нуль, в месте 510"), std::string::npos);
    EXPECT_NE(studyIn("en", faulting).messages.find("error 11, division by zero, at location 510"), std::string::npos);

    // The call's own refusal of a byte no command line can pass.
    const std::string nul("0.01\0x", 6);
    const char* const words[] = {"--feed", nul.data()};
    const std::size_t lengths[] = {6, nul.size()};
    drillcalc_study_result refused{};
    refused.size = sizeof refused;
    ASSERT_EQ(drillcalc_study_in("ru", 2, words, lengths, nullptr, nullptr, &refused), 2);
    EXPECT_EQ(std::string(refused.messages, refused.messages_length),
              "drillcalc calc: --feed: '0.01'$'\\000''x' содержит нулевой байт, который командная строка передать не "
              "может\nПодробнее: 'drillcalc calc --help'.\n");
    drillcalc_study_result_free(&refused);

    const std::vector<std::string> point = testing::with(testing::workedExampleOptions(), {"--format", "csv"});
    EXPECT_EQ(studyIn("ru", point).rows, studyIn("en", point).rows);

    for (const char* unknown : {"de", "", static_cast<const char*>(nullptr)})
        EXPECT_EQ(studyIn(unknown, {"--help"}).returned, DRILLCALC_BAD_ARGUMENT);
}

TEST(CLanguage, ThreadsKeepTheirOwnLanguages) {
    std::string russian;
    std::string english;
    std::thread a([&] { russian = studyIn("ru", {"--help"}).help; });
    std::thread b([&] { english = studyIn("en", {"--help"}).help; });
    a.join();
    b.join();
    EXPECT_NE(russian.find("Исходные данные:"), std::string::npos);
    EXPECT_NE(english.find("Inputs:"), std::string::npos);
    // The call without a language is English after either.
    drillcalc_study_result r{};
    r.size = sizeof r;
    const char* args[] = {"--help"};
    drillcalc_study(1, args, nullptr, nullptr, nullptr, &r);
    EXPECT_NE(std::string(r.help, r.help_length).find("Inputs:"), std::string::npos);
    drillcalc_study_result_free(&r);
}

}  // namespace
}  // namespace drill
