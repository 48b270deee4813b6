#include "runner.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>

#include "drillcalc/bit_pattern.h"

namespace drill::study {

namespace {

// A WebAssembly build without threads computes each chunk on the thread
// that reports it.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

// Calculations per piece of work: enough to make handing them out cheap,
// few enough that every thread gets many.  A point whose row samples its
// box is that many calculations, and its chunk has that many fewer points.
constexpr std::uint64_t kChunkCalculations = 256;

// What a chunk of points gives: its rows as text, whether any point
// faulted, its best point within the limits (the first of equals), and its
// points themselves when the reporters take them.
struct ChunkResult {
    std::string rows;
    bool anyComputed = false;
    std::optional<StudyOutcome::Fault> firstFault;
    std::optional<BestPoints> best;
    std::vector<PointOutcome> points;
};

class Study {
public:
    Study(const StudyPoints& points, const StudyReporting& reporting, const StudySettings& settings)
        : points_(points),
          rowFormatter_(reporting.rows),
          reporters_(reporting.reporters),
          settings_(settings),
          chunkPoints_(std::max<std::uint64_t>(1, kChunkCalculations / settings.calculationsPerPoint)),
          chunks_((points.count() + chunkPoints_ - 1) / chunkPoints_),
          keepPoints_(reporting.points) {
        if (settings.best) best_.emplace(*settings.best);
    }

    StudyOutcome run() {
        for (Reporter* r : reporters_) {
            if (!r->start()) {
                outcome_.stopped = true;
                return outcome_;
            }
        }
        const int jobs = !kThreads ? 0 : settings_.carryLoss ? 1 : settings_.jobs;
        // Room for a few chunks per thread ahead of the one being reported.
        inFlight_ = static_cast<std::uint64_t>(std::max(jobs, 1)) * 4;
        std::vector<std::thread> workers;
        workers.reserve(static_cast<std::size_t>(jobs));
        for (int i = 0; i < jobs; ++i) {
            try {
                workers.emplace_back([this] { work(); });
            } catch (const std::system_error&) {
                // The system starts no more threads (a limit on processes or
                // on memory): the study goes on with those it has, and on
                // this thread alone when it has none.
                break;
            } catch (const std::bad_alloc&) {
                break;  // no memory for another thread's state: as above
            }
        }
        // An exception that ends a thread's work (the memory running out)
        // ends the study: the other threads are stopped and joined, and the
        // exception is thrown on from here, for the command to report.  Left
        // on the thread it would end the program by an abort.
        try {
            reportInOrder(workers.empty());
        } catch (...) {
            fail(std::current_exception());
        }
        for (auto& w : workers) w.join();
        if (failure_) std::rethrow_exception(failure_);
        if (settings_.best && !outcome_.stopped) chooseBest();
        if (!outcome_.stopped) {
            for (Reporter* r : reporters_) {
                if (!r->finish(outcome_)) outcome_.stopped = true;
            }
        }
        return outcome_;
    }

private:
    void work() {
        // A calculation hands its thread's environment back as it found
        // it, so the rows' own extended arithmetic (the SI values' texts)
        // needs it set up on each thread, as on the first.
        setUpArithmeticEnvironment();
        try {
            workOnChunks();
        } catch (...) {
            fail(std::current_exception());
        }
    }

    // The first failure is kept, and every thread stops at its next wait.
    void fail(std::exception_ptr failure) {
        {
            std::lock_guard lock(mutex_);
            if (!failure_) failure_ = std::move(failure);
            stop_ = true;
        }
        ready_.notify_all();
        room_.notify_all();
    }

    void workOnChunks() {
        Calculation carried;  // the run that --carry-loss continues from point to point
        for (;;) {
            std::uint64_t chunk = 0;
            {
                std::unique_lock lock(mutex_);
                chunk = nextChunk_++;
                room_.wait(lock, [&] { return stop_ || chunk < reported_ + inFlight_; });
                if (stop_ || chunk >= chunks_) return;
            }
            ChunkResult result = compute(chunk, carried, spareRows());
            {
                std::lock_guard lock(mutex_);
                done_.emplace(chunk, std::move(result));
            }
            ready_.notify_all();
        }
    }

    // A text buffer that an earlier chunk's rows have left, or a new one:
    // the rows of a study take no new memory once every thread has had a
    // few chunks, and none is given back by a thread that did not take it.
    std::string spareRows() {
        std::lock_guard lock(mutex_);
        if (spare_.empty()) return {};
        std::string rows = std::move(spare_.back());
        spare_.pop_back();
        return rows;
    }

    // One past the last point of the chunk (the last chunk may be short).
    std::uint64_t chunkEnd(std::uint64_t chunk) const { return std::min(points_.count(), (chunk + 1) * chunkPoints_); }

    ChunkResult compute(std::uint64_t chunk, Calculation& carried, std::string rows) {
        ChunkResult result;
        result.rows = std::move(rows);
        result.rows.clear();
        if (settings_.best) result.best.emplace(*settings_.best);
        const std::uint64_t first = chunk * chunkPoints_;
        const std::uint64_t end = chunkEnd(chunk);
        StudyPoints::Cursor cursor(points_, first);
        if (keepPoints_) result.points.reserve(static_cast<std::size_t>(end - first));
        for (std::uint64_t i = first; i < end; ++i, cursor.advance()) {
            PointOutcome point =
                settings_.carryLoss ? calculatePoint(cursor.inputs(), carried) : calculateFirstOfRun(cursor.inputs());
            point.number = i;
            result.anyComputed = result.anyComputed || !point.faulted;
            if (point.faulted && !result.firstFault)
                result.firstFault = StudyOutcome::Fault{point.error, point.location};
            if (result.best) result.best->consider(point);
            if (rowFormatter_ != nullptr) rowFormatter_->formatRow(result.rows, point, i);
            if (keepPoints_) result.points.push_back(point);
        }
        return result;
    }

    // Reports the chunks in order as the workers finish them, or computes
    // each itself first when there are none.
    void reportInOrder(bool computeHere) {
        Calculation carried;
        for (std::uint64_t chunk = 0; chunk < chunks_; ++chunk) {
            ChunkResult result;
            if (computeHere) {
                result = compute(chunk, carried, spareRows());
            } else {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [&] { return done_.count(chunk) != 0 || failure_; });
                if (failure_) return;
                result = std::move(done_.at(chunk));
                done_.erase(chunk);
            }
            outcome_.anyComputed = outcome_.anyComputed || result.anyComputed;
            if (!outcome_.firstFault) outcome_.firstFault = result.firstFault;
            if (result.best) best_->merge(*result.best);
            Reporter::Chunk report;
            report.first = chunk * chunkPoints_;
            report.count = chunkEnd(chunk) - report.first;
            report.rows = result.rows;
            report.points = result.points;
            bool reported = true;
            for (std::size_t r = 0; r < reporters_.size() && reported; ++r) reported = reporters_[r]->report(report);
            {
                std::lock_guard lock(mutex_);
                reported_ = chunk + 1;
                stop_ = stop_ || !reported;  // a failed thread may have stopped the study already
                spare_.push_back(std::move(result.rows));
            }
            room_.notify_all();
            if (!reported) {
                outcome_.stopped = true;
                return;
            }
        }
    }

    // Each group's best point, refined when asked, whether it lies at the
    // end of its range, and rounded to the machine's steps when asked; for
    // a group without one, what ruled it out.
    void chooseBest() {
        outcome_.groups = std::move(best_->groups());
        for (BestGroup& group : outcome_.groups) {
            if (settings_.refine && group.best) group.best = refined(*group.best);
            group.atRangeEnd = best_->atRangeEnd(group);
            if (!settings_.rounding.empty() && group.best) roundBest(group);
            if (!group.best) group.whyNone = best_->whyNone(group);
        }
    }

    // The best point's input searched further towards the next grid value,
    // by bisection on the stored values between the two: the last that
    // keeps every limit (and has no warning, unless those are allowed).
    PointOutcome refined(const PointOutcome& best) const {
        const BestSpec& criterion = settings_.best->criterion;
        const Column c = criterion.column;
        const std::optional<Real> next =
            points_.nearestValue(static_cast<int>(c), inputOf(c, best.inputs), criterion.maximise);
        if (!next) return best;
        // Floats in the order of their values as whole numbers, so that the
        // numbers between two are the floats between them.
        auto ordinal = [](Real r) {
            const auto bits = bitPattern<std::uint32_t>(r.value());
            return (bits & 0x80000000U) != 0 ? ~bits : bits | 0x80000000U;
        };
        auto fromOrdinal = [](std::uint32_t k) {
            return Real::fromFloat(bitPattern<float>((k & 0x80000000U) != 0 ? k & 0x7FFFFFFFU : ~k));
        };
        std::uint32_t good = ordinal(inputOf(c, best.inputs));
        std::uint32_t bad = ordinal(*next);
        const BestPoints judge(*settings_.best);
        PointOutcome last = best;
        while (good + 1 < bad || bad + 1 < good) {
            const std::uint32_t middle = good < bad ? good + (bad - good) / 2 : bad + (good - bad) / 2;
            CalculationInputs inputs = best.inputs;
            inputOf(c, inputs) = fromOrdinal(middle);
            PointOutcome point = calculateFirstOfRun(inputs);
            point.number = best.number;
            if (judge.acceptable(point)) {
                good = middle;
                last = point;
            } else {
                bad = middle;
            }
        }
        return last;
    }

    // The values a rounded input may take, in the order they are preferred:
    // for the input the best point is by, the side it was searched from
    // first (below for a max), where the limits were kept; for another
    // input the nearer multiple first.
    std::vector<Real> roundingChoices(const Rounding& rounding, Real value) const {
        const BestSpec& criterion = settings_.best->criterion;
        const StepNeighbours near = stepNeighbours(value, rounding.input, settings_.units, rounding.step);
        std::vector<Real> choices;
        const bool belowFirst = rounding.input == criterion.column ? criterion.maximise : near.belowNearer;
        for (const std::optional<Real>& v :
             belowFirst ? std::array{near.below, near.above} : std::array{near.above, near.below}) {
            if (v) choices.push_back(*v);
        }
        if (choices.empty()) choices.push_back(value);  // no multiple can be formed: the value stays
        return choices;
    }

    // Every combination of the rounded inputs' choices recalculated (a few:
    // two for each input at most): the best acceptable one by the
    // criterion, the first of equals; or, when none is acceptable, the
    // first, each input on its preferred side.
    void roundBest(BestGroup& group) const {
        const std::vector<Rounding>& roundings = settings_.rounding;
        std::vector<std::vector<Real>> choices;
        choices.reserve(roundings.size());
        for (const Rounding& r : roundings) choices.push_back(roundingChoices(r, inputOf(r.input, group.best->inputs)));
        const BestPoints judge(*settings_.best);
        std::vector<std::size_t> at(choices.size(), 0);
        std::optional<PointOutcome> first;
        std::optional<PointOutcome> chosen;
        for (bool more = true; more;) {
            CalculationInputs inputs = group.best->inputs;
            for (std::size_t k = 0; k < roundings.size(); ++k) inputOf(roundings[k].input, inputs) = choices[k][at[k]];
            PointOutcome point = calculateFirstOfRun(inputs);
            point.number = group.best->number;
            if (judge.acceptable(point) && (!chosen || isBetter(settings_.best->criterion, point, *chosen))) {
                chosen = point;
            }
            if (!first) first = point;
            // The next combination, the last input's choice changing fastest.
            more = false;
            for (std::size_t k = at.size(); k-- > 0;) {
                if (++at[k] < choices[k].size()) {
                    more = true;
                    break;
                }
                at[k] = 0;
            }
        }
        group.roundedSound = chosen.has_value();
        group.rounded = chosen ? chosen : first;
    }

    const StudyPoints& points_;
    const RowFormatter* rowFormatter_;
    const std::vector<Reporter*>& reporters_;
    const StudySettings& settings_;
    const std::uint64_t chunkPoints_;
    const std::uint64_t chunks_;
    const bool keepPoints_;
    std::uint64_t inFlight_ = 1;

    std::mutex mutex_;
    std::condition_variable ready_;  // a chunk is done
    std::condition_variable room_;   // a chunk has been reported
    std::uint64_t nextChunk_ = 0;
    std::uint64_t reported_ = 0;
    bool stop_ = false;
    std::map<std::uint64_t, ChunkResult> done_;
    std::vector<std::string> spare_;  // text buffers reported, for the next chunks
    std::exception_ptr failure_;      // what ended some thread's work

    std::optional<BestPoints> best_;  // of the chunks reported so far, with a best point asked for
    StudyOutcome outcome_;
};

}  // namespace

StudyOutcome runStudy(const StudyPoints& points, const StudyReporting& reporting, const StudySettings& settings) {
    return Study(points, reporting, settings).run();
}

}  // namespace drill::study
