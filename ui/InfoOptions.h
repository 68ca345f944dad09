// "branky --version" and "branky --help": answered on stdout before any window exists, so
// they work without a display.
#pragma once

#include <optional>

/// The exit status when the arguments ask for the version or the help text (after printing
/// it), or nothing when the window should start. Every other argument is left to Qt.
std::optional<int> AnswerInfoOption(int argc, char* argv[]);
