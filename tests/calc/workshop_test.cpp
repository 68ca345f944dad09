// The workshop data: the gap count from a maximum gap, the circular arcs and the quantities a
// gate maker reads off the table. The independent high-precision check of every quantity is
// tests/reference/workshop_mpmath_test.py; here are the exact cases.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "float_env.h"
#include "max_gap.h"

namespace {

// The marker keeps GCC and Clang from warning about a type outside the standard in pedantic
// builds.
__extension__ typedef __int128 Int128;

TEST(MaxGap, TheSmallestGapCountWhoseClearGapKeepsTheLimitDecidedExactly) {
    struct Case {
        // For n gaps the clear gap is (width - thickness) / n - thickness. With 2000 and 20, ten
        // gaps leave 178, which breaks a limit of 177.99, so eleven are needed and leave 160.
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
        // An expected 23 stands for no answer, as 22 is the largest count allowed.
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
    // (a - t) / 2 - t <= g, multiplied out so that nothing is divided or rounded. In units of
    // 2^-56 the doubles miss 1.1, 0.1 and 0.4 by 6.4, 0.4 and 1.6, so the sum is 6.4 - 3 * 0.4 - 2
    // * 1.6 = 2, just above 0: two gaps leave too much and the count must not be 2.
    const bool keeps2 = scaled(a) - 3 * scaled(t) - 2 * scaled(g) <= 0;
    const calc::MaxGapChoice choice = calc::GapCountForMaxGap(a, t, g);
    ASSERT_TRUE(choice.gapCount);
    EXPECT_EQ(*choice.gapCount == 2, keeps2);
}

TEST(MaxGap, WhenEvenTheMostGapsLeaveMoreItSaysWhatTheyLeave) {
    // 22 gaps still leave 1980 / 22 - 20 = 70, more than the limit of 50.
    const calc::MaxGapChoice choice = calc::GapCountForMaxGap(2000, 20, 50);
    EXPECT_FALSE(choice.gapCount);
    EXPECT_DOUBLE_EQ(choice.clearGapAtMostGaps, 1980.0 / 22 - 20);
    // Huge and tiny values neither overflow nor lose the decision.
    EXPECT_THROW(calc::GapCountForMaxGap(DBL_MAX, -DBL_MAX, DBL_MAX), calc::FloatingPointError);  // 22 leave > DBL_MAX
    // One gap leaves exactly DBL_MAX, and equality keeps the limit.
    EXPECT_EQ(calc::GapCountForMaxGap(DBL_MAX, 0, DBL_MAX).gapCount, 1);
    // The smallest positive double divided by 22 rounds to 0, yet the true gap is above 0, so no
    // count will do.
    EXPECT_EQ(calc::GapCountForMaxGap(0x1.0p-1074, 0, 0).gapCount, std::nullopt);
    // In units of the smallest double: one gap leaves 3 - 1 - 1 = 1, two leave (3 - 1) / 2 - 1 =
    // 0.
    EXPECT_EQ(calc::GapCountForMaxGap(0x1.0p-1074 * 3, 0x1.0p-1074, 0).gapCount, 2);
}

TEST(ClearGap, IsTheFreeSpaceBetweenNeighbouringBars) {
    EXPECT_EQ(calc::ClearGap(2000, 20, 10), 178);
    EXPECT_EQ(calc::ClearGap(2000, 20, 4), 475);
    EXPECT_EQ(calc::ClearGap(2000, 20, 3), 640);
}

}  // namespace

#include "bar_table.h"
#include "workshop.h"

namespace {

// The outer bars' centres are 2000 - 20 = 1980 apart, so half the span is 990, the rise of a
// semicircle.
calc::GateParameters WorkedExample(double rise = 300) { return {2000, 1000, rise, 20, 5}; }

TEST(CircularArc, TheWorkedExampleAsACircle) {
    const calc::BarTable table = calc::CircularArcBars(+1, WorkedExample(), 4);
    ASSERT_FALSE(table.failure);
    ASSERT_EQ(table.rows.size(), 5u);
    EXPECT_EQ(table.rows[0].length, 1000);  // exactly, not 999.999...
    EXPECT_EQ(table.rows[4].length, 1000);
    EXPECT_EQ(table.rows[2].length, 1300);
    EXPECT_EQ(table.rows[1].length, table.rows[3].length);
    // The bar stands 495 from the middle: sqrt(1783.5^2 - 495^2) is about 1713.43, less the
    // centre's depth of 1783.5 - 300 = 1483.5 gives 229.93 above the ends.
    EXPECT_NEAR(table.rows[1].length, 1229.93, 0.005);  // the sine gives 1212.13 there
    EXPECT_EQ(table.rows[2].centreDistance, 1000);
    EXPECT_EQ(calc::RowLine(1, table.rows[0].length, table.rows[0].centreDistance, "."),
              "   1.          1000.00             10.0000");
    const calc::WorkshopData data = calc::ComputeWorkshop(calc::Shape::CircularArc, WorkedExample(), 4);
    // From half span and rise: (990^2 + 300^2) / (2 * 300) = 1783.5.
    EXPECT_EQ(*data.topLine.radius, 1783.5);
    EXPECT_EQ(data.clearGap, 475);
}

TEST(CircularArc, EndsCrownAndMirrorBarsAreExactForEveryGapCount) {
    // The set takes in the full semicircle, an arc so flat that its radius is about 490 million,
    // and no rise, where there is no circle at all.
    for (const double rise : {300.0, -300.0, 990.0, 0.001, 0.0}) {
        for (const std::int32_t direction : {+1, -1}) {
            for (std::int32_t n = 1; n <= 22; ++n) {
                SCOPED_TRACE(testing::Message() << rise << " " << direction << " " << n);
                const calc::BarTable table = calc::CircularArcBars(direction, WorkedExample(rise), n);
                ASSERT_EQ(table.rows.size(), static_cast<std::size_t>(n) + 1);
                EXPECT_EQ(table.rows.front().length, 1000);
                EXPECT_EQ(table.rows.back().length, 1000);
                // An even number of gaps has a middle bar, and it stands at the crown.
                if (n % 2 == 0) {
                    EXPECT_EQ(table.rows[n / 2].length, 1000 + direction * rise);
                }
                for (std::int32_t i = 0; i <= n; ++i) EXPECT_EQ(table.rows[i].length, table.rows[n - i].length);
            }
        }
    }
}

TEST(CircularArc, RefusesNoSpanAndMoreThanASemicircle) {
    EXPECT_EQ(calc::CircularArcBars(+1, {20, 1000, 0, 20, 5}, 4).refusal, calc::ShapeRefusal::NoSpan);
    EXPECT_EQ(calc::CircularArcBars(+1, WorkedExample(990.0000000001), 4).refusal, calc::ShapeRefusal::MoreThanSemicircle);
    // The limit is on the size of the rise, whatever its sign or the direction.
    EXPECT_EQ(calc::CircularArcBars(-1, WorkedExample(-990.0000000001), 4).refusal, calc::ShapeRefusal::MoreThanSemicircle);
    const calc::BarTable semicircle = calc::CircularArcBars(+1, WorkedExample(990), 2);
    EXPECT_FALSE(semicircle.refusal);
    EXPECT_EQ(semicircle.rows[1].length, 1990);
}

TEST(CircularArc, TheTotalIsKeptAsTheOtherRoutinesKeepIt) {
    // T = (T + p) + L per bar: 2 (1000 + 5) + 1300 + 5 + 2 (L2 + 5) for 4 gaps.
    const calc::BarTable table = calc::CircularArcBars(+1, WorkedExample(), 4);
    // Both additions are made in long double and rounded to double once per bar. Rounding after
    // each addition could change the last digits, and the total is compared exactly.
    long double t = 0;
    for (const calc::BarRow& row : table.rows) t = static_cast<double>((t + 5) + row.length);
    EXPECT_EQ(table.total, static_cast<double>(t));
}

TEST(Rail, RadiiAndTheLengthToCutBeforeRolling) {
    // The curve of the bar tops is the rail's inside when the arch rises and its outside when it
    // is inverted, so the 40 is added to 1783.5 in one case and taken off in the other. A rail as
    // high as the radius would leave an inside radius of 0 and is refused.
    const auto convex = std::get<calc::Rail>(calc::ComputeRail(calc::Shape::CircularArc, WorkedExample(), 40));
    EXPECT_EQ(*convex.insideRadius, 1783.5);
    EXPECT_EQ(*convex.centreRadius, 1803.5);
    EXPECT_EQ(*convex.outsideRadius, 1823.5);
    const auto concave = std::get<calc::Rail>(calc::ComputeRail(calc::Shape::InvertedCircularArc, WorkedExample(), 40));
    EXPECT_EQ(*concave.insideRadius, 1743.5);
    EXPECT_EQ(*concave.outsideRadius, 1783.5);
    EXPECT_EQ(std::get<calc::RailRefusal>(calc::ComputeRail(calc::Shape::InvertedCircularArc, WorkedExample(), 1783.5)),
              calc::RailRefusal::HigherThanRadius);
    EXPECT_EQ(std::get<calc::RailRefusal>(calc::ComputeRail(calc::Shape::Roof, WorkedExample(), 40)),
              calc::RailRefusal::NotACircle);
}

TEST(CutAngles, RoofBarUnderTheRidgeHasNone) {
    const calc::WorkshopData even = calc::ComputeWorkshop(calc::Shape::Roof, WorkedExample(), 4);
    // Four gaps put bar 3 in the middle, where the two slopes meet and no single angle applies.
    // Five gaps leave no bar there, so all six have one.
    EXPECT_FALSE(even.cutAngles[2]);
    EXPECT_GT(*even.cutAngles[0], 0);
    EXPECT_EQ(*even.cutAngles[0], -*even.cutAngles[4]);
    const calc::WorkshopData odd = calc::ComputeWorkshop(calc::Shape::InvertedRoof, WorkedExample(), 5);
    for (const auto& angle : odd.cutAngles) EXPECT_TRUE(angle);
    EXPECT_LT(*odd.cutAngles[0], 0);
}

}  // namespace
