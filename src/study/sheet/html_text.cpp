/*
 * Escapes text for HTML in one pass over the input, so the ampersands it writes are not escaped
 * again.
 */
#include "html_text.h"

namespace drill::study {

std::string htmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        // Bytes beyond ASCII pass unchanged, so UTF-8 sequences stay whole.
        default: out += c; break;
        }
    }
    return out;
}

}  // namespace drill::study
