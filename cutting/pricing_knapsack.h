// Pricing for column generation: the cutting pattern of the largest dual value for a bar of a
// given capacity, a bounded knapsack over the sizes still wanted.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "cutting/work_meter.h"

namespace cutting {

/// A priced pattern.
struct Priced {
    double value;                                      // the pattern's worth at the duals priced
    std::vector<std::int64_t> counts;                  // of each size
    double upper;                                      // no pattern of the bar is worth more
    std::vector<std::vector<std::int64_t>> runnersUp;  // good patterns found on the way, best last
};

class PricingKnapsack {
public:
    /// sizes: the distinct sizes, largest first; demand: how many of each are still wanted (a
    /// pattern holds no more). Both are read at every pricing.
    PricingKnapsack(const std::vector<std::int64_t>& sizes, const std::vector<std::int64_t>& demand, WorkMeter& work)
        : sizes_(sizes), demand_(demand), work_(work) {}

    /// The best pattern exactly where the branch and bound ends within its node limit, else the
    /// best a grid proves to fit, with an upper bound from a coarser grid. duals: at least one
    /// per size, none below 0.
    Priced Price(const std::vector<double>& duals, std::int64_t capacity);

    /// The most a bar of this capacity can be worth, from above: sizes rounded down and the
    /// capacity up onto a grid of about 4096 cells, then a 0/1 knapsack over the copies.
    double UpperBound(const std::vector<double>& duals, std::int64_t capacity);

    /// The pattern of the largest dual value among those a grid proves to fit: sizes rounded up
    /// and the capacity down onto about 2048 cells, a 0/1 knapsack over the copies. It misses
    /// only patterns within a few cells of full, and needs no search.
    std::pair<double, std::vector<std::int64_t>> Grid(const std::vector<double>& duals, std::int64_t capacity);

    /// The pattern of the largest dual value, exactly (to within kKnapsackTie): a bounded
    /// knapsack by depth-first branch and bound on the exact integer sizes, the sizes taken by
    /// value per length, each node bounded by the fractional knapsack and a grid. None when it
    /// takes more than kKnapsackNodeLimit nodes (the grids answer then).
    std::optional<Priced> Exact(const std::vector<double>& duals, std::int64_t capacity);

    static constexpr std::uint64_t kKnapsackNodeLimit = 1'000'000;

private:
    struct State;
    void From(State& state, std::size_t k, std::int64_t room, double value);

    const std::vector<std::int64_t>& sizes_;
    const std::vector<std::int64_t>& demand_;
    WorkMeter& work_;
    std::vector<double> suffixBuffer_;
};

}  // namespace cutting
