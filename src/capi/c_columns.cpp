// Many points through the C interface, column by column: a caller's arrays
// read point by point and its result arrays filled, the points shared out
// among threads.  Each point is the first of its run, as drillcalc_calculate
// calculates one, so the figures do not depend on which thread takes it.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <iterator>
#include <system_error>
#include <thread>
#include <vector>

#include "c_point.h"
#include "drillcalc/calculation_environment.h"
#include "drillcalc/drillcalc.h"
#include "point_calculation.h"
#include "warnings.h"

namespace study = drill::study;

namespace {

// The first layout's size: a caller's structure is at least that long.
constexpr std::size_t kFirstColumnsSize = sizeof(drillcalc_columns);

// A thread takes this many points at a time: enough that taking them costs
// nothing beside calculating them, few enough that the threads end together.
constexpr std::size_t kPointsPerTake = 256;

bool hasEveryInput(const drillcalc_columns& c) {
    const float* const inputs[] = {c.Np, c.Dc, c.phiOuter, c.phiInner, c.m, c.Gam, c.p, c.S, c.Tstr};
    return std::none_of(std::begin(inputs), std::end(inputs), [](const float* input) { return input == nullptr; });
}

drillcalc_inputs pointInputs(const drillcalc_columns& c, std::size_t i) {
    drillcalc_inputs in{};
    in.size = sizeof in;
    in.Np = c.Np[i];
    in.Dc = c.Dc[i];
    in.phiOuter = c.phiOuter[i];
    in.phiInner = c.phiInner[i];
    in.m = c.m[i];
    in.Gam = c.Gam[i];
    in.p = c.p[i];
    in.S = c.S[i];
    in.Tstr = c.Tstr[i];
    return in;
}

// Returns whether the point faulted.
bool calculateOne(const drillcalc_columns& c, std::size_t i) {
    const study::PointOutcome point = study::calculateFirstOfRun(drill::capi::modelInputs(pointInputs(c, i)));
    for (const drill::capi::FloatResult& result : drill::capi::kFloatResults)
        if (float* array = c.*result.array; array != nullptr) array[i] = drill::capi::heldFigure(result.column, point);
    if (c.passes != nullptr) c.passes[i] = point.faulted ? 0 : point.results.passes;
    if (c.error != nullptr) c.error[i] = point.faulted ? static_cast<int>(point.error) : 0;
    if (c.location != nullptr) c.location[i] = point.faulted ? point.location : 0;
    if (c.warnings != nullptr) c.warnings[i] = study::warningsOf(point).bits();
    return point.faulted;
}

// What the threads share: the next point to take, whether any faulted, and
// whether a thread ran out of memory.
struct Work {
    const drillcalc_columns& columns;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> faulted{false};
    std::atomic<bool> outOfMemory{false};
};

void calculateTaken(Work& work) noexcept {
    // The floating-point environment is each thread's own: every thread
    // sets up the calculation's and gives its own back.
    const drill::CalculationEnvironment environment;
    bool faulted = false;
    const std::size_t count = work.columns.count;
    try {
        for (;;) {
            const std::size_t first = work.next.fetch_add(kPointsPerTake, std::memory_order_relaxed);
            if (first >= count) break;
            const std::size_t end = std::min(count, first + kPointsPerTake);
            for (std::size_t i = first; i < end; ++i) faulted = calculateOne(work.columns, i) || faulted;
        }
    } catch (...) {
        // Nothing but memory runs out in a calculation; the other threads
        // finish theirs and the call says so.
        work.outOfMemory.store(true, std::memory_order_relaxed);
    }
    if (faulted) work.faulted.store(true, std::memory_order_relaxed);
}

std::size_t threadsFor(int asked, std::size_t points) {
    const std::size_t wanted =
        asked > 0 ? static_cast<std::size_t>(asked) : std::max(1U, std::thread::hardware_concurrency());
    const std::size_t takes = (points + kPointsPerTake - 1) / kPointsPerTake;
    return std::max<std::size_t>(1, std::min(wanted, takes));
}

}  // namespace

extern "C" int drillcalc_calculate_columns(const drillcalc_columns* columns, int threads) {
    if (columns == nullptr || columns->size < kFirstColumnsSize || threads < 0 || !hasEveryInput(*columns))
        return DRILLCALC_BAD_ARGUMENT;
    try {
        Work work{*columns};
        const std::size_t count = threadsFor(threads, columns->count);
        // The calling thread computes too; the others join it.  (A system
        // without threads, such as WebAssembly without workers, has none to
        // give: the calling thread computes alone.)
        std::vector<std::thread> others;
        others.reserve(count - 1);
        for (std::size_t t = 1; t < count; ++t) {
            try {
                others.emplace_back([&work] { calculateTaken(work); });
            } catch (const std::system_error&) {
                // The system has no more threads to give: those there are
                // share the points.
                break;
            }
        }
        calculateTaken(work);
        for (std::thread& other : others) other.join();
        if (work.outOfMemory.load()) return DRILLCALC_BAD_ARGUMENT;
        return work.faulted.load() ? 1 : 0;
    } catch (...) {
        // No memory for the threads' list: no point was taken, and no
        // exception crosses into C.
        return DRILLCALC_BAD_ARGUMENT;
    }
}
