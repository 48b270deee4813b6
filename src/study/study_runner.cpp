#include "study/study_runner.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "study/progress.h"

namespace drill::study {

namespace {

// Points per piece of work: enough to make handing them out cheap, few
// enough that every thread gets many.
constexpr std::uint64_t kChunkPoints = 256;

// What a chunk of points gives: its rows as text, whether any faulted, its
// best point within the limits (the first of equals), and its points
// themselves when a sink takes them.
struct ChunkResult {
    std::string text;
    bool anyFault = false;
    std::optional<PointOutcome> best;
    std::vector<PointOutcome> points;
};

class Study {
public:
    Study(const StudyPoints& points, const RowWriter& writer, const StudySettings& settings, Output& out)
        : points_(points),
          writer_(writer),
          settings_(settings),
          out_(out),
          chunks_((points.count() + kChunkPoints - 1) / kChunkPoints) {}

    StudyOutcome run() {
        const int jobs = settings_.carryLoss ? 1 : settings_.jobs;
        // Room for a few chunks per thread ahead of the one being written.
        inFlight_ = static_cast<std::uint64_t>(jobs) * 4;
        if (!settings_.best && settings_.writeRows) out_.write(writer_.header());
        std::vector<std::thread> workers;
        workers.reserve(static_cast<std::size_t>(jobs));
        for (int i = 0; i < jobs; ++i) workers.emplace_back([this] { work(); });
        writeInOrder();
        for (auto& w : workers) w.join();
        finish();
        return outcome_;
    }

private:
    void work() {
        setUpArithmeticEnvironment();
        Calculation carried;  // the run that --carry-loss continues from point to point
        for (;;) {
            std::uint64_t chunk = 0;
            {
                std::unique_lock lock(mutex_);
                chunk = nextChunk_++;
                room_.wait(lock, [&] { return stop_ || chunk < written_ + inFlight_; });
                if (stop_ || chunk >= chunks_) return;
            }
            ChunkResult result = compute(chunk, carried, spareText());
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
    std::string spareText() {
        std::lock_guard lock(mutex_);
        if (spare_.empty()) return {};
        std::string text = std::move(spare_.back());
        spare_.pop_back();
        return text;
    }

    ChunkResult compute(std::uint64_t chunk, Calculation& carried, std::string text) {
        ChunkResult result;
        result.text = std::move(text);
        result.text.clear();
        const std::uint64_t first = chunk * kChunkPoints;
        const std::uint64_t end = std::min(points_.count(), first + kChunkPoints);
        StudyPoints::Cursor cursor(points_, first);
        if (settings_.sink != nullptr) result.points.reserve(end - first);
        for (std::uint64_t i = first; i < end; ++i, cursor.advance()) {
            const PointOutcome point =
                settings_.carryLoss ? calculatePoint(cursor.inputs(), carried) : calculateFirstOfRun(cursor.inputs());
            result.anyFault = result.anyFault || point.faulted;
            if (settings_.best) {
                if (withinLimits(settings_.limits, point, settings_.units, nullptr) &&
                    (!result.best || isBetter(*settings_.best, point, *result.best, settings_.units))) {
                    result.best = point;
                }
            } else if (settings_.writeRows) {
                writer_.appendRow(result.text, point, i);
            }
            if (settings_.sink != nullptr) result.points.push_back(point);
        }
        return result;
    }

    void writeInOrder() {
        Progress progress(points_.count());
        for (std::uint64_t chunk = 0; chunk < chunks_; ++chunk) {
            ChunkResult result;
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
            for (const PointOutcome& point : result.points) settings_.sink->take(point);
            const bool written = out_.write(result.text);
            {
                std::lock_guard lock(mutex_);
                written_ = chunk + 1;
                stop_ = !written;
                spare_.push_back(std::move(result.text));
            }
            room_.notify_all();
            if (!written) return;
            progress.update(std::min(points_.count(), (chunk + 1) * kChunkPoints));
        }
    }

    // The best point's row, or the rows' footer; nothing more once a write
    // has failed.
    void finish() {
        if (!out_.failed() && settings_.writeRows) {
            if (!settings_.best) {
                out_.write(writer_.footer());
            } else if (outcome_.best) {
                std::string text = writer_.header();
                writer_.appendRow(text, *outcome_.best, 0);
                text += writer_.footer();
                out_.write(text);
            }
        }
        outcome_.writeFailed = out_.failed();
    }

    const StudyPoints& points_;
    const RowWriter& writer_;
    const StudySettings& settings_;
    Output& out_;
    const std::uint64_t chunks_;
    std::uint64_t inFlight_ = 1;

    std::mutex mutex_;
    std::condition_variable ready_;  // a chunk is done
    std::condition_variable room_;   // a chunk has been written
    std::uint64_t nextChunk_ = 0;
    std::uint64_t written_ = 0;
    bool stop_ = false;
    std::map<std::uint64_t, ChunkResult> done_;
    std::vector<std::string> spare_;  // text buffers written out, for the next chunks

    StudyOutcome outcome_;
};

}  // namespace

PointOutcome calculateFirstOfRun(const PointInputs& inputs) {
    Calculation calc;  // a new run: the loss coefficient starts at 0
    return calculatePoint(inputs, calc);
}

PointOutcome calculatePoint(const PointInputs& inputs, Calculation& calc) {
    PointOutcome point;
    point.inputs = inputs;
    try {
        point.results = calc.run(inputs.initial, inputs.Tstr);
    } catch (const ArithmeticFault& fault) {
        point.faulted = true;
        point.error = fault.error();
        point.location = fault.location();
    }
    return point;
}

StudyOutcome runStudy(const StudyPoints& points, const RowWriter& writer, const StudySettings& settings, Output& out) {
    return Study(points, writer, settings, out).run();
}

}  // namespace drill::study
