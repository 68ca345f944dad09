// The ten lines the printed report appends under the bar table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "compute_command.h"

namespace calc {

/// The author line and the web address printed at the foot of the report (build settings).
struct ReportFooter {
    std::string authorLine;  ///< name and e-mail separated by four spaces
    std::string webAddress;  ///< full address with its scheme
};

/// Lines 1 to 10: the shape, the five parameters of the last passing run, the total label's
/// text, an empty line and the two footer lines.
std::vector<std::string> ReportLines(const ComputeState& state, const ReportFooter& footer,
                                     std::string_view separator);

/// What printing leaves, printed, cancelled or failed: the result area empty, the total and
/// the print button hidden until the next passing computation.
inline void LeaveAfterPrinting(ComputeState& state) {
    state.result.Clear();
    state.total.shown = false;
    state.printButtonShown = false;
}

}  // namespace calc
