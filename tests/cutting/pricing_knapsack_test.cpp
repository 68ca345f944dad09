// The pricing knapsack against every pattern of a small bar, tried one by one.
#include <gtest/gtest.h>

#include <random>

#include "cutting/pricing_knapsack.h"

namespace {

// The largest dual value of a pattern: every count of every size, within the demand and the bar.
double BestByEnumeration(const std::vector<std::int64_t>& sizes, const std::vector<std::int64_t>& demand,
                         const std::vector<double>& duals, std::size_t t, std::int64_t room) {
    // Past the last size nothing more can be cut, so this branch of the recursion adds nothing.
    if (t == sizes.size()) return 0;
    double best = 0;
    // The count 0 passes whenever room is not negative, and a larger one only if it fits, so the
    // room handed down never goes below 0. With room 100, size 40 and demand 5, n takes 0, 1 and
    // 2, since 3 * 40 = 120 is too long.
    for (std::int64_t n = 0; n <= demand[t] && n * sizes[t] <= room; ++n) {
        best = std::max(best, static_cast<double>(n) * duals[t] + BestByEnumeration(sizes, demand, duals, t + 1, room - n * sizes[t]));
    }
    return best;
}

TEST(CuttingPricingKnapsack, TheBestPatternAndBoundsOnIt) {
    // The fixed seed repeats the same rounds on each run, so a round number in a failure can be
    // found again.
    std::mt19937_64 random(4242);
    auto uniform = [&](std::int64_t low, std::int64_t high) { return std::uniform_int_distribution<std::int64_t>(low, high)(random); };
    for (int round = 0; round < 400; ++round) {
        const std::int64_t capacity = uniform(100, 10000);
        std::vector<std::int64_t> sizes, demand;
        std::vector<double> duals;
        for (std::int64_t t = uniform(1, 6); t > 0; --t) {
            // A size is longer than a twentieth of the bar, so at most 19 pieces fit. With up to 6
            // sizes and 5 of each, the enumeration ends in at most 6^6 = 46656 patterns.
            sizes.push_back(uniform(capacity / 20 + 1, capacity));
            demand.push_back(uniform(1, 5));
        }
        // Sorting through reverse iterators puts the longest first. It has to come before the
        // duals, which are matched to the sizes by index.
        std::sort(sizes.rbegin(), sizes.rend());
        for (const std::int64_t size : sizes) {
            // About one dual in five is 0. The rest are the size's share of the bar times 0.8 to
            // 1.2, so sizes compete closely: 2500 of 10000 is worth 0.2 to 0.3.
            duals.push_back(uniform(0, 4) == 0 ? 0.0 : static_cast<double>(size) / static_cast<double>(capacity) * (0.8 + 0.4 * std::uniform_real_distribution<double>()(random)));
        }
        std::uint64_t work = 0;
        cutting::WorkMeter meter(work, UINT64_MAX);
        cutting::PricingKnapsack knapsack(sizes, demand, meter);
        const double best = BestByEnumeration(sizes, demand, duals, 0, capacity);
        auto fits = [&](const std::vector<std::int64_t>& counts) {
            std::int64_t fill = 0;
            for (std::size_t t = 0; t < sizes.size(); ++t) {
                EXPECT_LE(counts[t], demand[t]);
                fill += counts[t] * sizes[t];
            }
            return fill <= capacity;
        };
        const std::optional<cutting::Priced> exact = knapsack.Exact(duals, capacity);
        ASSERT_TRUE(exact);
        EXPECT_NEAR(exact->value, best, 1e-6) << "round " << round;
        EXPECT_TRUE(fits(exact->counts));
        // No tolerance here: a bound even slightly under the best value would not be a bound.
        EXPECT_GE(exact->upper, best);
        const auto [gridValue, gridCounts] = knapsack.Grid(duals, capacity);
        // The grid may miss the best pattern but cannot beat it; 1e-12 allows for rounding in
        // sums.
        EXPECT_LE(gridValue, best + 1e-12);
        EXPECT_TRUE(fits(gridCounts));
        EXPECT_GE(knapsack.UpperBound(duals, capacity), best);
    }
}

}  // namespace
