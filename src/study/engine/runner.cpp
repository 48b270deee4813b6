#include "runner.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace drill::study {

namespace {

// A WebAssembly build without threads computes each chunk on the thread
// that reports it.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

// Points per piece of work: enough to make handing them out cheap, few
// enough that every thread gets many.
constexpr std::uint64_t kChunkPoints = 256;

// What a chunk of points gives: each reporter's rows as text, whether any
// point faulted, its best point within the limits (the first of equals),
// and its points themselves when a reporter takes them.
struct ChunkResult {
    std::vector<std::string> rows;  // by reporter
    bool anyFault = false;
    std::optional<PointOutcome> best;
    std::vector<PointOutcome> points;
};

// The point as the first calculation of a run.
PointOutcome calculateFirstOfRun(const CalculationInputs& inputs) {
    Calculation calc;  // a new run: the loss coefficient starts at 0
    return calculatePoint(inputs, calc);
}

class Study {
public:
    Study(const StudyPoints& points, std::span<Reporter* const> reporters, const StudySettings& settings)
        : points_(points),
          reporters_(reporters),
          settings_(settings),
          chunks_((points.count() + kChunkPoints - 1) / kChunkPoints),
          keepPoints_(
              std::any_of(reporters.begin(), reporters.end(), [](const Reporter* r) { return r->takesPoints(); })) {}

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
        for (int i = 0; i < jobs; ++i) workers.emplace_back([this] { work(); });
        reportInOrder();
        for (auto& w : workers) w.join();
        if (!outcome_.stopped) {
            for (Reporter* r : reporters_) {
                if (!r->finish(outcome_)) outcome_.stopped = true;
            }
        }
        return outcome_;
    }

private:
    void work() {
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

    // Text buffers that an earlier chunk's rows have left, or new ones: the
    // rows of a study take no new memory once every thread has had a few
    // chunks, and none is given back by a thread that did not take it.
    std::vector<std::string> spareRows() {
        std::lock_guard lock(mutex_);
        if (spare_.empty()) return std::vector<std::string>(reporters_.size());
        std::vector<std::string> rows = std::move(spare_.back());
        spare_.pop_back();
        return rows;
    }

    ChunkResult compute(std::uint64_t chunk, Calculation& carried, std::vector<std::string> rows) {
        ChunkResult result;
        result.rows = std::move(rows);
        for (std::string& text : result.rows) text.clear();
        const std::uint64_t first = chunk * kChunkPoints;
        const std::uint64_t end = std::min(points_.count(), first + kChunkPoints);
        StudyPoints::Cursor cursor(points_, first);
        if (keepPoints_) result.points.reserve(end - first);
        for (std::uint64_t i = first; i < end; ++i, cursor.advance()) {
            const PointOutcome point =
                settings_.carryLoss ? calculatePoint(cursor.inputs(), carried) : calculateFirstOfRun(cursor.inputs());
            result.anyFault = result.anyFault || point.faulted;
            if (settings_.best && withinLimits(settings_.limits, point, settings_.units, nullptr) &&
                (!result.best || isBetter(*settings_.best, point, *result.best, settings_.units))) {
                result.best = point;
            }
            for (std::size_t r = 0; r < reporters_.size(); ++r) reporters_[r]->formatRow(result.rows[r], point, i);
            if (keepPoints_) result.points.push_back(point);
        }
        return result;
    }

    void reportInOrder() {
        for (std::uint64_t chunk = 0; chunk < chunks_; ++chunk) {
            ChunkResult result;
            if (!kThreads) {
                ChunkResult computed = compute(chunk, carriedHere_, spareRows());
                std::lock_guard lock(mutex_);
                done_.emplace(chunk, std::move(computed));
            }
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [&] { return done_.count(chunk) != 0; });
                result = std::move(done_.at(chunk));
                done_.erase(chunk);
            }
            outcome_.anyFault = outcome_.anyFault || result.anyFault;
            auto& best = outcome_.best;
            if (result.best && (!best || isBetter(*settings_.best, *result.best, *best, settings_.units))) {
                best = result.best;
            }
            Reporter::Chunk report;
            report.first = chunk * kChunkPoints;
            report.count = std::min(points_.count(), report.first + kChunkPoints) - report.first;
            report.points = result.points;
            bool reported = true;
            for (std::size_t r = 0; r < reporters_.size() && reported; ++r) {
                report.rows = result.rows[r];
                reported = reporters_[r]->report(report);
            }
            {
                std::lock_guard lock(mutex_);
                reported_ = chunk + 1;
                stop_ = !reported;
                spare_.push_back(std::move(result.rows));
            }
            room_.notify_all();
            if (!reported) {
                outcome_.stopped = true;
                return;
            }
        }
    }

    const StudyPoints& points_;
    std::span<Reporter* const> reporters_;
    const StudySettings& settings_;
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
    std::vector<std::vector<std::string>> spare_;  // text buffers reported, for the next chunks

    StudyOutcome outcome_;
    Calculation carriedHere_;  // --carry-loss's run where no thread computes
};

}  // namespace

PointOutcome calculatePoint(const CalculationInputs& inputs, Calculation& calc) {
    PointOutcome point;
    point.inputs = inputs;
    try {
        point.results = calc.run(inputs);
    } catch (const ArithmeticFault& fault) {
        point.faulted = true;
        point.error = fault.error();
        point.location = fault.location();
    }
    return point;
}

StudyOutcome runStudy(const StudyPoints& points, std::span<Reporter* const> reporters, const StudySettings& settings) {
    return Study(points, reporters, settings).run();
}

}  // namespace drill::study
