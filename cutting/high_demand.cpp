/*
 * Splits a relaxation's solution into bars cut now and a smaller instance for the rest, and later
 * joins a plan of that rest to those bars. RoundDown copies the relaxation's demand and leftover
 * counts, and Cut lowers both with each bar it makes, so whatever they still hold becomes the
 * residual. ToInstance needs the size map of the same RoundedDown to translate the residual's plan
 * back.
 */
#include "cutting/high_demand.h"

#include <algorithm>
#include <cmath>

#include "cutting/tolerances.h"

namespace cutting {

namespace {

// Up to copies bars of a pattern, each cutting only pieces still wanted; fewer where the
// pattern's leftover runs out or it has nothing wanted left.
void Cut(const LinearRelaxation::Pattern& pattern, std::int64_t copies, std::vector<std::int64_t>& demand,
         std::vector<std::int64_t>& available, std::vector<PlannedBar>& bars) {
    const auto& [leftoverClass, counts] = pattern;
    for (; copies > 0; --copies) {
        if (leftoverClass && available[*leftoverClass] == 0) return;
        PlannedBar bar{leftoverClass, {}};
        for (std::size_t i = 0; i < counts.size(); ++i) {
            // With 3 pieces wanted and 2 in the pattern, the first bar cuts 2 and the second only
            // 1.
            const std::int64_t n = std::min(counts[i], demand[i]);
            if (n > 0) bar.picks.emplace_back(i, n);
        }
        if (bar.picks.empty()) return;
        for (const auto& [i, n] : bar.picks) demand[i] -= n;
        if (leftoverClass) --available[*leftoverClass];
        bars.push_back(std::move(bar));
    }
}

}  // namespace

RoundedDown RoundDown(const Instance& instance, const LinearRelaxation& relaxation) {
    RoundedDown rounded;
    std::vector<std::int64_t> demand = relaxation.Demand();
    std::vector<std::int64_t> available = relaxation.Available();
    for (const auto& [column, value] : relaxation.UsedPatterns()) {
        // kZeroValue keeps a value that rounding error left just under a whole number from losing
        // a bar.
        const double whole = std::floor(value + kZeroValue);
        Cut(relaxation.PatternOf(column), static_cast<std::int64_t>(whole), demand, available, rounded.whole);
    }
    Instance& residual = rounded.residual;
    for (std::size_t i = 0; i < instance.size.size(); ++i) {
        if (demand[i] == 0) continue;
        residual.size.push_back(instance.size[i]);
        // Only the length of this list means anything; its zeros are no piece indexes, so
        // ToCutBars must not be given the residual.
        residual.pieces.emplace_back(static_cast<std::size_t>(demand[i]), 0);
        rounded.original.push_back(i);
    }
    residual.capacity = instance.capacity;
    residual.leftoverCapacity = instance.leftoverCapacity;
    // A class with none left keeps its empty list, so class indexes stay those of the instance and
    // ToInstance translates sizes only.
    for (const std::int64_t n : available) residual.leftovers.emplace_back(static_cast<std::size_t>(n), 0);
    return rounded;
}

std::vector<PlannedBar> ToInstance(const RoundedDown& rounded, std::vector<PlannedBar> residualPlan) {
    std::vector<PlannedBar> plan = rounded.whole;
    for (PlannedBar& bar : residualPlan) {
        for (auto& pick : bar.picks) pick.first = rounded.original[pick.first];
        plan.push_back(std::move(bar));
    }
    return plan;
}

}  // namespace cutting
