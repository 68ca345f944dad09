// gate-bars --job FILE: every panel's table, the job's cut list and the cutting plan per profile.
#pragma once

#include <ostream>
#include <string>

#include "options.h"
#include "words.h"

namespace cli {

/// Reads the job file (path, or "-" for standard input), plans it and writes the output to out.
/// A file that cannot be read, a refused job or a piece that cannot be cut writes nothing to
/// out, one line to err in the messages' words, and returns its exit status. A floating-point
/// failure propagates.
int RunJob(const std::string& path, const Options& options, const formats::Words& words, std::ostream& out, std::ostream& err);

}  // namespace cli
