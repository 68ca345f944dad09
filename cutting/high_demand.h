// Rounding the relaxation down, for jobs of few sizes wanted many times (a fence: a few panel
// designs, each made dozens of times). The patterns the relaxation uses whole are cut as they
// are; what is left is a small job with the same bars, planned on its own. Its relaxation is
// what is left of the whole one, so a plan of it that meets its rounded-up relaxation makes
// the whole plan meet the whole one's.
#pragma once

#include <cstddef>
#include <vector>

#include "cutting/column_generation.h"
#include "cutting/instance.h"

namespace cutting {

struct RoundedDown {
    std::vector<PlannedBar> whole;      // the bars of the patterns used whole
    Instance residual;                  // what is left: its sizes, and every leftover class
    std::vector<std::size_t> original;  // per size of the residual: its size in the instance
};

/// The relaxation's solution rounded down: each pattern it uses cut as many whole times as it
/// is used (never a size more often than wanted, nor a leftover that is gone).
RoundedDown RoundDown(const Instance& instance, const LinearRelaxation& relaxation);

/// A plan of the residual in terms of the instance.
std::vector<PlannedBar> ToInstance(const RoundedDown& rounded, std::vector<PlannedBar> residualPlan);

}  // namespace cutting
