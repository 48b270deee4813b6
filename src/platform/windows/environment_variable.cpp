#include "environment_variable.h"

#include <windows.h>

#include <cstdlib>
#include <vector>

namespace drill {

std::optional<std::string> environmentVariable(const char* name) {
    // The wide environment, so that a folder named in any script arrives
    // whole, then UTF-8 as the program's file names are.
    std::wstring wideName;
    for (const char* c = name; *c != '\0'; ++c) wideName += static_cast<wchar_t>(*c);
    const wchar_t* value = ::_wgetenv(wideName.c_str());
    if (value == nullptr) return std::nullopt;
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, value, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return std::string();
    std::vector<char> bytes(static_cast<std::size_t>(size));
    ::WideCharToMultiByte(CP_UTF8, 0, value, -1, bytes.data(), size, nullptr, nullptr);
    return std::string(bytes.data());
}

}  // namespace drill
