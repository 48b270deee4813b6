#include "best_row_reporter.h"

namespace drill::study {

bool BestRowReporter::report(const Chunk& chunk) {
    (void)chunk;
    return true;
}

bool BestRowReporter::finish(const StudyOutcome& outcome) {
    if (!outcome.best) return true;
    std::string text = rows_.header();
    rows_.formatRow(text, *outcome.best, 0);
    text += rows_.footer();
    return rows_.output().write(text);
}

}  // namespace drill::study
