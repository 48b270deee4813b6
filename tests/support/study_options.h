// The study command's options for drilling data, shared by the study tests
// and the study benchmark: the worked example as options, and options
// added, changed or dropped.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace drill::testing {

// The options that give the drilling data of a dialogue's two input lines,
// "Np,Dc,phiOuter,phiInner,m,Gam" and "p,S".
inline std::vector<std::string> inputOptions(const std::string& first, const std::string& second) {
    static const char* const kOptions[] = {
        "--speed", "--diameter", "--outer-angle", "--inner-angle", "--offset", "--rake", "--pressure", "--feed"};
    std::string line = first;
    line.append(",").append(second).append(",");
    std::vector<std::string> values;
    std::string value;
    for (const char c : line) {
        if (c != ',') {
            value += c;
            continue;
        }
        values.push_back(value);
        value.clear();
    }
    std::vector<std::string> args;
    for (std::size_t i = 0; i < 8; ++i) {
        args.emplace_back(kOptions[i]);
        args.push_back(values.at(i));
    }
    return args;
}

// The worked example: Np 1000, Dc 20 mm, approach angles 30° and 20°,
// offset 5 mm, rake 0°, pressure 50, feed 0.01.
inline std::vector<std::string> workedExampleOptions() { return inputOptions("1000,20,30,20,5,0", "50,0.01"); }

inline std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// `args` with option `name` given `value` instead of what it had, or added
// at the end when it had none.
inline std::vector<std::string> setting(std::vector<std::string> args, const std::string& name,
                                        const std::string& value) {
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == name) {
            args[i + 1] = value;
            return args;
        }
    }
    args.push_back(name);
    args.push_back(value);
    return args;
}

// `args` with each option of `changes` (name, value, name, value …) set
// as above.
inline std::vector<std::string> setting(std::vector<std::string> args, const std::vector<std::string>& changes) {
    for (std::size_t i = 0; i + 1 < changes.size(); i += 2) args = setting(std::move(args), changes[i], changes[i + 1]);
    return args;
}

// `args` without option `name` and its value.
inline std::vector<std::string> without(std::vector<std::string> args, const std::string& name) {
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == name) {
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                       args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            break;
        }
    }
    return args;
}

}  // namespace drill::testing
