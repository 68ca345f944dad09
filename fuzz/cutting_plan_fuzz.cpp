// The cutting planner on any job the bytes describe, with a small work budget so that every
// stage runs: every piece exactly once, every bar within its length (summed exactly in the
// x87's 64-bit significand, enough for these few small lengths), the counts as reported, the
// lower bound never above the plan.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "cutting/planner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    cutting::CuttingJob job;
    job.stockLength = 50 + data[0] % 200;
    job.kerf = data[1] % 8 == 0 ? 0 : (data[1] % 8) * 0.5;
    const std::size_t leftovers = data[2] % 4;
    std::size_t at = 3;
    for (std::size_t j = 0; j < leftovers && at < size; ++j) job.leftovers.push_back(1 + data[at++] % 300);
    for (; at < size && job.pieces.size() < 60; ++at) {
        const double piece = 1 + data[at] % static_cast<unsigned>(job.stockLength) + (data[at] & 1) * 0.25;
        job.pieces.push_back(piece > job.stockLength ? job.stockLength : piece);
    }
    const std::uint64_t budget = 1 + (static_cast<std::uint64_t>(data[0]) << 8 | data[1]) * 8;
    const cutting::CuttingPlan plan = cutting::PlanCutting(job, budget);

    std::vector<int> used(job.pieces.size(), 0), leftoverUsed(job.leftovers.size(), 0);
    std::int64_t newBars = 0;
    for (const cutting::CutBar& bar : plan.bars) {
        long double length = job.stockLength, sum = 0;
        if (bar.leftover) {
            if (*bar.leftover >= job.leftovers.size() || leftoverUsed[*bar.leftover]++ > 0) std::abort();
            length = job.leftovers[*bar.leftover];
        } else {
            ++newBars;
        }
        if (bar.pieces.empty()) std::abort();
        for (std::size_t i = 0; i < bar.pieces.size(); ++i) {
            if (bar.pieces[i] >= job.pieces.size()) std::abort();
            ++used[bar.pieces[i]];
            sum += job.pieces[bar.pieces[i]] + (i > 0 ? job.kerf : 0);
        }
        if (sum > length) std::abort();
    }
    for (const int n : used) {
        if (n != 1) std::abort();
    }
    if (newBars != plan.newStockBarCount || plan.lowerBound > plan.newStockBarCount ||
        plan.proven != (plan.lowerBound == plan.newStockBarCount)) {
        std::abort();
    }
    return 0;
}
