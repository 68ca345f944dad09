// First-fit decreasing: leftovers first, shortest first, then new bars in the order opened.
#include <gtest/gtest.h>

#include "cutting/first_fit.h"

namespace {

using Picks = std::vector<std::pair<std::size_t, std::int64_t>>;

TEST(CuttingFirstFit, TheLongestPieceOntoTheFirstBarThatHoldsIt) {
    // 40, 40, 30, 30, 30, 30 in 100: 40 + 40, 30 + 30 + 30, 30 (where two bars would do).
    const cutting::SizedJob sized = cutting::SizeJob({{30, 40, 30, 40, 30, 30}, 100, 0, {}});
    const std::vector<cutting::PlannedBar> plan = cutting::FirstFitDecreasing(sized.instance);
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[0].picks, (Picks{{0, 2}}));
    EXPECT_EQ(plan[1].picks, (Picks{{1, 3}}));
    EXPECT_EQ(plan[2].picks, (Picks{{1, 1}}));
    EXPECT_EQ(cutting::NewBars(plan), 3);
}

TEST(CuttingFirstFit, ShortestLeftoversFirstThenNewBars) {
    // Leftovers of 50 and 45 (45 first), then new bars of 100; kerf 0.
    const cutting::SizedJob sized = cutting::SizeJob({{60, 45, 40, 10}, 100, 0, {50, 45}});
    const std::vector<cutting::PlannedBar> plan = cutting::FirstFitDecreasing(sized.instance);
    // 60 to a new bar; 45 fills the 45 leftover; 40 goes on the 50 leftover, 10 beside it.
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[0].leftoverClass, std::nullopt);
    EXPECT_EQ(plan[0].picks, (Picks{{0, 1}}));
    EXPECT_EQ(plan[1].leftoverClass, std::optional<std::size_t>(0));
    EXPECT_EQ(plan[1].picks, (Picks{{1, 1}}));
    EXPECT_EQ(plan[2].leftoverClass, std::optional<std::size_t>(1));
    EXPECT_EQ(plan[2].picks, (Picks{{2, 1}, {3, 1}}));
    EXPECT_EQ(cutting::NewBars(plan), 1);
}

}  // namespace
