// The console on file descriptors: reading keys from a pipe or a terminal,
// writing output, and the terminal's raw mode while a line is typed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "byte_streams.h"
#include "platform_console.h"
#include "support/terminal_settings.h"
#include "support/thread_state.h"
#include "terminal.h"

namespace drill {
namespace {

using testing::sameSettings;

struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int fds[2];
        if (::pipe(fds) == 0) {
            read = fds[0];
            write = fds[1];
        }
    }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    void closeRead() {
        if (read >= 0) ::close(read);
        read = -1;
    }
    void closeWrite() {
        if (write >= 0) ::close(write);
        write = -1;
    }
};

TEST(FdByteSource, BytesThenEndForEver) {
    Pipe pipe;
    ASSERT_EQ(::write(pipe.write, "a\xff", 2), 2);
    pipe.closeWrite();
    FdByteSource source(pipe.read, false);
    EXPECT_EQ(source.next(), 'a');
    EXPECT_EQ(source.next(), 0xff);
    EXPECT_EQ(source.next(), ByteSource::kEnd);
    EXPECT_EQ(source.nextWithin(10), ByteSource::kEnd);
    EXPECT_EQ(source.next(), ByteSource::kEnd);
}

TEST(FdByteSource, OnlyATerminalTimesOut) {
    Pipe pipe;
    FdByteSource timed(pipe.read, true);
    EXPECT_EQ(timed.nextWithin(20), ByteSource::kTimeout);

    // Without timeouts a slow byte still counts: it comes once the reader
    // has sat in one wait, not woken, for fifty times the 1 ms it gives.
    FdByteSource untimed(pipe.read, false);
    const pid_t reader = ::gettid();
    std::thread writer([&] {
        EXPECT_TRUE(testing::waitUntilAsleepFor(::getpid(), reader, std::chrono::milliseconds(50)));
        (void)!::write(pipe.write, "x", 1);
    });
    EXPECT_EQ(untimed.nextWithin(1), 'x');
    writer.join();
}

TEST(FdSink, WritesEverythingThroughPartialWrites) {
    Pipe pipe;
    std::string sent;
    for (int i = 0; i < 300000; ++i) sent += static_cast<char>('a' + i % 26);
    std::string received;
    std::thread reader([&] {
        char buf[4096];
        ssize_t got;
        while ((got = ::read(pipe.read, buf, sizeof buf)) > 0) received.append(buf, static_cast<std::size_t>(got));
    });
    {
        FdSink sink(pipe.write);
        sink.write(sent.substr(0, 1000));
        sink.write(sent.substr(1000));
    }  // flushed on destruction
    pipe.closeWrite();
    reader.join();
    EXPECT_EQ(received, sent);
}

// With SIGPIPE ignored, a closed pipe is a failed write: reported once, and
// whatever is written while the report travels up is dropped.
TEST(FdSink, FailedWriteThrowsOnce) {
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    Pipe pipe;
    pipe.closeRead();
    FdSink sink(pipe.write);
    try {
        sink.write("lost");
        ADD_FAILURE() << "the write did not fail";
    } catch (const IoError& e) {
        EXPECT_STREQ(e.what(), "write error: Broken pipe");
    }
    EXPECT_NO_THROW(sink.write("also lost"));
    sigaction(SIGPIPE, &previous, nullptr);
}

// A pseudo-terminal, opened without making it the controlling terminal.
struct PseudoTerminal {
    int master = -1;
    int slave = -1;
    PseudoTerminal() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
        slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    }
    ~PseudoTerminal() {
        if (slave >= 0) ::close(slave);
        if (master >= 0) ::close(master);
    }
};

TEST(TerminalKeys, RawModeForAsLongAsTheKeysLive) {
    PseudoTerminal pty;
    ASSERT_GE(pty.slave, 0);
    termios before;
    ASSERT_EQ(tcgetattr(pty.slave, &before), 0);
    {
        FdByteSource source(pty.slave, true);
        TerminalKeys keys(source, pty.slave);
        termios raw;
        ASSERT_EQ(tcgetattr(pty.slave, &raw), 0);
        EXPECT_EQ(raw.c_lflag & (ICANON | ECHO), 0u);
        EXPECT_NE(raw.c_lflag & ISIG, 0u);       // Ctrl-C stays a signal
        EXPECT_EQ(raw.c_oflag, before.c_oflag);  // "\n" still starts a new line
        EXPECT_EQ(raw.c_cc[VMIN], 1);
        EXPECT_EQ(raw.c_cc[VTIME], 0);
    }
    termios after;
    ASSERT_EQ(tcgetattr(pty.slave, &after), 0);
    EXPECT_TRUE(sameSettings(after, before));
}

TEST(TerminalKeys, TerminalsEraseCharacterIsBackspace) {
    PseudoTerminal pty;
    ASSERT_GE(pty.slave, 0);
    termios settings;
    ASSERT_EQ(tcgetattr(pty.slave, &settings), 0);
    settings.c_cc[VERASE] = 0x17;
    ASSERT_EQ(tcsetattr(pty.slave, TCSANOW, &settings), 0);
    FdByteSource source(pty.slave, true);
    TerminalKeys keys(source, pty.slave);
    ASSERT_EQ(::write(pty.master, "1\x17\b\x7f", 4), 4);
    EXPECT_EQ(keys.nextKey().kind, Key::Kind::Character);
    EXPECT_EQ(keys.nextKey().kind, Key::Kind::Backspace);
    EXPECT_EQ(keys.nextKey().kind, Key::Kind::Backspace);
    EXPECT_EQ(keys.nextKey().kind, Key::Kind::Ignored);  // 127 is not this terminal's erase
}

// Ctrl-Z can come while the program is busy between two reads: the
// continue that follows must still reach the next wait for a key, or the
// line typed so far is never shown again.  Continued here between waits,
// with the key already typed: the continue comes first all the same.
TEST(TerminalKeys, AContinueBetweenWaitsShowsTheLineAtTheNextWait) {
    PseudoTerminal pty;
    ASSERT_GE(pty.slave, 0);
    SignalHandlers handlers;
    FdByteSource source(pty.slave, true);
    TerminalKeys keys(source, pty.slave);
    ASSERT_EQ(::write(pty.master, "7", 1), 1);
    ASSERT_EQ(::raise(SIGCONT), 0);
    EXPECT_EQ(keys.nextKey().kind, Key::Kind::Resumed);
    EXPECT_EQ(keys.nextKey().ch, '7');
}

TEST(TerminalKeys, APipeHasNoRawMode) {
    Pipe pipe;
    FdByteSource source(pipe.read, false);
    TerminalKeys keys(source, pipe.read);  // nothing to switch
    ASSERT_EQ(::write(pipe.write, "7", 1), 1);
    EXPECT_EQ(keys.nextKey().ch, '7');
}

// Ways of ending, each in a child process whose standard input and output
// are a pseudo-terminal.
class PlatformConsoleDeathTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GE(pty.slave, 0);
        ASSERT_EQ(tcgetattr(pty.slave, &before), 0);
    }
    // In the child: the terminal in raw mode, and some output not yet
    // flushed.
    void startLine() {
        ::dup2(pty.slave, STDIN_FILENO);
        ::dup2(pty.slave, STDOUT_FILENO);
        platform = std::make_unique<PlatformConsole>();
        platform->console().writeItem("bye");
    }
    bool restored() const {
        termios after;
        return tcgetattr(pty.slave, &after) == 0 && sameSettings(after, before);
    }
    std::string shown() const {
        pollfd ready{pty.master, POLLIN, 0};
        if (::poll(&ready, 1, 2000) <= 0) return {};
        char buf[64];
        const ssize_t got = ::read(pty.master, buf, sizeof buf);
        return got > 0 ? std::string(buf, static_cast<std::size_t>(got)) : std::string();
    }

    PseudoTerminal pty;
    termios before{};
    std::unique_ptr<PlatformConsole> platform;
};

TEST_F(PlatformConsoleDeathTest, StdExitFlushesAndRestores) {
    EXPECT_EXIT(
        {
            startLine();
            std::exit(3);
        },
        ::testing::ExitedWithCode(3),
        "");
    EXPECT_TRUE(restored());
    EXPECT_EQ(shown(), "bye");
}

// An exception that leaves main ends the program through std::abort.
TEST_F(PlatformConsoleDeathTest, AbortRestores) {
    EXPECT_EXIT(
        {
            startLine();
            std::abort();
        },
        ::testing::KilledBySignal(SIGABRT),
        "");
    EXPECT_TRUE(restored());
}

TEST(ConsoleCharset, CodePage866UnlessOutputIsATerminal) {
    if (::isatty(STDOUT_FILENO)) GTEST_SKIP() << "standard output is a terminal";
    const Encoding chosen = chooseConsoleEncoding();
    EXPECT_TRUE(chosen.isBuiltIn() && chosen.builtIn() == Charset::Cp866);
}

}  // namespace
}  // namespace drill
