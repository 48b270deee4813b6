// The runner of a study: a study whose work fails on one of its threads
// (the memory running out) failing as one, with the exception to report,
// rather than ending the program by an abort.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "input_file.h"
#include "point_limits.h"
#include "points.h"
#include "runner.h"
#include "support/piece_reader.h"
#include "value_list.h"

namespace drill {
namespace {

using namespace study;

// The worked example's inputs, with `Np` and `Dc` as given and, when
// there is one, a file giving S and perhaps Np.
StudyPoints workedPoints(const char* Np, const char* Dc, const std::string& file = "") {
    std::array<ValueList, kInputCount> values;
    const std::array<const char*, kInputCount> given = {Np, Dc, "30", "20", "5", "0", "50", "0.01", "100"};
    std::optional<InputFile> points;
    if (!file.empty()) {
        testing::PieceReader reader(file);
        points = InputFile::parse("f", reader, Units::Own);
    }
    for (int i = 0; i < kInputCount; ++i) {
        const Column c = inputColumn(i);
        const bool inFile =
            points && std::find(points->columns().begin(), points->columns().end(), c) != points->columns().end();
        values[static_cast<std::size_t>(i)] =
            inFile ? ValueList::single(Real()) : ValueList::parse("--x", given[static_cast<std::size_t>(i)], 1);
    }
    return StudyPoints(std::move(values), std::move(points));
}

// Where the study fails: forming a row on a computing thread, or reporting
// a chunk on the thread that reports.
class FailingRows : public RowFormatter {
public:
    void formatRow(std::string& text, const PointOutcome& /*point*/, std::uint64_t row) const override {
        if (row == 3000) throw std::bad_alloc();
        text += "row\n";
    }
};

class FailingReporter : public Reporter {
public:
    bool report(const Chunk& chunk) override {
        if (chunk.first >= 3000) throw std::bad_alloc();
        return true;
    }
    bool finish(const StudyOutcome& /*outcome*/) override { return true; }
};

TEST(Runner, AThreadsFailureIsTheStudys) {
    const StudyPoints points = workedPoints("1:5000:1", "20");
    const FailingRows failingRows;
    FailingReporter failingReporter;
    for (const int jobs : {0, 1, 4}) {
        StudySettings settings;
        settings.jobs = jobs;
        StudyReporting rows;
        rows.rows = &failingRows;
        EXPECT_THROW(runStudy(points, rows, settings), std::bad_alloc) << jobs;
        StudyReporting reporter;
        reporter.reporters.push_back(&failingReporter);
        EXPECT_THROW(runStudy(points, reporter, settings), std::bad_alloc) << jobs;
    }
}

}  // namespace
}  // namespace drill
