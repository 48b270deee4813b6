#include "fatal_end.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "fatal_end_handler.h"

namespace drill {

namespace {

// A slot's life: Free → Armed (its registrant has written the action) →
// Free again; Running while a fatal end runs its action.  Registrants take
// turns (gRegistrants), so a free slot is theirs to fill; the handler reads
// `action`, `context` and `order` only of a slot it has taken from Armed to
// Running, which its registrant does not free until it is Armed again.
enum SlotState : int { kFree, kArmed, kRunning };

struct Slot {
    std::atomic<int> state{kFree};
    FatalEndAction action = nullptr;
    const void* context = nullptr;
    std::uint64_t order = 0;  // when it was registered, for the order of running
};
static_assert(std::atomic<int>::is_always_lock_free, "read and written in a signal handler");

std::array<Slot, kFatalEndSlots> gSlots;

// Held by whoever registers or cancels, never by the handler: the slots'
// filling and freeing, the count of registrations, and the system's handler
// in place exactly while some slot is taken.
std::mutex gRegistrants;
std::uint64_t gRegistrations = 0;

bool noSlotTaken() {
    return std::all_of(gSlots.begin(), gSlots.end(), [](const Slot& slot) { return slot.state.load() == kFree; });
}

}  // namespace

AtFatalEnd::AtFatalEnd(FatalEndAction action, const void* context) {
    const std::lock_guard lock(gRegistrants);
    const auto free =
        std::find_if(gSlots.begin(), gSlots.end(), [](const Slot& slot) { return slot.state.load() == kFree; });
    if (free == gSlots.end()) throw std::length_error("more actions at a fatal end than the registry has slots");
    // In place before the first action is armed, so that none is missed.
    if (noSlotTaken()) installFatalEndHandler();
    free->action = action;
    free->context = context;
    free->order = ++gRegistrations;
    free->state.store(kArmed, std::memory_order_release);
    slot_ = static_cast<int>(free - gSlots.begin());
}

AtFatalEnd& AtFatalEnd::operator=(AtFatalEnd&& other) noexcept {
    if (this != &other) {
        cancel();
        slot_ = other.slot_;
        other.slot_ = -1;
    }
    return *this;
}

void AtFatalEnd::cancel() {
    if (slot_ < 0) return;
    Slot& slot = gSlots[static_cast<std::size_t>(slot_)];
    slot_ = -1;
    const std::lock_guard lock(gRegistrants);
    for (int expected = kArmed; !slot.state.compare_exchange_weak(expected, kFree); expected = kArmed) {
        // A fatal end on another thread is running the action: it is to
        // finish with what the action reads before that goes.
        std::this_thread::yield();
    }
    if (noSlotTaken()) removeFatalEndHandler();
}

void runFatalEndActions() {
    // The armed slots taken for running, then run oldest first.
    std::array<Slot*, kFatalEndSlots> taken{};
    std::size_t count = 0;
    for (Slot& slot : gSlots) {
        int expected = kArmed;
        if (slot.state.compare_exchange_strong(expected, kRunning, std::memory_order_acquire)) taken[count++] = &slot;
    }
    for (std::size_t i = 1; i < count; ++i) {
        for (std::size_t j = i; j > 0 && taken[j]->order < taken[j - 1]->order; --j) std::swap(taken[j], taken[j - 1]);
    }
    for (std::size_t i = 0; i < count; ++i) {
        taken[i]->action(taken[i]->context);
        taken[i]->state.store(kArmed, std::memory_order_release);
    }
}

}  // namespace drill
