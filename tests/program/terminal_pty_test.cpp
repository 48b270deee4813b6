// The calculator at a terminal: the built program runs on a pseudo-terminal,
// the test types keys on the other side and reads what the program shows,
// and checks the terminal's settings through the master side.
//
// Every wait is bounded; a program still running at the end of a test is
// killed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/scratch_folder.h"
#include "support/subprocess.h"
#include "support/terminal_settings.h"
#include "support/thread_state.h"

namespace drill {
namespace {

using testing::sameSettings;
using Clock = std::chrono::steady_clock;
constexpr int kWaitMs = 5000;

// The input marker at the start of a line ("\n" reaches the terminal as
// "\r\n"); a question mark inside a text is never preceded by a line end.
constexpr std::string_view kMarker = "\r\n? ";

int millisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

bool isRaw(const termios& t) { return (t.c_lflag & (ICANON | ECHO)) == 0 && (t.c_lflag & ISIG) != 0; }

// The program in its own process group in the foreground of a pseudo-
// terminal.  It is started by a stand-in for a job-control shell, which
// leads the terminal's session and reports the program's stops, continues
// and end through a pipe.  As with a real shell, the program's group then
// has a parent outside it, so that Ctrl-Z really stops it (a group without
// one would ignore the stop).
class TerminalSession {
public:
    // `environment` is the program's whole environment (besides PATH).
    explicit TerminalSession(std::vector<std::string> environment = {"LC_ALL=C"}, std::vector<std::string> args = {})
        : environment_(std::move(environment)), args_(std::move(args)) {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        if (::tcgetattr(master_, &initial_) != 0) return;
        char slaveName[128];
        if (::ptsname_r(master_, slaveName, sizeof slaveName) != 0) return;
        int relay[2];
        if (::pipe2(relay, O_CLOEXEC) != 0) return;

        // Everything the children need is ready before the fork: they call
        // only async-signal-safe functions.
        const std::string programPath = testing::programUnderTest();
        const char* binary = programPath.c_str();
        std::vector<char*> argv{const_cast<char*>(binary)};
        for (std::string& a : args_) argv.push_back(a.data());
        argv.push_back(nullptr);
        environment_.emplace_back("PATH=/usr/bin:/bin");
        std::vector<char*> envp;
        for (std::string& e : environment_) envp.push_back(e.data());
        envp.push_back(nullptr);

        shell_ = ::fork();
        if (shell_ == 0) runShell(master_, slaveName, relay[1], binary, argv.data(), envp.data());
        ::close(relay[1]);
        relay_ = relay[0];
        if (shell_ < 0) return;
        pid_t program = -1;
        if (readRelay(&program, sizeof program, kWaitMs)) program_ = program;
    }

    ~TerminalSession() {
        if (program_ > 0 && !ended_) ::kill(program_, SIGKILL);
        if (master_ >= 0) ::close(master_);
        if (shell_ > 0) {
            const auto deadline = Clock::now() + std::chrono::seconds(5);
            while (::waitpid(shell_, nullptr, WNOHANG) == 0) {
                if (millisecondsLeft(deadline) == 0) {
                    ::kill(shell_, SIGKILL);
                    ::waitpid(shell_, nullptr, 0);
                    break;
                }
                ::usleep(10000);
            }
        }
        if (relay_ >= 0) ::close(relay_);
    }

    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    bool started() const { return program_ > 0; }
    pid_t program() const { return program_; }
    const termios& initialSettings() const { return initial_; }

    termios settings() const {
        termios t{};
        ::tcgetattr(master_, &t);
        return t;
    }

    // Waits (bounded) until the terminal is in raw mode or back out of it.
    bool waitForRaw(bool raw) const {
        const auto deadline = Clock::now() + std::chrono::milliseconds(kWaitMs);
        while (isRaw(settings()) != raw) {
            if (millisecondsLeft(deadline) == 0) return false;
            ::usleep(5000);
        }
        return true;
    }

    void type(std::string_view keys) {
        while (!keys.empty()) {
            const ssize_t put = ::write(master_, keys.data(), keys.size());
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return;
            keys.remove_prefix(static_cast<std::size_t>(put));
        }
    }

    // Waits (bounded) until the program is asleep in a wait, one begun after
    // the first `after` of its waits when given: with the count an earlier
    // call gave, it has woken since and waits again.  Its count of waits, or
    // nothing (at the deadline, or where the system does not tell).
    std::optional<long long> waitUntilReading(long long after = -1) const {
        return testing::waitUntilAsleep(program_, program_, after, kWaitMs);
    }

    // Waits until `text` appears in the output not yet looked at, and moves
    // past it.
    bool waitFor(std::string_view text) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(kWaitMs);
        for (;;) {
            const std::size_t at = output_.find(text, seen_);
            if (at != std::string::npos) {
                seen_ = at + text.size();
                return true;
            }
            if (!readOutput(millisecondsLeft(deadline))) return false;
        }
    }

    // The next output, exactly: waits until as many bytes as `text` has have
    // come, and gives them (moving past them).
    std::string next(std::size_t count) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(kWaitMs);
        while (output_.size() - seen_ < count && readOutput(millisecondsLeft(deadline))) {
        }
        std::string got = output_.substr(seen_, count);
        seen_ += got.size();
        return got;
    }

    // Whatever comes within `ms`.
    std::string quietFor(int ms) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
        while (readOutput(millisecondsLeft(deadline))) {
        }
        std::string got = output_.substr(seen_);
        seen_ = output_.size();
        return got;
    }

    const std::string& output() const { return output_; }

    // The program's next wait status: a stop, a continue or its end.
    std::optional<int> nextStatus() {
        int status = 0;
        if (!readRelay(&status, sizeof status, kWaitMs)) return std::nullopt;
        if (WIFEXITED(status) || WIFSIGNALED(status)) ended_ = true;
        return status;
    }

    // The terminal's size, as a window that is resized sets it.
    void resize(int columns, int rows) {
        winsize size{};
        size.ws_col = static_cast<unsigned short>(columns);
        size.ws_row = static_cast<unsigned short>(rows);
        ::ioctl(master_, TIOCSWINSZ, &size);
    }

    // Hangs up the terminal, as a modem line or a closed terminal window does.
    void hangUp() {
        ::close(master_);
        master_ = -1;
    }

private:
    [[noreturn]] static void runShell(int master, const char* slaveName, int relay, const char* binary,
                                      char* const argv[], char* const envp[]) {
        ::close(master);  // only the test holds the terminal's other side, so closing it hangs up
        ::setsid();
        const int slave = ::open(slaveName, O_RDWR);  // the session's controlling terminal
        if (slave < 0) ::_exit(120);
        ::ioctl(slave, TIOCSCTTY, 0);
        // Handing the terminal's foreground to another group would stop us.
        sigset_t ttou, none;
        sigemptyset(&ttou);
        sigaddset(&ttou, SIGTTOU);
        sigemptyset(&none);
        ::sigprocmask(SIG_BLOCK, &ttou, nullptr);

        const pid_t program = ::fork();
        if (program == 0) {
            ::setpgid(0, 0);
            ::tcsetpgrp(slave, ::getpid());
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGPIPE}) ::signal(sig, SIG_DFL);
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            ::dup2(slave, 0);
            ::dup2(slave, 1);
            ::dup2(slave, 2);
            if (slave > 2) ::close(slave);
            ::execve(binary, argv, envp);
            ::_exit(127);
        }
        if (program < 0) ::_exit(121);
        ::setpgid(program, program);
        ::tcsetpgrp(slave, program);
        ::signal(SIGHUP, SIG_IGN);  // outlive a hang-up to report the program's end
        (void)!::write(relay, &program, sizeof program);
        for (;;) {
            int status = 0;
            const pid_t r = ::waitpid(program, &status, WUNTRACED | WCONTINUED);
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) ::_exit(0);
            (void)!::write(relay, &status, sizeof status);
            if (WIFEXITED(status) || WIFSIGNALED(status)) ::_exit(0);
        }
    }

    bool readRelay(void* into, std::size_t size, int ms) {
        pollfd p{relay_, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0) return false;
        return ::read(relay_, into, size) == static_cast<ssize_t>(size);
    }

    // Reads what the program has written, waiting at most `ms`; false when
    // nothing came.
    bool readOutput(int ms) {
        if (master_ < 0) return false;
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0) return false;
        char buf[4096];
        const ssize_t got = ::read(master_, buf, sizeof buf);
        if (got <= 0) return false;
        output_.append(buf, static_cast<std::size_t>(got));
        return true;
    }

    std::vector<std::string> environment_;
    std::vector<std::string> args_;
    int master_ = -1;
    int relay_ = -1;
    pid_t shell_ = -1;
    pid_t program_ = -1;
    bool ended_ = false;
    termios initial_{};
    std::string output_;
    std::size_t seen_ = 0;
};

const std::string kErase = "\b \b";

// The program started and waiting at its first input line, in raw mode.
template <typename Base>
class AtFirstLine : public Base {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.started());
        ASSERT_TRUE(session.waitFor(kMarker)) << session.output();
        ASSERT_TRUE(session.waitForRaw(true));
    }

    TerminalSession session;
};

using AtATerminal = AtFirstLine<::testing::Test>;

TEST_F(AtATerminal, TheProgramEchoesAndTheTerminalDoesNot) {
    const termios raw = session.settings();
    EXPECT_EQ(raw.c_cc[VMIN], 1);
    EXPECT_EQ(raw.c_cc[VTIME], 0);
    EXPECT_EQ(raw.c_oflag, session.initialSettings().c_oflag);
    session.type("12,5");
    EXPECT_EQ(session.next(4), "12,5");
    EXPECT_EQ(session.quietFor(150), "");
}

TEST_F(AtATerminal, EditingKeys) {
    session.type("123");
    EXPECT_EQ(session.next(3), "123");
    session.type("\x7f");  // the terminal's erase character: its Backspace key
    EXPECT_EQ(session.next(3), kErase);
    session.type("\b");
    EXPECT_EQ(session.next(3), kErase);
    session.type("\x1b[D");
    EXPECT_EQ(session.next(3), kErase);
    session.type(std::string("\x1b[D\x7f") + "45\x1bOD");  // nothing left to erase, then 45 and left arrow
    EXPECT_EQ(session.next(5), "45" + kErase);
    session.type(std::string("\x1b[A\x1b[15~\x01") + "6");  // other keys are ignored
    EXPECT_EQ(session.next(1), "6");
    EXPECT_EQ(session.quietFor(100), "");
}

TEST_F(AtATerminal, LoneEscErasesTheLine) {
    session.type("12");
    EXPECT_EQ(session.next(2), "12");
    const auto typed = Clock::now();
    session.type("\x1b");
    EXPECT_EQ(session.next(6), kErase + kErase);
    // Within the wait for the rest of a sequence (300 ms), with room for a
    // busy machine.
    EXPECT_LT(Clock::now() - typed, std::chrono::milliseconds(2000));
    // The Esc is over: these are ordinary characters.
    session.type("[D");
    EXPECT_EQ(session.next(2), "[D");
}

// Over a slow connection the bytes of one key come apart: a left arrow
// whose "[D" comes once the program has read its ESC alone and sat 120 ms in
// its wait for the rest is still one left arrow.
TEST_F(AtATerminal, SplitArrowKeyIsOneKey) {
    session.type("12");
    EXPECT_EQ(session.next(2), "12");
    session.type("\x1b");
    ASSERT_TRUE(testing::waitUntilAsleepFor(session.program(), session.program(), std::chrono::milliseconds(120)))
        << "the program's state is not to be seen";
    session.type("[D");
    EXPECT_EQ(session.next(3), kErase);
    EXPECT_EQ(session.quietFor(100), "");
}

// The console writes the line end after column 79 itself; a Backspace that
// erases the character before it goes up to the row above (cursor up, to
// column 80, erase), and so does Esc, so the screen shows the line that
// will be read.
TEST_F(AtATerminal, ErasingAcrossTheLineBreakAtColumn80) {
    const std::string up = "\x1b[A\x1b[80G\x1b[K";
    session.type(std::string(78, 'a'));  // "? " and 78 characters fill the row
    EXPECT_EQ(session.next(80), std::string(78, 'a') + "\r\n");
    session.type("\x7f");
    EXPECT_EQ(session.next(up.size()), up);
    session.type("bc");  // b in column 79 again, c on the next row
    EXPECT_EQ(session.next(4), "b\r\nc");
    session.type("\x1b");
    std::string erased = kErase + up;
    for (int i = 0; i < 77; ++i) erased += kErase;
    EXPECT_EQ(session.next(erased.size()), erased);
    EXPECT_EQ(session.quietFor(100), "");
}

TEST_F(AtATerminal, LineHoldsAtMost255Characters) {
    session.type(std::string(256, 'a'));
    session.type("\x7f");
    // "? " and 78 characters fill the first row of 80 columns.
    const std::string expected = std::string(78, 'a') + "\r\n" + std::string(80, 'a') + "\r\n" + std::string(80, 'a') +
                                 "\r\n" + std::string(17, 'a') + kErase;
    EXPECT_EQ(session.next(expected.size()), expected);
    EXPECT_EQ(session.quietFor(100), "");
}

TEST_F(AtATerminal, NormalEndRestoresTheSettings) {
    session.type("1000,20,30,20,5,0\r");
    ASSERT_TRUE(session.waitFor(kMarker));
    session.type("50,.01\r");
    ASSERT_TRUE(session.waitFor(kMarker));  // the continuation menu
    session.type("0\r");
    const std::optional<int> status = session.nextStatus();
    ASSERT_TRUE(status.has_value()) << session.output();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
    EXPECT_TRUE(sameSettings(session.settings(), session.initialSettings()));
}

TEST_F(AtATerminal, RunTimeErrorRestoresTheSettings) {
    session.type("1E39\r");
    const std::optional<int> status = session.nextStatus();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << *status;
    // At a terminal the report ends its line, so the shell's prompt starts
    // on a line of its own.
    EXPECT_TRUE(session.quietFor(200).ends_with("\r\nError 6  at pgm-ctr: 101 \r\n")) << session.output();
    EXPECT_TRUE(sameSettings(session.settings(), session.initialSettings()));
}

// Keys typed while the program works out a line's answer wait in the
// terminal unechoed, and the input line that reads them echoes them, once.
// The terminal holds its output (Ctrl-S) from the line's Enter on, so that
// the program, having taken the line, is still at its answer, stopped in a
// write, when the key comes; Ctrl-Q lets it go on.  Each calculation here
// is the slowest there is (every pass refines the outer edge to the cap);
// "&H5" is choice 5 in hexadecimal, and "&" appears nowhere else on the
// screen.
TEST_F(AtATerminal, KeysTypedWhileTheProgramAnswersAreEchoedOnce) {
    ASSERT_NE(session.settings().c_iflag & IXON, 0u) << "the terminal cannot hold its output";
    const auto typeWhileAnswering = [&](const std::string& line, std::string_view keys) {
        session.type(line);
        ASSERT_TRUE(session.waitFor(line)) << session.output();  // echoed: the program has it all
        const std::optional<long long> waitingForEnter = session.waitUntilReading();
        ASSERT_TRUE(waitingForEnter) << "the program's state is not to be seen";
        session.type("\x13\r");
        ASSERT_TRUE(session.waitUntilReading(*waitingForEnter)) << "the program did not take the line";
        session.type(keys);
        session.type("\x11");
    };
    constexpr int kRounds = 5;
    session.type("16,2768.443,40.44,18.21,488.124,0.1\r");
    ASSERT_TRUE(session.waitFor(kMarker));
    std::string line = "94.5,0.1901";
    for (int round = 0; round < kRounds; ++round) {
        typeWhileAnswering(line, "&");
        ASSERT_TRUE(session.waitFor(std::string(kMarker) + "&")) << session.output();  // the menu's line
        session.type("H5\r");
        ASSERT_TRUE(session.waitFor(kMarker)) << session.output();  // the new speed's line
        line = "16";
    }
    typeWhileAnswering(line, "&H0\r");
    const std::optional<int> status = session.nextStatus();
    ASSERT_TRUE(status.has_value());
    session.quietFor(100);
    const std::string& shown = session.output();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '&'), kRounds + 1) << shown;
}

struct Ending {
    const char* name;
    const char* keys;  // typed to end the program, or null
    int signal;        // sent to it when no keys are typed; the signal it ends by
};

void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

using EndedBySignal = AtFirstLine<::testing::TestWithParam<Ending>>;

TEST_P(EndedBySignal, SettingsRestoredAndStatusTellsTheSignal) {
    const Ending& e = GetParam();
    session.type("12");
    EXPECT_EQ(session.next(2), "12");
    if (e.keys != nullptr) session.type(e.keys);
    else ::kill(session.program(), e.signal);
    const std::optional<int> status = session.nextStatus();
    ASSERT_TRUE(status.has_value());
    // Ended by the signal itself: a shell shows the status 128 + signal.
    EXPECT_TRUE(WIFSIGNALED(*status)) << *status;
    EXPECT_EQ(WTERMSIG(*status), e.signal);
    EXPECT_TRUE(sameSettings(session.settings(), session.initialSettings()));
}

const Ending kEndings[] = {
    {"CtrlC", "\x03", SIGINT},
    {"CtrlBackslash", "\x1c", SIGQUIT},
    {"Terminate", nullptr, SIGTERM},
    {"HangUpSignal", nullptr, SIGHUP},
    {"BrokenPipe", nullptr, SIGPIPE},
    // Every other signal whose default action ends a program.
    {"UserSignal1", nullptr, SIGUSR1},
    {"UserSignal2", nullptr, SIGUSR2},
    {"Alarm", nullptr, SIGALRM},
    {"CpuTimeLimit", nullptr, SIGXCPU},
    {"FileSizeLimit", nullptr, SIGXFSZ},
    {"VirtualTimer", nullptr, SIGVTALRM},
    {"ProfilingTimer", nullptr, SIGPROF},
    {"RealTimeSignal", nullptr, SIGRTMIN + 1},
};
INSTANTIATE_TEST_SUITE_P(AtATerminal, EndedBySignal, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<Ending>& c) { return std::string(c.param.name); });

TEST_F(AtATerminal, CtrlZStopsWithSettingsRestoredAndContinueGoesOnWithTheLine) {
    session.type("12");
    EXPECT_EQ(session.next(2), "12");
    session.type("\x1a");
    std::optional<int> status = session.nextStatus();
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFSTOPPED(*status)) << *status;
    EXPECT_EQ(WSTOPSIG(*status), SIGTSTP);
    EXPECT_TRUE(sameSettings(session.settings(), session.initialSettings()));

    ::kill(session.program(), SIGCONT);
    status = session.nextStatus();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFCONTINUED(*status)) << *status;
    ASSERT_TRUE(session.waitForRaw(true));
    // The shell has written on the screen meanwhile: the marker and the line
    // so far are shown again on a fresh line.
    EXPECT_EQ(session.next(6), "\r\n? 12");
    // The line typed before the stop is still there: two characters to
    // erase, and the third Backspace finds the line empty.
    session.type(std::string("\x7f\x7f\x7f") + "9");
    EXPECT_EQ(session.next(7), kErase + kErase + "9");
    EXPECT_EQ(session.quietFor(100), "");
}

TEST_F(AtATerminal, HangUpEndsTheProgram) {
    session.type("12");
    EXPECT_EQ(session.next(2), "12");
    session.hangUp();
    // The input ends: the program finishes its run by itself.
    const std::optional<int> status = session.nextStatus();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status)) << *status;
}

// A locale compiled from the system's locale sources (package locales) into
// a directory of its own, for LOCPATH: no root needed, nothing installed.
class CompiledLocale {
public:
    CompiledLocale(const std::string& name, const std::string& source, const std::string& charmap) {
        if (!folder_.made()) return;
        const std::string command =
            "localedef -i " + source + " -f " + charmap + " " + folder_.file(name) + " >/dev/null 2>&1";
        // Its status tells warnings from errors poorly: the result tells.
        [[maybe_unused]] const int status = std::system(command.c_str());
        ok_ = std::filesystem::exists(folder_.file(name) + "/LC_CTYPE");
    }

    bool ok() const { return ok_; }
    const std::string& directory() const { return folder_.path(); }

private:
    testing::ScratchFolder folder_{"locale"};
    bool ok_ = false;
};

struct TerminalLocale {
    const char* name;
    const char* locale;   // LC_ALL
    const char* charmap;  // compiled from ru_RU with this character map; null: the locale is at hand
    std::vector<std::string> args;
    std::string title;  // "Расчет", the title's first word, as the terminal must receive it
};

void PrintTo(const TerminalLocale& l, std::ostream* os) { *os << l.name; }

const std::string kUtf8Title = "\xd0\xa0\xd0\xb0\xd1\x81\xd1\x87\xd0\xb5\xd1\x82";

const TerminalLocale kTerminalLocales[] = {
    {"Utf8", "C.UTF-8", nullptr, {}, kUtf8Title},
    // ASCII has no Cyrillic letters: UTF-8, not code page 866, whose bytes
    // 0x80 to 0x9F would be control characters to the terminal.
    {"CLocaleGetsUtf8", "C", nullptr, {}, kUtf8Title},
    {"LocaleNotInstalledGetsUtf8", "xx_XX.KOI8-R", nullptr, {}, kUtf8Title},
    {"Koi8r", "ru_RU.KOI8-R", "KOI8-R", {}, "\xf2\xc1\xd3\xde\xc5\xd4"},
    {"Cp1251", "ru_RU.CP1251", "CP1251", {}, "\xd0\xe0\xf1\xf7\xe5\xf2"},
    {"Iso8859_5", "ru_RU.ISO-8859-5", "ISO-8859-5", {}, "\xc0\xd0\xe1\xe7\xd5\xe2"},
    {"CodePage866", "ru_RU.IBM866", "IBM866", {}, "\x90\xa0\xe1\xe7\xa5\xe2"},
    // Asked for, the character set holds at a terminal too.
    {"CharsetOption", "C.UTF-8", nullptr, {"--charset", "koi8-r"}, "\xf2\xc1\xd3\xde\xc5\xd4"},
};

class TerminalCharset : public ::testing::TestWithParam<TerminalLocale> {};

TEST_P(TerminalCharset, TextsInTheTerminalsCharacterSet) {
    const TerminalLocale& l = GetParam();
    std::vector<std::string> environment{std::string("LC_ALL=") + l.locale};
    std::optional<CompiledLocale> compiled;
    if (l.charmap != nullptr) {
        compiled.emplace(l.locale, "ru_RU", l.charmap);
        if (!compiled->ok()) GTEST_SKIP() << "cannot compile the locale " << l.locale << " (package locales missing?)";
        environment.push_back("LOCPATH=" + compiled->directory());
    }
    TerminalSession session(environment, l.args);
    ASSERT_TRUE(session.started());
    EXPECT_TRUE(session.waitFor(l.title)) << session.output();
}

INSTANTIATE_TEST_SUITE_P(Locales, TerminalCharset, ::testing::ValuesIn(kTerminalLocales),
                         [](const ::testing::TestParamInfo<TerminalLocale>& c) { return std::string(c.param.name); });

// The study command's progress line at a terminal narrower than the line:
// each update fits the terminal's width, so that none wraps and leaves a
// row behind; and Ctrl-C ends the line before the program goes, so that
// the shell's prompt starts a line of its own.
TEST(StudyAtATerminal, ProgressLineFitsTheTerminalAndEndsWithTheProgram) {
    // A million points on one core, seconds of work; only the best point's
    // row would be written, at the end.
    TerminalSession session(
        {"LC_ALL=C"},
        {"calc", "--speed",  "1:100000:1", "--diameter", "10:19:1", "--outer-angle", "30", "--inner-angle",
         "20",   "--offset", "5",          "--rake",     "0",       "--pressure",    "50", "--feed",
         "0.01", "--best",   "max:Np",     "--jobs",     "1"});
    ASSERT_TRUE(session.started());
    constexpr int kColumns = 30;
    session.resize(kColumns, 24);
    // The line, and two updates more.
    for (int update = 0; update < 3; ++update) ASSERT_TRUE(session.waitFor(" points")) << session.output();
    session.type("\x03");
    const std::optional<int> status = session.nextStatus();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGINT) << *status;
    session.quietFor(200);
    const std::string& shown = session.output();
    constexpr std::string_view kClear = "\r\033[K";
    EXPECT_TRUE(shown.ends_with(kClear)) << shown;
    for (std::size_t at = shown.find(kClear); at != std::string::npos;) {
        const std::size_t next = shown.find(kClear, at + kClear.size());
        std::string line =
            shown.substr(at + kClear.size(), next == std::string::npos ? next : next - at - kClear.size());
        // The terminal's own echo of Ctrl-C is not the program's.
        if (const std::size_t echo = line.find("^C"); echo != std::string::npos) line.erase(echo, 2);
        EXPECT_LT(line.size(), static_cast<std::size_t>(kColumns)) << line;
        at = next;
    }
}

}  // namespace
}  // namespace drill
