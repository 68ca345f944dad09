// Runs the window and the bare window in turn, each from process start until its first frame
// is painted, and prints the median times, their ratio and each program's peak memory; a bare
// window with one label runs alongside as a second yardstick.
//   startup_bench [runs]   (default 15 runs of each)
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program. It is handed to each started program, which so
// sees the same display and platform settings as this one.
extern char** environ;

namespace {

struct Run {
    double startupMs = 0;
    double cpuMs = 0;  ///< user + system time of the whole run: less sensitive to a busy machine
    long peakRssKb = 0;
};

// CLOCK_MONOTONIC is shared by all processes, and the paint probe prints the same clock, so a
// reading taken here can be subtracted from one taken in the started program.
long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Starts the program with its standard output in a pipe, reads until the pipe ends, then collects
// the process. run is written only after every check has passed, so a false return leaves it
// untouched.
bool RunOnce(const char* program, Run& run) {
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(program), nullptr};
    pid_t pid = 0;
    // Read just before the spawn, so that creating the process and loading its libraries count as
    // startup.
    const long long started = MonotonicNs();
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go before reading: while it is open, read never
    // reports the end of the pipe.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return false;
    }
    std::string text;
    char buffer[64];
    ssize_t got = 0;
    while ((got = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, where getrusage would merge all the children so
    // far.
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    const long long painted = std::atoll(text.c_str());
    // atoll gives 0 for text without a number, so a program that printed nothing is refused here
    // too.
    if (painted <= started) return false;
    run.startupMs = static_cast<double>(painted - started) / 1e6;
    run.peakRssKb = usage.ru_maxrss;
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    return true;
}

// Takes a copy, so sorting leaves the caller's order alone. The list must not be empty. {3, 1, 2}
// gives 2, and {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    // At least one run, even for 0 or a text that is no number, so Median always has a value.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    constexpr int kPrograms = 3;
    // The order fixes the indexes used in the report: 0 the window, 1 the bare window, 2 the label
    // window.
    const char* programs[kPrograms] = {BRANKY_PROBE, BARE_PROBE, LABEL_PROBE};
    std::vector<double> times[kPrograms], cpu[kPrograms];
    long peak[kPrograms] = {0, 0, 0};
    for (const char* program : programs) {  // one unmeasured start each to warm the file cache
        Run warm;
        if (!RunOnce(program, warm)) {
            std::fprintf(stderr, "%s did not start and paint a window (is there a display?)\n", program);
            return 1;
        }
    }
    for (int i = 0; i < runs; ++i) {
        // One run of each in turn, so a slow spell of the machine falls on all three and not on
        // one.
        for (int p = 0; p < kPrograms; ++p) {
            Run run;
            if (!RunOnce(programs[p], run)) {
                std::fprintf(stderr, "run of %s failed\n", programs[p]);
                return 1;
            }
            times[p].push_back(run.startupMs);
            cpu[p].push_back(run.cpuMs);
            peak[p] = std::max(peak[p], run.peakRssKb);
        }
    }
    const double window = Median(times[0]), bare = Median(times[1]);
    std::printf("platform: %s\n", std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM")
                                  : std::getenv("DISPLAY")       ? "xcb"
                                                                 : "default");
    std::printf("runs of each: %d (alternating, medians)\n", runs);
    std::printf("window start to first paint: %8.1f ms   cpu %6.1f ms   peak RSS %6ld KiB\n", window,
                Median(cpu[0]), peak[0]);
    std::printf("bare window                : %8.1f ms   cpu %6.1f ms   peak RSS %6ld KiB\n", bare,
                Median(cpu[1]), peak[1]);
    std::printf("ratio: %.2f (goal: at most 1.30); cpu ratio %.2f\n", window / bare, Median(cpu[0]) / Median(cpu[1]));
    const double label = Median(times[2]);
    std::printf("for comparison, bare window with one label: %8.1f ms   cpu %6.1f ms   peak RSS %6ld KiB"
                " (window / this: %.2f)\n", label, Median(cpu[2]), peak[2], window / label);
    return 0;
}
