/*
 * Finds the first argument that holds a NUL byte and words the usage error for it, naming the
 * option when the word itself or the one before it shows which.
 */
#include "nul_refusal.h"

#include "messages.h"
#include "quote.h"

namespace drill::capi {

std::string nulByteRefusal(const std::vector<std::string>& arguments) {
    const auto isOption = [](const std::string& w) { return w.rfind("--", 0) == 0; };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        const std::size_t nul = word.find('\0');
        if (nul == std::string::npos) continue;
        // The option whose value holds it, named as the command names it:
        // --feed VALUE, or --feed=VALUE.
        std::string option;
        std::string value = word;
        const std::size_t equals = word.find('=');
        // A missing '=' gives npos, which is never below nul, so this also turns down an '=' after
        // the NUL. In --feed=1 followed by a NUL, '=' is at 6 and the NUL at 8, so the option is
        // --feed.
        if (isOption(word) && equals < nul) {
            option = word.substr(0, equals);
            value = word.substr(equals + 1);
        } else if (!isOption(word) && i > 0 && isOption(arguments[i - 1]) &&
                   arguments[i - 1].find('=') == std::string::npos) {
            option = arguments[i - 1];
        }
        return "drillcalc calc: " + (option.empty() ? "" : option + ": ") +
               formatted(tr("{0} holds a NUL byte, which no command line can pass"), {quoteArgument(value)}) + "\n" +
               formatted(tr("Try '{0}' for more information."), {"drillcalc calc --help"}) + "\n";
    }
    return "";
}

}  // namespace drill::capi
