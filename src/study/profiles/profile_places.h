// Where a profile named by a bare name is looked for: --drill BTA20 and
// --machine lathe-3 name a profile of a folder of profiles, where
// --drill ./BTA20.toml names a file.
//
// A name is a file's when it holds a folder separator ('/', and '\' on
// Windows) or ends in ".toml".  Otherwise the profile is the file
// NAME.toml in the kind's folder (drills/ or machines/) of each folder of
// DRILLCALC_PROFILES in turn (a list separated by ':', ';' on Windows),
// then of the user's configuration folder: $XDG_CONFIG_HOME/drillcalc,
// or ~/.config/drillcalc without it ($HOME), on Windows
// %APPDATA%\drillcalc.  The first that opens is the one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drill::study {

enum class ProfileKind { Machine, Drill };

// The environment the places come from: each variable as it is set, or
// none.
struct ProfileFolders {
    bool windows = false;
    std::optional<std::string> profiles;    // DRILLCALC_PROFILES
    std::optional<std::string> configHome;  // XDG_CONFIG_HOME (APPDATA on Windows)
    std::optional<std::string> home;        // HOME (unused on Windows)
};

// Whether `name` names a file rather than a profile of the folders.
bool namesProfileFile(std::string_view name, bool windows);

// The files a bare name may be, in the order they are tried.
std::vector<std::string> profilePlaces(std::string_view name, ProfileKind kind, const ProfileFolders& folders);

}  // namespace drill::study
