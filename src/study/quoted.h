// A text of the command line or an input file as a message shows it: in
// single quotes, with control characters and bytes beyond ASCII written as
// escapes, so that no argument can move the cursor or change the terminal.
#pragma once

#include <string>
#include <string_view>

namespace drill::study {

std::string inQuotes(std::string_view text);

}  // namespace drill::study
