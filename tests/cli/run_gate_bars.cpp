/*
 * Runs the gate-bars binary as a child process and returns its exit code with what it wrote to
 * stdout and stderr. The outputs go through temporary files that are read back and removed once
 * the child has ended. A RunSetup can redirect stdin or stdout, close stdout or cap the file size,
 * and the cap is in force in the test process only around the spawn.
 */
#include "run_gate_bars.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#ifndef GATE_BARS_PATH
#error "GATE_BARS_PATH must name the gate-bars binary"
#endif

// Makes a name without creating the file. The process id keeps parallel test processes apart and
// the counter keeps calls within one process apart.
std::string TemporaryPath(const std::string& suffix) {
    static std::atomic<int> counter{0};
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir != nullptr ? dir : "/tmp") + "/gate-bars-test-" + std::to_string(getpid()) + "-" +
           std::to_string(counter++) + suffix;
}

// A file that cannot be opened gives an empty string, as for the output of a run whose stdout was
// closed.
std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

GateBarsRun RunGateBars(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    RunSetup setup;
    setup.env = env;
    return RunGateBars(args, setup);
}

namespace {

// The child inherits the limit and the ignored SIGXFSZ, so a write past the limit fails with
// EFBIG instead of killing it; the test process gets its own settings back afterwards.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        if (bytes == RLIM_INFINITY) return;
        rlimit limited = saved_;
        // Only the soft limit is lowered; the hard one stays, so the destructor may raise the soft
        // limit again without privileges.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        active_ = true;
    }
    ~FileSizeLimit() {
        if (!active_) return;
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedHandler_);
    }
    // A copy would restore the settings a second time.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*savedHandler_)(int) = SIG_DFL;
    bool active_ = false;
};

}  // namespace

GateBarsRun RunGateBars(const std::vector<std::string>& args, const RunSetup& setup) {
    const std::string outPath = setup.stdoutPath.empty() ? TemporaryPath(".out") : setup.stdoutPath;
    const std::string errPath = TemporaryPath(".err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (setup.stdoutClosed) {
        posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!setup.stdinPath.empty()) posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, setup.stdinPath.c_str(), O_RDONLY, 0);

    std::vector<std::string> argStrings{GATE_BARS_PATH};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv, envp;
    // argv points into argStrings, so that vector must be complete before this loop; growing it
    // later could move the strings.
    for (auto& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The child gets just these variables and inherits none from the test process.
    std::vector<std::string> envStrings = setup.env;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    int spawned = 0;
    {
        // The block ends the limit right after the spawn, before the test process writes files of
        // its own.
        const FileSizeLimit limit(setup.fileSizeLimit);
        spawned = posix_spawn(&pid, GATE_BARS_PATH, &actions, nullptr, argv.data(), envp.data());
    }
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " GATE_BARS_PATH);
    int status = 0;
    waitpid(pid, &status, 0);

    GateBarsRun run;
    // A child killed by a signal is reported as shells do it: signal 6 gives 134.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // A file named by the caller is neither read nor removed, and run.out stays empty.
    if (setup.stdoutPath.empty()) {
        run.out = ReadWholeFile(outPath);
        std::remove(outPath.c_str());
    }
    run.err = ReadWholeFile(errPath);
    std::remove(errPath.c_str());
    return run;
}

// The extra words come last, so they can replace a field: --end-height 9e307 overrides the 1000.
std::vector<std::string> WorkedExample(std::vector<std::string> more) {
    std::vector<std::string> args{"--width", "2000", "--end-height", "1000", "--rise", "300",
                                  "--thickness", "20", "--allowance", "5"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}
