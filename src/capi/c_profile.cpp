// What a machine or drill profile's text says, read as the study command
// reads the file of --machine or --drill: so that a program that keeps
// profiles (the page) shows a profile's name, the inputs a drill fixes and
// the limits a machine adds, or refuses a bad one, without a reader of
// its own that could come to read the file otherwise than the command.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "drillcalc/drillcalc.h"
#include "machine_limits.h"
#include "messages.h"
#include "profile_file.h"
#include "usage_error.h"

namespace {

using nlohmann::json;

enum class Kind { Machine, Drill };

std::optional<Kind> kindNamed(const char* name) {
    if (name == nullptr) return std::nullopt;
    const std::string_view kind(name);
    if (kind == "machine") return Kind::Machine;
    if (kind == "drill") return Kind::Drill;
    return std::nullopt;
}

json machineJson(const drill::study::MachineProfile& machine) {
    json limits = json::array();
    // The speed range is two limits (its lowest and highest speed) of one
    // name: each name once.
    for (const drill::study::Limit& limit : drill::study::machineLimits(machine, drill::study::Units::Own))
        if (std::find(limits.begin(), limits.end(), limit.name) == limits.end()) limits.push_back(limit.name);
    return {{"name", machine.name}, {"inputs", json::object()}, {"tolerances", json::object()}, {"limits", limits}};
}

// The drill's inputs and tolerances by the symbol of the input's column,
// each as its option's value text would give it ("20", "±0.02").
json drillJson(const drill::study::DrillProfile& drill) {
    json inputs = json::object();
    for (std::size_t i = 0; i < drill.values.size(); ++i) {
        if (drill.values[i])
            inputs[std::string(drill::study::symbol(static_cast<drill::study::Column>(i)))] = *drill.values[i];
    }
    json tolerances = json::object();
    for (const std::string& tolerance : drill.tolerances) {
        const std::size_t equals = tolerance.find('=');
        tolerances[tolerance.substr(0, equals)] = tolerance.substr(equals + 1);
    }
    return {{"name", drill.name}, {"inputs", inputs}, {"tolerances", tolerances}, {"limits", json::array()}};
}

// The text handed over in a buffer of the library's own, freed by
// drillcalc_text_free.
char* allocatedCopy(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy == nullptr) throw std::bad_alloc();
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

}  // namespace

extern "C" int drillcalc_profile_json(const char* kind, const char* text, size_t length, const char* language,
                                      char** json_text) {
    const std::optional<Kind> named = kindNamed(kind);
    const std::optional<drill::Language> spoken = language != nullptr ? drill::languageNamed(language) : std::nullopt;
    if (!named || !spoken || json_text == nullptr || (text == nullptr && length != 0)) return DRILLCALC_BAD_ARGUMENT;
    *json_text = nullptr;
    // The statuses a study would end with on this profile: 2 for a
    // refusal, 5 where the memory ran out.
    constexpr int kRefused = 2;
    constexpr int kOutOfMemory = 5;
    try {
        const drill::MessageLanguage inLanguage(*spoken);
        const std::string whole = length == 0 ? std::string() : std::string(text, length);
        int status = 0;
        json said;
        try {
            said = *named == Kind::Machine ? machineJson(drill::study::machineProfileFromText("", whole))
                                           : drillJson(drill::study::drillProfileFromText("", whole));
        } catch (const drill::study::UsageError& e) {
            said = {{"refusal", e.what()}};
            const std::string name = drill::study::profileNameIn(whole);
            if (!name.empty()) said["name"] = name;
            status = kRefused;
        }
        *json_text = allocatedCopy(said.dump(-1, ' ', false, json::error_handler_t::replace));
        return status;
    } catch (...) {
        // Out of memory, the one fault left once the profile's own are
        // caught as refusals.
        return kOutOfMemory;
    }
}

extern "C" void drillcalc_text_free(char* text) { std::free(text); }
