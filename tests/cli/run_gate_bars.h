// Runs the built gate-bars binary and captures what it prints.
#pragma once

#include <sys/resource.h>

#include <string>
#include <vector>

struct GateBarsRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// Where a run's output goes and what it may write.
struct RunSetup {
    std::vector<std::string> env = {"LC_ALL=C"};
    std::string stdoutPath;                 ///< empty: captured into GateBarsRun::out
    std::string stdinPath;                  ///< empty: standard input as the test's
    bool stdoutClosed = false;              ///< start with no stdout at all
    rlim_t fileSizeLimit = RLIM_INFINITY;   ///< bytes a written file may hold (RLIMIT_FSIZE)
};

/// Runs gate-bars with args (no shell involved) in the environment env.
GateBarsRun RunGateBars(const std::vector<std::string>& args,
                        const std::vector<std::string>& env = {"LC_ALL=C"});

/// Runs gate-bars with args as setup says.
GateBarsRun RunGateBars(const std::vector<std::string>& args, const RunSetup& setup);

/// The five field options of the worked examples: A 2000, B 1000, C 300, t 20, p 5.
std::vector<std::string> WorkedExample(std::vector<std::string> more = {});

/// A fresh path in the temporary directory (the file does not exist yet).
std::string TemporaryPath(const std::string& suffix);

std::string ReadWholeFile(const std::string& path);
