// The linear relaxation: a textbook instance solved to its known optimum, and its bound never
// above the fewest bars of small jobs, with and without leftovers.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "cutting/column_generation.h"
#include "exhaustive.h"

namespace {

// Gilmore and Gomory's example as Chvátal gives it: rolls of 100, widths 45, 36, 31 and 14,
// wanted 97, 610, 395 and 211 times. Its relaxation takes 452.25 rolls.
cutting::SizedJob Rolls() {
    cutting::CuttingJob job{{}, 100, 0, {}};
    for (const auto& [width, count] : {std::pair{45, 97}, {36, 610}, {31, 395}, {14, 211}}) job.pieces.insert(job.pieces.end(), count, width);
    return cutting::SizeJob(job);
}

TEST(CuttingColumnGeneration, TheTextbookRolls) {
    const cutting::SizedJob sized = Rolls();
    std::uint64_t work = 0;
    cutting::LinearRelaxation relaxation(sized.instance, {work, UINT64_MAX});
    // Solved until its bound shows that 452 rolls are too few.
    ASSERT_TRUE(relaxation.Solve(452));
    EXPECT_LE(relaxation.Bound(), 452.25 + 1e-9);
    EXPECT_GT(relaxation.Bound(), 452);
    EXPECT_GE(relaxation.Objective(), 452.25 - 1e-9);
}

TEST(CuttingColumnGeneration, ABoundNeverAboveTheFewestBars) {
    std::mt19937_64 random(31);
    for (int round = 0; round < 600; ++round) {
        cutting_test::SmallJob small = cutting_test::RandomSmallJob(random, round % 2 == 1);
        const cutting::SizedJob sized = cutting::SizeJob(small.job);
        std::uint64_t work = 0;
        cutting::LinearRelaxation relaxation(sized.instance, {work, UINT64_MAX});
        // Solved until its value is below the fewest bars or its bound rounds up to them.
        const long fewest = small.brute.Fewest();
        ASSERT_TRUE(relaxation.Solve(static_cast<double>(fewest) - 0.5)) << "round " << round;
        EXPECT_LE(static_cast<long>(std::ceil(relaxation.Bound() - 1e-6)), fewest) << "round " << round;
        EXPECT_LE(relaxation.Bound(), relaxation.Objective() + 1e-9) << "round " << round;
    }
}

TEST(CuttingColumnGeneration, TakenAndPutBack) {
    const cutting::SizedJob sized = Rolls();
    std::uint64_t work = 0;
    cutting::LinearRelaxation relaxation(sized.instance, {work, UINT64_MAX});
    ASSERT_TRUE(relaxation.Solve(452));
    const auto used = relaxation.UsedPatterns();
    ASSERT_FALSE(used.empty());
    const std::optional<cutting::PlannedBar> bar = relaxation.BarOf(used[0].first);
    ASSERT_TRUE(bar);
    const std::vector<std::int64_t> before = relaxation.Demand();
    relaxation.Take(*bar);
    // One bar of a pattern the relaxation uses whole: what is left takes 451.25.
    ASSERT_GE(used[0].second, 1);
    ASSERT_TRUE(relaxation.Reoptimize(451));
    EXPECT_GT(relaxation.Bound(), 451);
    EXPECT_LE(relaxation.Bound(), 451.25 + 1e-9);
    relaxation.PutBack(*bar);
    EXPECT_EQ(relaxation.Demand(), before);
    ASSERT_TRUE(relaxation.Reoptimize(452));
    EXPECT_GT(relaxation.Bound(), 452);
    EXPECT_LE(relaxation.Bound(), 452.25 + 1e-9);
}

}  // namespace
