// The dive rounds the relaxation of the textbook rolls into a plan of its rounded-up value.
#include <gtest/gtest.h>

#include "cutting/dive.h"
#include "plan_check.h"

namespace {

TEST(CuttingDive, MeetsTheRoundedUpRelaxation) {
    cutting::CuttingJob job{{}, 100, 0, {}};
    for (const auto& [width, count] : {std::pair{45, 97}, {36, 610}, {31, 395}, {14, 211}}) job.pieces.insert(job.pieces.end(), count, width);
    const cutting::SizedJob sized = cutting::SizeJob(job);
    std::uint64_t work = 0;
    cutting::LinearRelaxation relaxation(sized.instance, {work, UINT64_MAX});
    ASSERT_TRUE(relaxation.Solve(453));
    const auto plan = cutting::Dive(sized.instance, relaxation, 453, {work, 40'000'000}).Run();
    ASSERT_TRUE(plan);
    EXPECT_EQ(cutting::NewBars(*plan), 453);
    const std::vector<std::int64_t> cut = cutting_test::CutCounts(sized.instance, *plan);
    EXPECT_EQ(cut, cutting::Counts(sized.instance));
}

}  // namespace
