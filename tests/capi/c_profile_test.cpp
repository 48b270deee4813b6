// A profile's text read by the C call as the study reads the file: what a
// good machine and drill give, each kind of refusal at its place, in the
// language asked for, and the arguments the call refuses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "drillcalc/drillcalc.h"

namespace drill {
namespace {

using nlohmann::json;

struct Said {
    int status = 0;
    std::string text;  // the call's JSON
    json body() const { return text.empty() ? json() : json::parse(text); }
};

Said profileJson(const char* kind, const std::string& text, const char* language = "en") {
    char* out = nullptr;
    Said said;
    said.status = drillcalc_profile_json(kind, text.data(), text.size(), language, &out);
    if (out != nullptr) said.text = out;
    drillcalc_text_free(out);
    return said;
}

TEST(CProfile, GoodMachineNamesItselfAndTheLimitsItAdds) {
    const Said said = profileJson("machine",
                                  "name = \"BTA 1\"\n"
                                  "[spindle]\nspeed = \"50:3000\"\npower = 11\nbase-speed = 1000\n"
                                  "[axis]\nthrust = \"1500 N\"\n"
                                  "[coolant]\nflow = 60\n");
    ASSERT_EQ(said.status, 0) << said.body();
    EXPECT_EQ(said.body(), json::parse(R"({"name": "BTA 1", "inputs": {}, "tolerances": {},
                  "limits": ["machine.speed", "machine.power", "machine.torque", "machine.thrust",
                             "machine.flow"]})"));
}

TEST(CProfile, GoodDrillGivesItsInputsAsValueTexts) {
    const Said said = profileJson("drill",
                                  "name = \"BTA 20\"\ndiameter = \"0.75in\"\nouter-angle = 18\nrake = 2.5\n"
                                  "[tolerance]\ndiameter = \"±0.02\"\n");
    ASSERT_EQ(said.status, 0) << said.body();
    EXPECT_EQ(said.body(), json::parse(R"({"name": "BTA 20", "inputs": {"Dc": "0.75in", "phiOuter": "18",
        "Gam": "2.5"}, "tolerances": {"Dc": "±0.02"}, "limits": []})"));
}

TEST(CProfile, AProfileWithoutANameOrFiguresIsStillOne) {
    for (const char* kind : {"machine", "drill"}) {
        const Said said = profileJson(kind, "");
        EXPECT_EQ(said.status, 0) << kind;
        EXPECT_EQ(said.body()["name"], "") << kind;
    }
}

// Each way a profile is refused, with the place the refusal starts at and
// what it names: the file's place without a file's name.
TEST(CProfile, RefusalsSayWhereAndWhy) {
    struct Case {
        const char* kind;
        std::string text;
        std::string starts;  // the refusal's beginning
        std::string names;   // and something it says
    };
    const Case cases[] = {
        {"machine", "name = \"a\"\n[spindle\n", "2:", "TOML"},
        {"machine", "name = \"a\"\nspeed = 5\n", "2:1: ", "'speed' is not a key of a machine profile"},
        {"machine", "[axis]\nforce = 5\n", "2:1: ", "'axis.force'"},
        {"machine", "name = 5\n", "1:8: name: ", "quotes"},
        {"machine", "[axis]\nthrust = \"5 bar\"\n", "2:10: axis.thrust: ", "'bar' is not a unit of it"},
        {"machine", "[spindle]\npower = -1\nbase-speed = 10\n", "2:9: spindle.power: ", "not above 0"},
        {"machine", "[spindle]\nspeed = \"300:50\"\n", "2:9: spindle.speed: ", "the lowest speed is above"},
        {"machine", "[spindle]\nefficiency = 0.5\n", "2:14: spindle.efficiency: ", "spindle.power"},
        {"machine", "spindle = 3\n", "1:11: spindle: ", "is a section"},
        {"drill", "diameter = \"20 kg\"\n", "1:12: diameter: ", "is not a value of Dc"},
        {"drill", "[tolerance]\ndiameter = \"0.02\"\n", "2:12: tolerance.diameter: ", ""},
        {"drill", "name = \"a\"\nname = \"b\"\n", "2:", "TOML"},
        // A NUL is the text's own byte, refused where it stands.
        {"drill", std::string("name = \"a\0b\"\n", 12), "1:", "TOML"},
    };
    for (const Case& c : cases) {
        const Said said = profileJson(c.kind, c.text);
        EXPECT_EQ(said.status, 2) << c.text;
        const std::string refusal = said.body().value("refusal", "");
        EXPECT_EQ(refusal.substr(0, c.starts.size()), c.starts) << refusal;
        EXPECT_NE(refusal.find(c.names), std::string::npos) << refusal;
        EXPECT_EQ(refusal.find("drillcalc"), std::string::npos) << refusal;
    }
}

// A refused profile still says the name it gives itself, for the keeper to
// call it by.
TEST(CProfile, RefusalIsInTheLanguageAskedAndNamesTheProfile) {
    const std::string text = "name = \"Bad\"\n[spindle]\npower = -1\nbase-speed = 10\n";
    const std::string english = profileJson("machine", text, "en").body()["refusal"];
    const Said russian = profileJson("machine", text, "ru");
    EXPECT_EQ(russian.status, 2);
    const std::string said = russian.body()["refusal"];
    EXPECT_NE(said, english);
    EXPECT_EQ(said.rfind("3:9: spindle.power: ", 0), 0U) << said;
    EXPECT_EQ(russian.body()["name"], "Bad");
    // The language is the call's alone: the next call in English is.
    EXPECT_EQ(profileJson("machine", text, "en").body()["refusal"], english);
}

TEST(CProfile, BadArgumentsAreRefusedAndLeaveTheResultAlone) {
    char marker = 0;
    char* out = &marker;
    const char text[] = "name = \"a\"\n";
    EXPECT_EQ(drillcalc_profile_json("tool", text, sizeof text - 1, "en", &out), DRILLCALC_BAD_ARGUMENT);
    EXPECT_EQ(drillcalc_profile_json(nullptr, text, sizeof text - 1, "en", &out), DRILLCALC_BAD_ARGUMENT);
    EXPECT_EQ(drillcalc_profile_json("drill", text, sizeof text - 1, "de", &out), DRILLCALC_BAD_ARGUMENT);
    EXPECT_EQ(drillcalc_profile_json("drill", text, sizeof text - 1, nullptr, &out), DRILLCALC_BAD_ARGUMENT);
    EXPECT_EQ(drillcalc_profile_json("drill", nullptr, 3, "en", &out), DRILLCALC_BAD_ARGUMENT);
    EXPECT_EQ(out, &marker);
    EXPECT_EQ(drillcalc_profile_json("drill", text, sizeof text - 1, "en", nullptr), DRILLCALC_BAD_ARGUMENT);
    // No text at all is an empty profile.
    EXPECT_EQ(drillcalc_profile_json("drill", nullptr, 0, "en", &out), 0);
    drillcalc_text_free(out);
    drillcalc_text_free(nullptr);
}

}  // namespace
}  // namespace drill
