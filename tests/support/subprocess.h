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
#include <string>
#include <vector>

namespace drill::testing {

struct ProcessResult {
    std::string output;
    std::string errors;   // what went to standard error
    int exitStatus = -1;  // the exit code, or 128 + signal when killed
    bool timedOut = false;
};

inline ProcessResult runWithInput(const std::string& binary, const std::string& input,
                                  const std::vector<std::string>& args = {}, int timeoutMs = 20000) {
    int toChild[2];
    int fromChild[2];
    int errFromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0 || pipe(errFromChild) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        dup2(errFromChild[1], 2);
        close(toChild[0]);
        close(toChild[1]);
        close(fromChild[0]);
        close(fromChild[1]);
        close(errFromChild[0]);
        close(errFromChild[1]);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(binary.c_str()));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    close(errFromChild[1]);
    signal(SIGPIPE, SIG_IGN);
    fcntl(toChild[1], F_SETFL, O_NONBLOCK);

    ProcessResult result;
    std::size_t written = 0;
    bool inputOpen = true;
    if (input.empty()) {
        close(toChild[1]);
        inputOpen = false;
    }
    // Both output streams are read until the program closes them, so that
    // neither pipe fills up while the program writes to the other.
    bool outputOpen = true;
    bool errorsOpen = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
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
            const ssize_t n = write(toChild[1], input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            if (n < 0 || written == input.size()) {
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
    }
    if (inputOpen) close(toChild[1]);
    close(fromChild[0]);
    close(errFromChild[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) result.exitStatus = 128 + WTERMSIG(status);
    return result;
}

}  // namespace drill::testing
