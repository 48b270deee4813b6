#include "exit_meanings.h"

#include <array>

#include "exit_status.h"

namespace drill::study {

namespace {

constexpr std::array<ExitMeaning, 6> kMeanings{{
    {exit_status::kSuccess, "every point computed"},
    {exit_status::kFault, "some point faulted (its row says so)"},
    {exit_status::kUsage, "usage or input error"},
    {exit_status::kNoBest, "--best found no point within the limits without warnings"},
    {exit_status::kIoError, "the output could not be written"},
    {exit_status::kOutOfMemory, "out of memory"},
}};

}  // namespace

std::span<const ExitMeaning> exitMeanings() { return kMeanings; }

std::string exitStatusParagraph() {
    std::string text = "Exit status:";
    for (const ExitMeaning& m : kMeanings) {
        if (m.status != kMeanings.front().status) text += ',';
        text += " " + std::to_string(m.status) + " " + std::string(m.meaning);
    }
    return text + ".  The manual page (man drillcalc) says more.";
}

}  // namespace drill::study
