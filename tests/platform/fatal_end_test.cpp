// The registry of what to do when a signal ends the program: which actions
// run, in which order, and that the handler is there only while something
// is registered.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "fatal_end.h"

namespace drill {
namespace {

std::vector<std::string> gRan;

void record(const void* name) { gRan.emplace_back(static_cast<const char*>(name)); }

std::vector<std::string> ranNow() {
    gRan.clear();
    runFatalEndActions();
    return gRan;
}

// Oldest first, also when a later action took the slot of one cancelled.
TEST(FatalEnd, ActionsRunInTheOrderRegisteredWhileTheyLive) {
    AtFatalEnd moved;
    {
        AtFatalEnd terminal(record, "terminal");
        AtFatalEnd file(record, "file");
        AtFatalEnd line(record, "line");
        file.cancel();
        const AtFatalEnd bytes(record, "bytes");
        EXPECT_EQ(ranNow(), (std::vector<std::string>{"terminal", "line", "bytes"}));
        // The actions stay registered after a run (a fatal end on another
        // thread while one of them is running it).
        EXPECT_EQ(ranNow(), (std::vector<std::string>{"terminal", "line", "bytes"}));
        moved = std::move(terminal);
    }  // the moved-from registration goes, the action stays
    EXPECT_EQ(ranNow(), std::vector<std::string>{"terminal"});
    moved = AtFatalEnd();
    EXPECT_EQ(ranNow(), std::vector<std::string>{});
}

TEST(FatalEnd, MoreActionsThanSlotsThrowAndLeaveTheOthers) {
    std::vector<AtFatalEnd> registered;
    for (std::size_t i = 0; i < kFatalEndSlots; ++i) registered.emplace_back(record, "one");
    EXPECT_THROW(AtFatalEnd(record, "too many"), std::length_error);
    EXPECT_EQ(ranNow().size(), kFatalEndSlots);
    registered.pop_back();
    EXPECT_NO_THROW(AtFatalEnd(record, "again"));
}

bool sigtermHandled() {
    struct sigaction current {};
    sigaction(SIGTERM, nullptr, &current);
    return current.sa_handler != SIG_DFL;
}

// The actions run before the signal ends the program as it would have;
// with nothing registered the signals are left as they were.
TEST(FatalEndDeathTest, ASignalRunsTheActionsThenEndsTheProgram) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    static int gWriteEnd = -1;
    gWriteEnd = fds[1];
    EXPECT_EXIT(
        {
            const AtFatalEnd say([](const void* text) { (void)!::write(gWriteEnd, text, 4); }, "gone");
            ::raise(SIGTERM);
        },
        ::testing::KilledBySignal(SIGTERM),
        "");
    ::close(fds[1]);
    char said[8] = {};
    EXPECT_EQ(::read(fds[0], said, sizeof said), 4);
    EXPECT_STREQ(said, "gone");
    ::close(fds[0]);

    EXPECT_FALSE(sigtermHandled());
    {
        const AtFatalEnd some(record, "some");
        EXPECT_TRUE(sigtermHandled());
    }
    EXPECT_FALSE(sigtermHandled());
}

}  // namespace
}  // namespace drill
