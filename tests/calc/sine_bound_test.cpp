// The sine's error bound against the sum itself: the series summed in few words must lie
// within the bound of the same series summed in the most words. A bound too small would let
// a doubtful rounding pass as certain.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "sine_series.h"

namespace {

using calc::UInt128;
using namespace calc::sine;

// |a - b| in units of the last word, or more than 2^127 when it does not fit in 128 bits.
template <int F>
UInt128 DistanceInUnits(const calc::WideFixed<F>& a, const calc::WideFixed<F>& b) {
    calc::WideFixed<F> d = a - b;
    if ((d.word[F] >> 63) != 0) d = calc::WideFixed<F>{} - d;
    for (int i = 2; i <= F; ++i)
        if (d.word[i] != 0) return ~UInt128{0};
    return (static_cast<UInt128>(d.word[1]) << 64) | d.word[0];
}

struct Worst {
    UInt128 error = 0;
    double shareOfBound = 0;  // the largest error over its derived bound
};

template <int F>
Worst CheckAgainstWidest(std::uint64_t m, int exponent, Worst worst) {
    const Series<F> narrow = SumSeries<F>(m, exponent);
    const Series<kMostFractionWords> wide = SumSeries<kMostFractionWords>(m, exponent);
    EXPECT_EQ(narrow.k, wide.k);
    // The widest sum is itself within a few units of its last word, which the cut to F words
    // turns into at most one unit of F words.
    const UInt128 error = DistanceInUnits(narrow.sum, wide.sum.template Truncated<F>());
    const UInt128 derived = DerivedErrorBound(narrow.terms, narrow.k) + 1;
    EXPECT_LE(error, derived) << "F " << F << " m " << m << " exponent " << exponent;
    EXPECT_LE(error, ErrorBound(narrow.terms, narrow.k) + 1) << "F " << F << " m " << m << " exponent " << exponent;
    if (error > worst.error) worst.error = error;
    const double share = static_cast<double>(error) / static_cast<double>(derived);
    if (share > worst.shareOfBound) worst.shareOfBound = share;
    return worst;
}

TEST(SineErrorBound, TheSumsOfTwoAndFourWordsLieWithinItOfTheWidestSum) {
    std::mt19937_64 random(20261214);
    Worst two, four;
    for (int exponent = -32; exponent < 63; ++exponent) {
        for (int i = 0; i < 100; ++i) {
            const std::uint64_t m = random() | (std::uint64_t{1} << 63);
            two = CheckAgainstWidest<2>(m, exponent, two);
            four = CheckAgainstWidest<4>(m, exponent, four);
        }
    }
    // The bound is meant to be tight enough to matter: errors of several units do occur, so a
    // bound cut to nothing for small k would fail above.
    EXPECT_GT(two.error, UInt128{2});
    EXPECT_GT(four.error, UInt128{2});
    std::printf("largest error: %.3g of the derived bound with 2 words, %.3g with 4\n", two.shareOfBound,
                four.shareOfBound);
}

TEST(SineErrorBound, TheBoundUsedHoldsTheDerivedOne) {
    for (const int terms : {TermCount(2), TermCount(4), TermCount(kMostFractionWords)}) {
        for (const std::uint64_t k : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{5},
                                      std::uint64_t{1} << 32, std::uint64_t{6} << 60}) {
            EXPECT_GE(ErrorBound(terms, k), DerivedErrorBound(terms, k)) << "terms " << terms << " k " << k;
        }
    }
}

}  // namespace
