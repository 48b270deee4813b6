// Every option of the study command as its help lists it: name, the name
// of its value, its help text and its group.  The command declares its
// options from this table and the catalog lists it, so that the help and
// the catalog cannot say different things.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace drill::study {

struct InputOption;

struct CommandFlag {
    std::string name;       // "--limit"
    std::string shortName;  // "-h", or ""
    std::string valueName;  // "NAME<=VALUE|NAME>=VALUE"; "" for a flag that takes no value
    std::string help;       // untranslated (helpOf translates it); "" for an input's
    std::string group;      // the help's heading: "Inputs", "Limits", ...
    // Given again and again, each time adding a value, rather than once.
    bool repeatable = false;
    // The input the option gives, whose help is made of its meaning and
    // units (inputHelp), each translated; nullptr for the other options.
    const InputOption* input = nullptr;
};

// In the help's order: --help, the nine inputs' options, then the rest.
std::span<const CommandFlag> commandFlags();
// The option named `name` ("--units"); the table has every option the
// command declares.
const CommandFlag& commandFlag(std::string_view name);
// The flag's help in the current language (messages.h); the group's is
// tr(flag.group).
std::string helpOf(const CommandFlag& flag);

}  // namespace drill::study
