// The study command as a whole process for the benchmarks that time it:
// the built program with the given options, its CSV to /dev/null, so that
// the figure is the program's own time and not a pipe's.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace drill::bench {

struct StudyRun {
    double seconds = 0;
    long peakKilobytes = 0;
};

// One run of `calc --format csv` with `options`, on `jobs` threads (the
// program's own choice when empty).  A run that does not end with status 0
// measured nothing: the benchmark stops there.
inline StudyRun runStudyProcess(const std::vector<std::string>& options, const std::string& jobs) {
    std::vector<std::string> args = {DRILLCALC_BINARY, "calc", "--format", "csv"};
    args.insert(args.end(), options.begin(), options.end());
    if (!jobs.empty()) {
        args.emplace_back("--jobs");
        args.push_back(jobs);
    }
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) std::abort();
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
    return {std::chrono::duration<double>(end - start).count(), usage.ru_maxrss};
}

}  // namespace drill::bench
