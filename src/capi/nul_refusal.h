// The refusal of an argument that holds a NUL byte.  No command line can
// pass one (the byte ends it), and the command reads its arguments as C
// strings: a value with a NUL in it would reach the command cut short, or
// as several arguments, each of which it would take at its word.
#pragma once

#include <string>
#include <vector>

namespace drill::capi {

// The usage error of the first argument (of those after "calc") that holds
// a NUL, in the command's own form, or "" when none does.
std::string nulByteRefusal(const std::vector<std::string>& arguments);

}  // namespace drill::capi
