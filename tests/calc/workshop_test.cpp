// The workshop data: the gap count from a maximum gap, the circular arcs and the quantities a
// gate maker reads off the table. The independent high-precision check of every quantity is
// tests/reference/workshop_mpmath_test.py; here are the exact cases.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "float_env.h"
#include "max_gap.h"

namespace {

__extension__ typedef __int128 Int128;

TEST(MaxGap, TheSmallestGapCountWhoseClearGapKeepsTheLimitDecidedExactly) {
    struct Case {
        double width, thickness, maxGap;
        std::int32_t expected;
    };
    const Case cases[] = {
        {2000, 20, 178, 10},      // (1980 / 10) - 20 = 178 exactly: kept
        {2000, 20, 177.99, 11},
        {2000, 20, 1960, 1},      // one gap leaves 1960
        {2000, 20, 1e9, 1},
        {2000, 20, 0x1.0p-1074, 23},  // 23: none, 22 gaps leave 70
        {-5, 20, 0, 1},          // no span: every count keeps any gap from 0 up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.thickness << " " << c.maxGap);
        const calc::MaxGapChoice choice = calc::GapCountForMaxGap(c.width, c.thickness, c.maxGap);
        if (c.expected > 22) {
            EXPECT_FALSE(choice.gapCount);
        } else {
            ASSERT_TRUE(choice.gapCount);
            EXPECT_EQ(*choice.gapCount, c.expected);
        }
    }
}

TEST(MaxGap, DecidesOnTheExactValuesWhereRoundingWouldTip) {
    // A = 1.1, t = 0.1, G = 0.4: as real numbers of the parsed doubles, 1.1 - 3 * 0.1 - 2 * 0.4
    // has the sign of the doubles' errors; (1.1 - 0.1) / 2 - 0.1 in doubles rounds it away.
    const double a = 1.1, t = 0.1, g = 0.4;
    // Decide with exact rational arithmetic of the doubles' integers (all are k * 2^-56).
    const auto scaled = [](double x) { return static_cast<Int128>(std::ldexp(x, 56)); };
    const bool keeps2 = scaled(a) - 3 * scaled(t) - 2 * scaled(g) <= 0;
    const calc::MaxGapChoice choice = calc::GapCountForMaxGap(a, t, g);
    ASSERT_TRUE(choice.gapCount);
    EXPECT_EQ(*choice.gapCount == 2, keeps2);
}

TEST(MaxGap, WhenEvenTheMostGapsLeaveMoreItSaysWhatTheyLeave) {
    const calc::MaxGapChoice choice = calc::GapCountForMaxGap(2000, 20, 50);
    EXPECT_FALSE(choice.gapCount);
    EXPECT_DOUBLE_EQ(choice.clearGapAtMostGaps, 1980.0 / 22 - 20);
    // Huge and tiny values neither overflow nor lose the decision.
    EXPECT_THROW(calc::GapCountForMaxGap(DBL_MAX, -DBL_MAX, DBL_MAX), calc::FloatingPointError);  // 22 leave > DBL_MAX
    EXPECT_EQ(calc::GapCountForMaxGap(DBL_MAX, 0, DBL_MAX).gapCount, 1);
    EXPECT_EQ(calc::GapCountForMaxGap(0x1.0p-1074, 0, 0).gapCount, std::nullopt);
    EXPECT_EQ(calc::GapCountForMaxGap(0x1.0p-1074 * 3, 0x1.0p-1074, 0).gapCount, 2);
}

TEST(ClearGap, IsTheFreeSpaceBetweenNeighbouringBars) {
    EXPECT_EQ(calc::ClearGap(2000, 20, 10), 178);
    EXPECT_EQ(calc::ClearGap(2000, 20, 4), 475);
    EXPECT_EQ(calc::ClearGap(2000, 20, 3), 640);
}

}  // namespace
