// The local search empties the emptiest bars of a plan into the others.
#include <gtest/gtest.h>

#include "cutting/first_fit.h"
#include "cutting/local_search.h"
#include "plan_check.h"

namespace {

TEST(CuttingLocalSearch, EmptiesABarFirstFitDecreasingLeavesOver) {
    // The lengths add up to 600 with no kerf, so a plan of 6 bars has no waste at all: each must
    // be cut as 40 + 30 + 30.
    const cutting::SizedJob sized = cutting::SizeJob({{40, 40, 30, 30, 30, 30, 40, 40, 30, 30, 30, 30, 40, 40, 30, 30, 30, 30}, 100, 0, {}});
    const std::vector<cutting::PlannedBar> start = cutting::FirstFitDecreasing(sized.instance);
    ASSERT_EQ(cutting::NewBars(start), 7);  // 40 + 40 three times, 30 + 30 + 30 four times
    std::uint64_t work = 0;
    const std::vector<cutting::PlannedBar> plan = cutting::LocalSearch(sized.instance, start, {work, 1'000'000}).Run(6);
    EXPECT_EQ(cutting::NewBars(plan), 6);
    // The bar count alone would not show a piece lost or cut twice while bars were emptied.
    const std::vector<std::int64_t> cut = cutting_test::CutCounts(sized.instance, plan);
    EXPECT_EQ(cut, cutting::Counts(sized.instance));
    EXPECT_GT(work, 0u);
}

TEST(CuttingLocalSearch, WithoutWorkItGivesBackItsStart) {
    const cutting::SizedJob sized = cutting::SizeJob({{40, 40, 30, 30, 30, 30}, 100, 0, {}});
    const std::vector<cutting::PlannedBar> start = cutting::FirstFitDecreasing(sized.instance);
    // The counter starts at 10, already past the limit of 5, so the 3 bars of first-fit decreasing
    // must come back although 2 would do.
    std::uint64_t work = 10;
    EXPECT_EQ(cutting::NewBars(cutting::LocalSearch(sized.instance, start, {work, 5}).Run(2)), 3);
}

}  // namespace
