// The catalog and the study call in the language the caller names, on the
// caller's thread alone (messages.h), so that a program follows its own
// choice of language and not the process's locale.
#include "catalog.h"
#include "drillcalc/drillcalc.h"
#include "messages.h"

namespace {

std::optional<drill::Language> languageOf(const char* code) {
    if (code == nullptr) return std::nullopt;
    return drill::languageNamed(code);
}

}  // namespace

extern "C" const char* drillcalc_catalog_json_in(const char* language) {
    const std::optional<drill::Language> named = languageOf(language);
    if (!named) return nullptr;
    try {
        return drill::study::catalogJsonIn(*named).c_str();
    } catch (...) {
        return nullptr;
    }
}

extern "C" int drillcalc_study_in(const char* language, int count, const char* const* arguments, const size_t* lengths,
                                  drillcalc_progress_callback progress, void* context, drillcalc_study_result* result) {
    const std::optional<drill::Language> named = languageOf(language);
    if (!named) return DRILLCALC_BAD_ARGUMENT;
    const drill::MessageLanguage inLanguage(*named);
    return drillcalc_study(count, arguments, lengths, progress, context, result);
}
