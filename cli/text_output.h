// The default output: the bar table as the window shows it, then the total line; in another
// language or in inches the same table in those words and units.
#pragma once

#include <string>
#include <string_view>

#include "compute_command.h"
#include "presentation.h"

namespace cli {

/// The header and one line per bar, then the total line; each line ends in "\n". In Czech
/// millimetres (the default) exactly the window's result area and total label.
std::string TableText(const calc::ComputeState& state, std::string_view separator,
                      const formats::Presentation& presentation = {});

/// The ten lines of the printed report for this state, each ending in "\n".
std::string ReportText(const calc::ComputeState& state, std::string_view separator,
                       const formats::Presentation& presentation = {});

}  // namespace cli
