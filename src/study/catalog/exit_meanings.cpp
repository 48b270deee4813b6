/*
 * Keeps one table of exit statuses and their meanings, from which both the list for other code and
 * the help's closing paragraph are made. The meanings stay untranslated in the table, and
 * exitStatusParagraph translates them as it joins them.
 */
#include "exit_meanings.h"

#include <array>

#include "exit_status.h"
#include "messages.h"

namespace drill::study {

namespace {

constexpr std::array<ExitMeaning, 6> kMeanings{{
    {exit_status::kSuccess, N_("every point computed")},
    {exit_status::kFault, N_("some point faulted (its row says so)")},
    {exit_status::kUsage, N_("usage or input error")},
    {exit_status::kNoBest, N_("--best found no point within the limits without warnings")},
    {exit_status::kIoError, N_("the output could not be written")},
    {exit_status::kOutOfMemory, N_("out of memory")},
}};

}  // namespace

std::span<const ExitMeaning> exitMeanings() { return kMeanings; }

std::string exitStatusParagraph() {
    std::string text(tr("Exit status:"));
    for (const ExitMeaning& m : kMeanings) {
        // A comma goes before each entry except the first, which is recognised by its status, so
        // the statuses in the table must differ.
        if (m.status != kMeanings.front().status) text += ',';
        text += " " + std::to_string(m.status) + " " + std::string(tr(m.meaning));
    }
    return text + std::string(tr(".  The manual page (man drillcalc) says more."));
}

}  // namespace drill::study
