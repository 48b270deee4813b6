// Runs the built program with bytes on its standard input and collects its
// standard output, standard error and exit status, as a shell pipe would.  Bounded in time:
// a program that does not end within the limit is killed and reported.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

namespace drill::testing {

// The program the tests of the built program run: the one this build made,
// or, when DRILLCALC_TEST_PROGRAM names one, that (the Windows build under
// Wine, say, through a script that starts it).
inline std::string programUnderTest() {
    const char* other = std::getenv("DRILLCALC_TEST_PROGRAM");
    return other != nullptr && *other != '\0' ? other : DRILLCALC_BINARY;
}

struct ProcessResult {
    std::string output;
    std::string errors;   // what went to standard error
    int exitStatus = -1;  // the exit code, or 128 + signal when killed
    bool timedOut = false;
};

// Where one of the program's standard streams comes from or goes to.
struct Stream {
    enum class Kind {
        Pipe,
        Closed,
        Path,
        NoReader,  // output: a pipe whose reader has gone before the program starts
    };
    Kind kind = Kind::Pipe;
    std::string path;  // for Path: opened for reading (input) or writing (output)

    static Stream closed() { return {Kind::Closed, {}}; }
    static Stream file(std::string p) { return {Kind::Path, std::move(p)}; }
    static Stream noReader() { return {Kind::NoReader, {}}; }
};

struct ProcessSetup {
    std::vector<std::string> args;
    std::string input;     // written to a piped standard input ...
    std::string repeated;  // ... then this, again and again, while the program reads (as `yes` does)
    Stream in;
    Stream out;
    // The piped standard output's reader goes away after this many bytes
    // (as `head -c` does).
    std::size_t outputLimit = static_cast<std::size_t>(-1);
    bool sigpipeIgnored = false;  // the program starts with SIGPIPE ignored
    std::string folder;           // the program's working folder ("": the test's own)
    int timeoutMs = 20000;
};

inline ProcessResult runProcess(const std::string& binary, const ProcessSetup& setup) {
    int toChild[2];
    int fromChild[2];
    int errFromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0 || pipe(errFromChild) != 0) return {};
    // Everything the child needs, ready before the fork.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const auto& a : setup.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto place = [](const Stream& s, int fd, int pipeEnd, int flags) {
        if (s.kind == Stream::Kind::Pipe || s.kind == Stream::Kind::NoReader) {
            dup2(pipeEnd, fd);
        } else if (s.kind == Stream::Kind::Closed) {
            close(fd);
        } else {
            const int opened = open(s.path.c_str(), flags);
            if (opened < 0) _exit(126);
            if (opened != fd) {
                dup2(opened, fd);
                close(opened);
            }
        }
    };
    if (setup.out.kind == Stream::Kind::NoReader) close(fromChild[0]);
    const pid_t pid = fork();
    if (pid == 0) {
        place(setup.in, 0, toChild[0], O_RDONLY);
        place(setup.out, 1, fromChild[1], O_WRONLY);
        dup2(errFromChild[1], 2);
        for (const int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1], errFromChild[0], errFromChild[1]})
            if (fd > 2) close(fd);
        signal(SIGPIPE, setup.sigpipeIgnored ? SIG_IGN : SIG_DFL);
        if (!setup.folder.empty() && chdir(setup.folder.c_str()) != 0) _exit(126);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    close(errFromChild[1]);
    signal(SIGPIPE, SIG_IGN);
    fcntl(toChild[1], F_SETFL, O_NONBLOCK);

    ProcessResult result;
    std::string input = setup.input;
    std::size_t written = 0;
    bool inputOpen = setup.in.kind == Stream::Kind::Pipe;
    if (input.empty() && setup.repeated.empty()) inputOpen = false;
    if (!inputOpen) close(toChild[1]);
    // Both output streams are read until the program closes them, so that
    // neither pipe fills up while the program writes to the other.
    bool outputOpen = setup.out.kind == Stream::Kind::Pipe;
    if (!outputOpen && setup.out.kind != Stream::Kind::NoReader) close(fromChild[0]);
    bool errorsOpen = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(setup.timeoutMs);
    while (outputOpen || errorsOpen) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        pollfd fds[3] = {{outputOpen ? fromChild[0] : -1, POLLIN, 0},
                         {inputOpen ? toChild[1] : -1, POLLOUT, 0},
                         {errorsOpen ? errFromChild[0] : -1, POLLIN, 0}};
        if (poll(fds, 3, static_cast<int>(left.count())) < 0) continue;
        if (inputOpen && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
            if (written == input.size() && !setup.repeated.empty()) {
                input = setup.repeated;
                written = 0;
            }
            const ssize_t n = write(toChild[1], input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            if (n < 0 || (written == input.size() && setup.repeated.empty())) {
                close(toChild[1]);
                inputOpen = false;
            }
        }
        const auto drain = [](pollfd& fd, int source, bool& open, std::string& into) {
            if ((fd.revents & (POLLIN | POLLHUP | POLLERR)) == 0) return;
            char buf[4096];
            const ssize_t n = read(source, buf, sizeof buf);
            if (n <= 0) open = false;
            else into.append(buf, static_cast<std::size_t>(n));
        };
        drain(fds[0], fromChild[0], outputOpen, result.output);
        drain(fds[2], errFromChild[0], errorsOpen, result.errors);
        if (outputOpen && result.output.size() >= setup.outputLimit) {
            result.output.resize(setup.outputLimit);
            close(fromChild[0]);
            outputOpen = false;
        }
    }
    if (inputOpen) close(toChild[1]);
    if (outputOpen) close(fromChild[0]);
    close(errFromChild[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) result.exitStatus = 128 + WTERMSIG(status);
    return result;
}

inline ProcessResult runWithInput(const std::string& binary, const std::string& input,
                                  const std::vector<std::string>& args = {}, int timeoutMs = 20000) {
    ProcessSetup setup;
    setup.args = args;
    setup.input = input;
    setup.timeoutMs = timeoutMs;
    return runProcess(binary, setup);
}

// The study command, `drillcalc calc ARGS`, with `input` on its standard
// input.
inline ProcessResult runStudy(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), "calc");
    return runWithInput(programUnderTest(), input, args);
}

}  // namespace drill::testing
