// Text put into an HTML page as text: whatever a study carries (a label
// typed on the command line, a name from a profile, an input file's
// column) shows as the characters it is, never as markup.
#pragma once

#include <string>
#include <string_view>

namespace drill::study {

// `text` with &, <, >, " and ' written as character references, fit for an
// element's content and for an attribute's value in either quotes.
std::string htmlEscaped(std::string_view text);

}  // namespace drill::study
