// The runner of a study: the groups of --per counted before any point is
// computed, as many as the run then forms; and a study whose work fails on
// one of its threads (the memory running out) failing as one, with the
// exception to report, rather than ending the program by an abort.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "best_points.h"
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
            inFile ? ValueList::single(Real())
                   : ValueList::parse("--x", given[static_cast<std::size_t>(i)], c, study::bareUnit(c, Units::Own));
    }
    return StudyPoints(std::move(values), std::move(points));
}

TEST(Runner, TheGroupsCountedAreTheGroupsFormed) {
    struct Case {
        const char* Np;
        const char* Dc;
        std::string file;
        std::vector<Column> per;
    };
    const std::vector<Case> cases = {
        {"500:2000:500", "10,20,10", "", {Column::Np, Column::Dc}},
        {"0,-0,1000", "20", "", {Column::Np}},  // a value and its negative zero: two groups
        {"1000", "10,20", "S\n0.01\n0.02\n0.01\n", {Column::S}},
        {"", "10,20", "Np,S\n800,0.01\n800,0.02\n1000,0.01\n800,0.01\n", {Column::Np, Column::S, Column::Dc}},
        {"", "10,20", "Np,S\n800,0.01\n800,0.02\n1000,0.01\n800,0.01\n", {Column::Dc, Column::Np}},
    };
    for (const Case& c : cases) {
        const StudyPoints points = workedPoints(c.Np, c.Dc, c.file);
        StudySettings settings;
        settings.best = BestChoice{parseBest("max:Temp"), {}, c.per, true, {}};
        settings.jobs = 2;
        const StudyOutcome outcome = runStudy(points, StudyReporting{}, settings);
        const std::uint64_t formed = outcome.groups.size();
        EXPECT_EQ(points.combinationsOf(c.per, 1000), formed) << c.Np << " " << c.file;
        // Counted as far as asked, and no further.
        EXPECT_EQ(points.combinationsOf(c.per, formed - 1), formed) << c.Np << " " << c.file;
        EXPECT_EQ(points.combinationsOf(c.per, formed), formed) << c.Np << " " << c.file;
    }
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

// Whether the study throws std::bad_alloc; a study that hangs instead ends
// the test program, as nothing else would.
bool throwsOutOfMemory(const StudyPoints& points, const StudyReporting& reporting, const StudySettings& settings) {
    auto done = std::make_shared<std::promise<bool>>();
    std::future<bool> thrown = done->get_future();
    std::thread([&points, reporting, settings, done] {
        try {
            runStudy(points, reporting, settings);
            done->set_value(false);
        } catch (const std::bad_alloc&) {
            done->set_value(true);
        }
    }).detach();
    if (thrown.wait_for(std::chrono::seconds(20)) == std::future_status::ready) return thrown.get();
    std::fprintf(stderr, "the study hung after a thread's failure\n");
    std::abort();
}

TEST(Runner, AThreadsFailureIsTheStudys) {
    const StudyPoints points = workedPoints("1:5000:1", "20");
    const FailingRows failingRows;
    FailingReporter failingReporter;
    for (const int jobs : {0, 1, 4}) {
        StudySettings settings;
        settings.jobs = jobs;
        StudyReporting rows;
        rows.rows = &failingRows;
        EXPECT_TRUE(throwsOutOfMemory(points, rows, settings)) << jobs;
        StudyReporting reporter;
        reporter.reporters.push_back(&failingReporter);
        EXPECT_TRUE(throwsOutOfMemory(points, reporter, settings)) << jobs;
    }
}

// The failure comes while the first chunk is being reported and another
// thread is still computing: that thread, when done, must see the study
// stopped rather than go on into chunks that no one will report.
TEST(Runner, AFailureWhileAChunkIsReported) {
    class SlowThenFailingRows : public RowFormatter {
    public:
        void formatRow(std::string& /*text*/, const PointOutcome& /*point*/, std::uint64_t row) const override {
            if (row == 256) std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the second chunk
            if (row == 512) throw std::bad_alloc();                                       // the third
        }
    };
    class SlowReporter : public Reporter {
    public:
        bool report(const Chunk& chunk) override {
            if (chunk.first == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            return true;
        }
        bool finish(const StudyOutcome& /*outcome*/) override { return true; }
    };
    const StudyPoints points = workedPoints("1:5000:1", "20");
    const SlowThenFailingRows rows;
    SlowReporter reporter;
    StudyReporting reporting;
    reporting.rows = &rows;
    reporting.reporters.push_back(&reporter);
    StudySettings settings;
    settings.jobs = 2;
    EXPECT_TRUE(throwsOutOfMemory(points, reporting, settings));
}

}  // namespace
}  // namespace drill
