// The default output: the bar table as the window shows it, then the total line.
#pragma once

#include <string>
#include <string_view>

#include "compute_command.h"

namespace cli {

/// The result area's lines (header and rows), then the total label's text; each line ends in "\n".
std::string TableText(const calc::ComputeState& state);

/// The ten lines of the printed report for this state, each ending in "\n".
std::string ReportText(const calc::ComputeState& state, std::string_view separator);

}  // namespace cli
