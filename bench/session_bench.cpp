// The program as a whole process, as a script drives it through a pipe.
//
//   BM_Recalculation: a session of 1,000 recalculations (menu option 5 with
//   the same speed) against one that ends at its first input line; the time
//   per recalculation is the difference divided by 1,000.
//   BM_StartUp: the session that ends at its first input line against a
//   hello-world C++ program; `ratio` is how many times longer it takes.
//
// Each iteration runs both processes of its pair, one after the other, so
// that both see the same state of the machine.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

namespace {

constexpr int kRecalculations = 1000;

// A file holding `text`, for a process's standard input.
class InputFile {
public:
    explicit InputFile(const std::string& text) {
        char name[] = "/tmp/drillcalc-bench-XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
        ::close(fd);
        path_ = name;
    }
    ~InputFile() { ::unlink(path_.c_str()); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Seconds that `program` takes with its standard input from `input` and its
// output to /dev/null.
double runOnce(const char* program, const std::string& input) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(program), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, &actions, nullptr, argv, environ) != 0) std::abort();
    int status = 0;
    ::waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    return std::chrono::duration<double>(end - start).count();
}

std::string recalculationSession() {
    std::string input = "1000,20,30,20,5,0\n50,.01\n";
    for (int i = 0; i < kRecalculations; ++i) input += "5\n1000\n";
    return input + "0\n";
}

// Ends with a run-time error report at the first input line: start-up, the
// title and the first prompt.
const std::string kFirstLineOnly = "1E39\n";

void BM_Recalculation(benchmark::State& state) {
    const InputFile longSession(recalculationSession());
    const InputFile shortSession(kFirstLineOnly);
    for (auto _ : state) {
        const double full = runOnce(DRILLCALC_BINARY, longSession.path());
        const double start = runOnce(DRILLCALC_BINARY, shortSession.path());
        state.SetIterationTime((full - start) / kRecalculations);
    }
}
BENCHMARK(BM_Recalculation)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_StartUp(benchmark::State& state) {
    const InputFile shortSession(kFirstLineOnly);
    const InputFile nothing("");
    double program = 0;
    double hello = 0;
    for (auto _ : state) {
        const double p = runOnce(DRILLCALC_BINARY, shortSession.path());
        const double h = runOnce(HELLO_WORLD_BINARY, nothing.path());
        program += p;
        hello += h;
        state.SetIterationTime(p);
    }
    state.counters["ratio"] = program / hello;
    state.counters["helloWorld_us"] = hello / static_cast<double>(state.iterations()) * 1e6;
}
BENCHMARK(BM_StartUp)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
