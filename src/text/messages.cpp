#include "messages.h"

#include <atomic>
#include <vector>

#include "embedded_catalogs.h"
#include "message_catalog.h"

namespace drill {

namespace {

std::atomic<Language> processLanguage{Language::English};
thread_local std::optional<Language> threadLanguage;

// Read once, by the first text looked up in Russian.
const std::optional<MessageCatalog>& russianCatalog() {
    static const std::optional<MessageCatalog> catalog = MessageCatalog::read(russianCatalogBytes());
    return catalog;
}

}  // namespace

Language languageOfLocale(std::string_view name) {
    // The language is what comes before the territory, the character set
    // and the modifier: ll[_TT][.CODESET][@modifier].
    const std::string_view language = name.substr(0, name.find_first_of("_.@"));
    return language == "ru" ? Language::Russian : Language::English;
}

std::optional<Language> languageNamed(std::string_view code) {
    if (code == "en") return Language::English;
    if (code == "ru") return Language::Russian;
    return std::nullopt;
}

Language currentLanguage() { return threadLanguage.value_or(processLanguage.load(std::memory_order_relaxed)); }

void setProcessLanguage(Language language) { processLanguage.store(language, std::memory_order_relaxed); }

MessageLanguage::MessageLanguage(Language language) : outer_(threadLanguage) { threadLanguage = language; }

MessageLanguage::~MessageLanguage() { threadLanguage = outer_; }

std::string_view tr(std::string_view english) {
    if (currentLanguage() != Language::Russian || english.empty()) return english;
    const std::optional<MessageCatalog>& catalog = russianCatalog();
    if (!catalog) return english;
    return catalog->find(english).value_or(english);
}

std::string formatted(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
    const std::vector<std::string_view> args(arguments);
    std::string out;
    for (std::size_t at = 0; at < pattern.size();) {
        const std::size_t open = pattern.find('{', at);
        const std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
        if (close == std::string_view::npos) {
            out.append(pattern.substr(at));
            break;
        }
        out.append(pattern.substr(at, open - at));
        const std::string_view number = pattern.substr(open + 1, close - open - 1);
        std::size_t index = 0;
        bool isIndex = !number.empty() && number.size() <= 2;
        for (const char c : number) {
            if (c < '0' || c > '9') isIndex = false;
            else index = index * 10 + static_cast<std::size_t>(c - '0');
        }
        // A brace that holds no argument's number is the text's own.
        if (isIndex && index < args.size()) {
            out.append(args[index]);
        } else {
            out.append(pattern.substr(open, close - open + 1));
        }
        at = close + 1;
    }
    return out;
}

namespace {

// The items but the last joined by commas, and the last one joined to
// them by `lastTwo`, a translated "{0} and {1}" or "{0} or {1}".
std::string listed(const std::vector<std::string>& items, std::string_view lastTwo) {
    if (items.empty()) return "";
    std::string before;
    for (std::size_t k = 0; k + 1 < items.size(); ++k) before += (k == 0 ? "" : ", ") + items[k];
    return items.size() == 1 ? items.front() : formatted(lastTwo, {before, items.back()});
}

}  // namespace

std::string listedWithAnd(const std::vector<std::string>& items) {
    // TRANSLATORS: the last two items of a list, {0} being those before the last.
    return listed(items, tr("{0} and {1}"));
}

std::string listedWithOr(const std::vector<std::string>& items) {
    // TRANSLATORS: the last two alternatives of a list, {0} being those before the last.
    return listed(items, tr("{0} or {1}"));
}

}  // namespace drill
