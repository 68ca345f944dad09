// A profile's cut list: its pieces grouped by their length as the saw is set, longest first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "job/job_plan.h"

namespace formats {

/// Where pieces of one cut length go on one panel design (or gate, or loose piece).
struct CutListUse {
    std::size_t panel = 0;              ///< index into Job::panels (Job::gates, Job::pieces by source)
    std::vector<std::int32_t> bars;     ///< bar numbers, each quantity times
    job::PieceSource source = job::PieceSource::PanelBar;
    std::vector<std::string> members;   ///< a gate's members ("leaf 1 picket 3"), each quantity times
};

/// Pieces that are cut alike: their cut lengths agree to a hundredth of a millimetre.
struct CutListEntry {
    double cutLength = 0;   ///< rounded to hundredths (as the saw is set)
    std::int64_t count = 0;
    std::vector<CutListUse> uses;
};

/// The pieces (in the job's order) grouped by their cut length rounded to hundredths, longest
/// first; each length's uses in the order the pieces come.
std::vector<CutListEntry> CutList(const std::vector<job::JobPiece>& pieces);

}  // namespace formats
