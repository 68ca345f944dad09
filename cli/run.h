// One run of gate-bars over parsed options.
#pragma once

#include <ostream>

#include "options.h"

namespace cli {

/// Computes the table and writes the chosen outputs. Everything for stdout is built first and
/// written to out only when the whole run succeeds, so a failing run leaves out empty.
/// Returns the exit status (exit_codes.h).
int Run(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace cli
