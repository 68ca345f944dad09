// Rounding the relaxation down: the patterns it uses whole, and a rest that holds every piece
// they do not.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "cutting/high_demand.h"
#include "cutting/planner.h"
#include "plan_check.h"

namespace {

cutting::CuttingJob Rolls() {
    // Gilmore and Gomory's rolls (see column_generation_test): 1,313 pieces, relaxation 452.25.
    cutting::CuttingJob job{{}, 100, 0, {}};
    for (const auto& [width, count] : {std::pair{45, 97}, {36, 610}, {31, 395}, {14, 211}}) job.pieces.insert(job.pieces.end(), count, width);
    return job;
}

TEST(CuttingHighDemand, WholePatternsAndARestThatHoldsEveryOtherPiece) {
    const cutting::SizedJob sized = cutting::SizeJob(Rolls());
    std::uint64_t work = 0;
    cutting::LinearRelaxation relaxation(sized.instance, {work, UINT64_MAX});
    ASSERT_TRUE(relaxation.Solve(452));
    std::int64_t wholeCopies = 0;
    for (const auto& [column, value] : relaxation.UsedPatterns()) wholeCopies += static_cast<std::int64_t>(std::floor(value + 1e-9));
    const cutting::RoundedDown rounded = cutting::RoundDown(sized.instance, relaxation);
    EXPECT_EQ(static_cast<std::int64_t>(rounded.whole.size()), wholeCopies);
    std::vector<std::int64_t> cut = cutting_test::CutCounts(sized.instance, rounded.whole);
    const std::vector<std::int64_t> rest = cutting::Counts(rounded.residual);
    for (std::size_t k = 0; k < rest.size(); ++k) cut[rounded.original[k]] += rest[k];
    EXPECT_EQ(cut, cutting::Counts(sized.instance));
    // A rest of a few bars: less than one bar a pattern the relaxation uses.
    EXPECT_LT(static_cast<std::size_t>(std::accumulate(rest.begin(), rest.end(), std::int64_t{0})),
              relaxation.UsedPatterns().size() * 10);
}

TEST(CuttingHighDemand, TheRollsPlannedInTheirRoundedUpRelaxation) {
    const cutting::CuttingPlan plan = cutting::PlanCutting(Rolls());
    EXPECT_EQ(plan.newStockBarCount, 453);
    EXPECT_TRUE(plan.proven);
}

}  // namespace
