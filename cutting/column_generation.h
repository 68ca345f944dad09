// The linear relaxation of the cutting-stock problem (Gilmore and Gomory), by column generation.
//
// The linear program over cutting patterns: minimise the new bars subject to every size's count,
// each leftover class used at most as often as it is there. Patterns enter by column generation,
// each found by the pricing knapsack on the duals. Its optimum, rounded up, is the strongest
// bound here (it sees, for instance, that pieces just above a fifth of the bar go only four to a
// bar), and the dive rounds its solution into a plan that usually meets it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "cutting/instance.h"
#include "cutting/pricing_knapsack.h"
#include "cutting/simplex.h"
#include "cutting/work_meter.h"

namespace cutting {

class LinearRelaxation {
public:
    /// A pattern: a leftover class (none: a new bar) and the count of each size.
    using Pattern = std::pair<std::optional<std::size_t>, std::vector<std::int64_t>>;

    /// pool: patterns to start from (counts above a size's demand are cut down to it).
    LinearRelaxation(const Instance& instance, WorkMeter work, const std::vector<Pattern>& pool = {});
    LinearRelaxation(const LinearRelaxation&) = delete;
    LinearRelaxation& operator=(const LinearRelaxation&) = delete;

    /// The new bars the current solution takes.
    double Objective() const { return simplex_.Objective(); }

    /// No plan of what is left takes fewer new bars (from the duals of every pricing so far).
    double Bound() const { return bestBound_; }

    void SetWorkLimit(std::uint64_t limit) { work_.SetLimit(limit); }

    /// Solves the relaxation as far as needed: until it is solved (as far as pricing sees
    /// patterns), or its value is at most goal, or its bound is above goal. False when the
    /// work ran out first.
    bool Solve(double goal);

    /// The patterns the solution uses, and how many bars of each (fractions too), most first.
    std::vector<std::pair<std::size_t, double>> UsedPatterns() const;

    /// One bar cut by a pattern, no size more often than is still wanted; none when nothing
    /// of it is wanted or its leftover is gone.
    std::optional<PlannedBar> BarOf(std::size_t column) const;

    /// A bar cut: what is left to cut shrinks, and with it the bound. The basis is kept for
    /// Reoptimize.
    void Take(const PlannedBar& bar);
    /// A bar taken earlier put back.
    void PutBack(const PlannedBar& bar);

    /// The pattern of a column the solution uses.
    const Pattern& PatternOf(std::size_t column) const { return patterns_[column]; }

    const std::vector<std::int64_t>& Demand() const { return demand_; }
    const std::vector<std::int64_t>& Available() const { return available_; }

    /// Solves again after Take or PutBack, from the basis there is: its values recomputed, made
    /// feasible by the dual simplex (or where that stalls, from one size per bar), then
    /// Solve(goal). False when that fails or the work ran out.
    bool Reoptimize(double goal);

private:
    std::size_t AddPattern(std::optional<std::size_t> leftoverClass, const std::vector<std::int64_t>& counts);
    std::vector<double> RightHandSide() const;
    bool PriceNewPatterns(const std::vector<double>& duals);

    const Instance& instance_;
    std::size_t types_, rows_;
    std::vector<std::int64_t> demand_, available_;
    WorkMeter work_;
    RevisedSimplex simplex_;
    PricingKnapsack knapsack_;
    std::vector<Pattern> patterns_;  // per column; surplus and slack columns have no counts
    // The duals of the best bound so far, and the bound.
    std::vector<double> center_;
    double bestBound_ = 0;
    static constexpr double kSmoothing = 0.8;
    static constexpr std::size_t kPatternsPerPricing = 8;
};

}  // namespace cutting
