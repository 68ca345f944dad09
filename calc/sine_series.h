// The fixed-point core of the extended sine: the reduction by pi/2 and the series, and the
// bound on their error. A header of its own so that a test can sum the series at two widths
// and hold the difference against the bound.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "check.h"
#include "uint128.h"
#include "wide_fixed.h"

namespace calc::sine {

// The sine is computed in fixed point with F fraction words, first with few words and again
// with more whenever the error bound leaves the rounding in doubt. 12 words leave more than
// 600 bits after the reduction, far beyond what the closest approach of an extended value
// below 2^63 to a multiple of pi/2 can cost.
inline constexpr int kMostFractionWords = 12;
using Widest = WideFixed<kMostFractionWords>;

// pi/2, truncated: the integer word, then fraction words.
inline constexpr std::uint64_t kHalfPiWords[] = {
    0x1,                0x921fb54442d18469, 0x898cc51701b839a2, 0x52049c1114cf98e8, 0x04177d4c76273644,
    0xa29410f31c6809bb, 0xdf2a33679a748636, 0x605614dbe4be286e, 0x9fc26adadaa3848b, 0xc90b6aecc4bcfd8d,
    0xe89885d34c6fdad6, 0x17feb96de80d6fdb, 0xdc70d7f6b5133f4b};
inline constexpr Widest kHalfPi = Widest::FromLeadingWords(kHalfPiWords);

// 2/pi in 128 fraction bits, truncated, to find the nearest multiple of pi/2.
inline constexpr UInt128 kTwoOverPi = (static_cast<UInt128>(0xa2f9836e4e441529) << 64) | 0xfc2757d1f534ddc0;

// Terms n = 0..N of sin r = sum (-1)^n r^(2n+1) / (2n+1)! and cos r = sum (-1)^n r^(2n) / (2n)!
// for |r| < 1 such that what is left out, below 1 / (2N+2)!, is below 2^-(64F+2): the sum of
// floor(log2 i) for i up to 2N+2 is a lower bound of log2 (2N+2)!.
constexpr int TermCount(int fractionWords) {
    int n = 0;
    for (;;) {
        int log2Factorial = 0;
        for (int i = 2; i <= 2 * n + 2; ++i) log2Factorial += std::bit_width(static_cast<unsigned>(i)) - 1;
        if (log2Factorial >= 64 * fractionWords + 2) return n;
        ++n;
    }
}

// 1/0!, 1/1!, 1/2!, ... each at most two units of the last word below its value.
inline constexpr int kInverseFactorialCount = 2 * TermCount(kMostFractionWords) + 2;
constexpr std::array<Widest, kInverseFactorialCount> MakeInverseFactorials() {
    std::array<Widest, kInverseFactorialCount> table{};
    table[0].word[kMostFractionWords] = 1;
    for (int n = 1; n < kInverseFactorialCount; ++n) table[n] = table[n - 1] / static_cast<std::uint64_t>(n);
    return table;
}
inline constexpr auto kInverseFactorials = MakeInverseFactorials();

// The same cut to F fraction words: at most two units of the last word too small.
template <int F>
constexpr std::array<WideFixed<F>, kInverseFactorialCount> InverseFactorials() {
    std::array<WideFixed<F>, kInverseFactorialCount> table{};
    for (int n = 0; n < kInverseFactorialCount; ++n) table[n] = kInverseFactorials[n].template Truncated<F>();
    return table;
}

/// The bound, in units of the last fraction word, on how far the series' sum lies from
/// |sin r| or |cos r| of the exact r = x - k pi/2, for `terms` = N terms.
///
/// r is computed from the exact x and pi/2 cut to the last word (less than one unit too
/// small), so r is at most k units too large. Horner's rule on z = r^2 < 1, every partial sum
/// positive: each of the N steps adds at most three units (the coefficient two, the product
/// one) and passes the earlier error on unchanged or smaller; z itself is one unit off, the
/// terms left out less than one, the last product by r (sine) one more. The error of r counts
/// at most 1.4 times (through r and z = r^2, r < pi/4 + a unit). So the sum lies within
/// 3N + 6 + 1.4k units: DerivedErrorBound. The code widens it to 4N + 16 + 2k for slips in this
/// count; either way the result is correctly rounded, the wider bound only asks for the
/// longer sum a little more often.
constexpr UInt128 DerivedErrorBound(int terms, std::uint64_t k) {
    return 3 * static_cast<UInt128>(terms) + 6 + (7 * static_cast<UInt128>(k) + 4) / 5;
}
constexpr UInt128 ErrorBound(int terms, std::uint64_t k) {
    return 4 * static_cast<UInt128>(terms) + 16 + 2 * static_cast<UInt128>(k);
}

/// The series summed in F fraction words for x = m 2^(exponent - 63), m with its top bit set
/// and -32 <= exponent < 63: x = r + k pi/2 and sum ~ |sin r| (k even) or cos r (k odd).
template <int F>
struct Series {
    WideFixed<F> sum;
    std::uint64_t k = 0;
    bool rNegative = false;
    int terms = 0;

    bool Cosine() const { return (k & 1) != 0; }
};

template <int F>
Series<F> SumSeries(std::uint64_t m, int exponent) {
    static_assert(F >= 2 && F <= kMostFractionWords);
    BRANKY_EXPECTS((m >> 63) == 1 && exponent >= -32 && exponent < 63);
    const int scale = exponent - 63;  // x = m 2^scale, exact in F >= 2 fraction words

    // k, the nearest multiple of pi/2 (give or take the last of 128 bits): x 2/pi = m (2/pi) 2^scale.
    const auto high = static_cast<UInt128>(m) * static_cast<std::uint64_t>(kTwoOverPi >> 64);
    const auto low = static_cast<UInt128>(m) * static_cast<std::uint64_t>(kTwoOverPi);
    const UInt128 product = high + (low >> 64);  // x 2/pi = product 2^(scale - 64)
    const int halfUnitShift = 63 - scale;         // where 1/2 is
    Series<F> series;
    series.k = halfUnitShift >= 128 ? 0 : static_cast<std::uint64_t>(((product >> halfUnitShift) + 1) >> 1);

    // r = x - k pi/2: x and the product are exact; pi/2 cut to F words is less than one unit
    // of the last word too small, so r is at most k units too large.
    const auto x = WideFixed<F>::FromScaled(m, scale + 64 * F);
    WideFixed<F> r = x - kHalfPi.Truncated<F>() * series.k;
    series.rNegative = (r.word[F] >> 63) != 0;
    if (series.rNegative) r = WideFixed<F>{} - r;

    // Horner's rule on z = r^2; ErrorBound says how far off this may end.
    static constexpr auto kInverse = InverseFactorials<F>();
    constexpr int kTerms = TermCount(F);
    const WideFixed<F> z = r * r;
    const int first = series.Cosine() ? 0 : 1;  // the sine's factorials are the odd ones
    WideFixed<F> sum = kInverse[2 * kTerms + first];
    for (int n = kTerms - 1; n >= 0; --n) sum = kInverse[2 * n + first] - z * sum;
    if (!series.Cosine()) sum = r * sum;
    series.sum = sum;
    series.terms = kTerms;
    return series;
}

}  // namespace calc::sine
