// Diving on the relaxation. The patterns the relaxation uses whole are cut; when it uses none
// whole, the one it uses most is cut once. The relaxation of what is left is solved again from
// the same basis, and a branch whose bound shows that the target can no longer be met is given
// up for the pattern used next most, a few times on the way down (limited discrepancy, after
// Sadykov, Vanderbeck, Pessoa and others). A small rest is cut by the exact search. The
// standard way to a plan that meets the rounded-up relaxation, where rounding once leaves a
// rest that takes a bar or two too many.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "cutting/column_generation.h"
#include "cutting/instance.h"
#include "cutting/work_meter.h"

namespace cutting {

class Dive {
public:
    /// relaxation: solved for the instance (and changed by the dive).
    Dive(const Instance& instance, LinearRelaxation& relaxation, std::int64_t target, WorkMeter work);

    /// A plan with at most target new bars, if the dive finds one within the work.
    std::optional<std::vector<PlannedBar>> Run();

    /// A rest of at most this many pieces is cut by first-fit decreasing or the exact search.
    static constexpr std::int64_t kRestPieces = 60;
    /// The exact search on a rest stops after this much work, and the dive goes on.
    static constexpr std::uint64_t kRestWork = 500'000;
    /// The branches given up on the way down, at first; doubled while dives end without a plan.
    static constexpr int kDiscrepancies = 5;

private:
    bool Node(int discrepancies);
    bool Descend(int discrepancies);
    void Take(PlannedBar bar);
    void PutBack();
    bool CutRest(std::int64_t goal);

    const Instance& instance_;
    LinearRelaxation& relaxation_;
    std::int64_t target_;
    WorkMeter work_;
    std::vector<PlannedBar> taken_;
    std::int64_t newBars_ = 0;
    bool restImpossible_ = false;
};

}  // namespace cutting
