// Runs the built gate-bars binary and captures what it prints.
#pragma once

#include <string>
#include <vector>

struct GateBarsRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// Runs gate-bars with args (no shell involved) in the environment env.
GateBarsRun RunGateBars(const std::vector<std::string>& args,
                        const std::vector<std::string>& env = {"LC_ALL=C"});

/// The five field options of the worked examples: A 2000, B 1000, C 300, t 20, p 5.
std::vector<std::string> WorkedExample(std::vector<std::string> more = {});

/// A fresh path in the temporary directory (the file does not exist yet).
std::string TemporaryPath(const std::string& suffix);

std::string ReadWholeFile(const std::string& path);
