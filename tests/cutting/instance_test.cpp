// The job in exact integer units, equal pieces and leftovers grouped, and back to the job's
// pieces.
#include <gtest/gtest.h>

#include <cmath>

#include "cutting/instance.h"

namespace {

TEST(CuttingInstance, LengthsBecomeExactIntegersInTheSmallestUnit) {
    // Quarters and halves: the unit is a quarter millimetre.
    const cutting::SizedJob sized = cutting::SizeJob({{100.25, 50, 100.25, 70.5}, 300, 0.5, {80, 80.25, 80}});
    EXPECT_TRUE(sized.units.exact);
    EXPECT_EQ(sized.units.exponent, -2);
    const cutting::Instance& instance = sized.instance;
    EXPECT_EQ(instance.capacity, 4 * 300 + 2);
    // Sizes largest first, each with the job's pieces of it in their order.
    EXPECT_EQ(instance.size, (std::vector<std::int64_t>{403, 284, 202}));
    EXPECT_EQ(instance.pieces, (std::vector<std::vector<std::size_t>>{{0, 2}, {3}, {1}}));
    // Leftovers shortest first.
    EXPECT_EQ(instance.leftoverCapacity, (std::vector<std::int64_t>{322, 323}));
    EXPECT_EQ(instance.leftovers, (std::vector<std::vector<std::size_t>>{{0, 2}, {1}}));
    EXPECT_TRUE(sized.lonePieces.empty());
    EXPECT_EQ(cutting::Counts(instance), (std::vector<std::int64_t>{2, 1, 1}));
    EXPECT_EQ(cutting::LeftoverCounts(instance), (std::vector<std::int64_t>{2, 1}));
}

TEST(CuttingInstance, CoarseUnitsRoundPiecesUpAndBarsDown) {
    // A piece of 3·2^-62 beside a 6 m bar: too many powers of two for 62-bit integers.
    const double tiny = std::ldexp(3.0, -62);
    const cutting::SizedJob sized = cutting::SizeJob({{tiny, 1000.1}, 6000.1, 0, {}});
    EXPECT_FALSE(sized.units.exact);
    const double unit = std::ldexp(1.0, sized.units.exponent);
    // Pieces rounded up, the bar down, so a plan that fits in units fits in millimetres; the
    // bound sees them the other way round.
    EXPECT_GE(static_cast<double>(sized.instance.size[0]) * unit, 1000.1);
    EXPECT_GE(static_cast<double>(sized.instance.size[1]) * unit, tiny);
    EXPECT_LE(static_cast<double>(sized.instance.capacity) * unit, 6000.1);
    ASSERT_EQ(sized.boundItems.size(), 2u);
    EXPECT_LE(static_cast<double>(sized.boundItems[0].size) * unit, 1000.1);
    EXPECT_LE(static_cast<double>(sized.boundItems[1].size) * unit, tiny);
    EXPECT_GE(static_cast<double>(sized.boundCapacity) * unit, 6000.1);
}

TEST(CuttingInstance, APlanGoesBackToTheJobsPiecesInTheirOrder) {
    const cutting::SizedJob sized = cutting::SizeJob({{100, 200, 100, 200}, 300, 0, {300, 300}});
    // Two bars of 200 + 100: the first on a leftover, the second on a new bar.
    const std::vector<cutting::PlannedBar> plan{{0, {{0, 1}, {1, 1}}}, {std::nullopt, {{0, 1}, {1, 1}}}};
    EXPECT_EQ(cutting::NewBars(plan), 1);
    const std::vector<cutting::CutBar> bars = cutting::ToCutBars(sized.instance, plan);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].leftover, std::optional<std::size_t>(0));
    EXPECT_EQ(bars[0].pieces, (std::vector<std::size_t>{1, 0}));
    EXPECT_EQ(bars[1].leftover, std::nullopt);
    EXPECT_EQ(bars[1].pieces, (std::vector<std::size_t>{3, 2}));
}

}  // namespace
