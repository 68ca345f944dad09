#include "plain_sine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace calc::plain {
namespace {

// Against glibc's long double sine and cosine (64-bit significands), over the arguments the
// sine top line meets and a little beyond: within 2e-16 absolute (both are at most 1).
TEST(PlainSine, MatchesLongDoubleSineAndCosine) {
    double worst = 0;
    for (int i = -2000; i <= 6000; ++i) {
        const double x = i * 0.0012345678901234;
        const SineCosine got = SineAndCosine(x);
        const long double wide = x;
        worst = std::fmax(worst, static_cast<double>(std::fabs(static_cast<long double>(got.sine) - std::sin(wide))));
        worst = std::fmax(worst, static_cast<double>(std::fabs(static_cast<long double>(got.cosine) - std::cos(wide))));
    }
    EXPECT_LT(worst, 2e-16);
}

TEST(PlainSine, ExactWhereTheSeriesIs) {
    EXPECT_EQ(SineAndCosine(0).sine, 0.0);
    EXPECT_EQ(SineAndCosine(0).cosine, 1.0);
    EXPECT_EQ(SineAndCosine(-0.0).sine, 0.0);
}

}  // namespace
}  // namespace calc::plain
