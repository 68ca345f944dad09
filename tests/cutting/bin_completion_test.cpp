// Bin completion finds a plan of n new bars exactly when there is one, with and without
// leftovers, and says when it ran out of work.
#include <gtest/gtest.h>

#include <random>

#include "cutting/bin_completion.h"
#include "exhaustive.h"

namespace {

TEST(CuttingBinCompletion, APlanOfTheFewestBarsAndNoneOfFewer) {
    std::mt19937_64 random(2712);
    for (int round = 0; round < 800; ++round) {
        cutting_test::SmallJob small = cutting_test::RandomSmallJob(random, round % 2 == 1);
        const long fewest = small.brute.Fewest();
        const cutting::SizedJob sized = cutting::SizeJob(small.job);
        std::uint64_t work = 0;
        cutting::BinCompletion enough(sized.instance, fewest, {work, UINT64_MAX});
        const auto plan = enough.Run();
        ASSERT_TRUE(plan) << "round " << round;
        EXPECT_EQ(cutting::NewBars(*plan), fewest) << "round " << round;
        if (fewest > 0) {
            cutting::BinCompletion tooFew(sized.instance, fewest - 1, {work, UINT64_MAX});
            EXPECT_FALSE(tooFew.Run()) << "round " << round;
            EXPECT_FALSE(tooFew.OutOfWork());
        }
    }
}

TEST(CuttingBinCompletion, OutOfWork) {
    const cutting::SizedJob sized = cutting::SizeJob({{71, 43, 39, 25, 20}, 100, 0, {}});
    std::uint64_t work = 0;
    cutting::BinCompletion search(sized.instance, 2, {work, 3});
    EXPECT_FALSE(search.Run());
    EXPECT_TRUE(search.OutOfWork());
    EXPECT_EQ(work, 4u);  // the step that found the work used up is counted
}

}  // namespace
