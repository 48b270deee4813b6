/*
 * Decides whether a profile argument is a file's path, and otherwise lists the paths a bare name
 * could stand for. Nothing is opened here: both functions work on the strings and settings passed
 * in, and the order of the list is the order of preference.
 */
#include "profile_places.h"

namespace drill::study {

bool namesProfileFile(std::string_view name, bool windows) {
    const std::string_view suffix = ".toml";
    if (name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix) return true;
    return name.find('/') != std::string_view::npos || (windows && name.find('\\') != std::string_view::npos);
}

std::vector<std::string> profilePlaces(std::string_view name, ProfileKind kind, const ProfileFolders& folders) {
    const char separator = folders.windows ? '\\' : '/';
    const std::string file =
        std::string(kind == ProfileKind::Drill ? "drills" : "machines") + separator + std::string(name) + ".toml";
    std::vector<std::string> places;
    auto in = [&](std::string folder) {
        // An empty entry of the list names no folder (not the current one).
        if (folder.empty()) return;
        if (folder.back() != '/' && folder.back() != separator) folder += separator;
        places.push_back(folder + file);
    };
    if (folders.profiles) {
        const char listSeparator = folders.windows ? ';' : ':';
        std::size_t start = 0;
        // The `<=` lets the loop reach an empty last entry and still end: "/a:/b" has starts 0 and
        // 3, then 6, past its size of 5.
        while (start <= folders.profiles->size()) {
            std::size_t end = folders.profiles->find(listSeparator, start);
            if (end == std::string::npos) end = folders.profiles->size();
            in(folders.profiles->substr(start, end - start));
            start = end + 1;
        }
    }
    const std::string own = std::string(1, separator) + "drillcalc";
    // An empty variable counts as unset, so it falls through to the home folder.
    if (folders.configHome && !folders.configHome->empty()) {
        in(*folders.configHome + own);
    } else if (!folders.windows && folders.home && !folders.home->empty()) {
        in(*folders.home + "/.config" + own);
    }
    return places;
}

}  // namespace drill::study
