#include "extended_sine.h"

#include <bit>
#include <cstdint>

#include "wide_fixed.h"

#if __LDBL_MANT_DIG__ == 64
#include <cstring>
#endif

namespace calc {
namespace {

// The sine is computed in fixed point with F fraction words, first with few words and again
// with more whenever the error bound leaves the rounding in doubt. 12 words leave more than
// 600 bits after the reduction, far beyond what the closest approach of an extended value
// below 2^63 to a multiple of pi/2 can cost.
constexpr int kMostFractionWords = 12;
using Widest = WideFixed<kMostFractionWords>;

// pi/2, truncated: the integer word, then fraction words.
constexpr std::uint64_t kHalfPiWords[] = {
    0x1,                0x921fb54442d18469, 0x898cc51701b839a2, 0x52049c1114cf98e8, 0x04177d4c76273644,
    0xa29410f31c6809bb, 0xdf2a33679a748636, 0x605614dbe4be286e, 0x9fc26adadaa3848b, 0xc90b6aecc4bcfd8d,
    0xe89885d34c6fdad6, 0x17feb96de80d6fdb, 0xdc70d7f6b5133f4b};
constexpr Widest kHalfPi = Widest::FromLeadingWords(kHalfPiWords);

// 2/pi in 128 fraction bits, truncated, to find the nearest multiple of pi/2.
constexpr UInt128 kTwoOverPi =
    (static_cast<UInt128>(0xa2f9836e4e441529) << 64) | 0xfc2757d1f534ddc0;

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
constexpr int kInverseFactorialCount = 2 * TermCount(kMostFractionWords) + 2;
constexpr std::array<Widest, kInverseFactorialCount> MakeInverseFactorials() {
    std::array<Widest, kInverseFactorialCount> table{};
    table[0].word[kMostFractionWords] = 1;
    for (int n = 1; n < kInverseFactorialCount; ++n) table[n] = table[n - 1] / static_cast<std::uint64_t>(n);
    return table;
}
constexpr auto kInverseFactorials = MakeInverseFactorials();

// The same cut to F fraction words: at most two units of the last word too small.
template <int F>
constexpr std::array<WideFixed<F>, kInverseFactorialCount> InverseFactorials() {
    std::array<WideFixed<F>, kInverseFactorialCount> table{};
    for (int n = 0; n < kInverseFactorialCount; ++n) table[n] = kInverseFactorials[n].Truncated<F>();
    return table;
}

// The positive y rounded to nearest, ties to even, as an extended value of the given sign
// (the values here lie far inside the normal range).
template <int F>
Extended RoundToExtended(const WideFixed<F>& y, bool negative) {
    int top = F;
    while (top > 0 && y.word[top] == 0) --top;
    if (y.word[top] == 0) return Extended::FromBits(negative ? Extended::kSignBit : 0, 0);
    const int leading = 64 * top + static_cast<int>(std::bit_width(y.word[top])) - 1;  // the leading bit's place
    int exponent = leading - 64 * F;
    std::uint64_t significand = y.BitsFrom(leading - 63);
    const bool half = (y.BitsFrom(leading - 64) & 1) != 0;
    if (half && (y.AnyBitBelow(leading - 64) || (significand & 1) != 0)) {
        if (++significand == 0) {
            significand = Extended::kIntegerBit;
            ++exponent;
        }
    }
    const auto biased = static_cast<std::uint16_t>(exponent + Extended::kExponentBias);
    return Extended::FromBits(static_cast<std::uint16_t>(biased | (negative ? Extended::kSignBit : 0)), significand);
}

// y - e and y + e for an error bound e of 128 bits in units of the last word.
template <int F>
WideFixed<F> Widen(const WideFixed<F>& y, UInt128 e, bool up) {
    WideFixed<F> bound;
    bound.word[0] = static_cast<std::uint64_t>(e);
    bound.word[1] = static_cast<std::uint64_t>(e >> 64);
    return up ? y + bound : y - bound;
}

// m 2^(exponent - 63) in its one proper encoding: the x87 also takes values whose integer bit
// disagrees with their exponent field, and answers them in the proper one.
Extended Canonical(std::uint64_t m, int exponent, bool negative) {
    const std::uint16_t sign = negative ? Extended::kSignBit : 0;
    const int biased = exponent + Extended::kExponentBias;
    if (biased >= 1) return Extended::FromBits(static_cast<std::uint16_t>(sign | biased), m);
    return Extended::FromBits(sign, m >> (1 - biased));  // subnormal; exact, as m came from one
}

struct Attempt {
    Extended value;
    bool certain;
};

// sin of m 2^(exponent - 63), for m with its top bit set and -32 <= exponent < 63, with F
// fraction words.
template <int F>
Attempt SineWithWords(std::uint64_t m, int exponent, bool negative) {
    static_assert(F >= 2 && F <= kMostFractionWords);
    const int scale = exponent - 63;  // x = m 2^scale, exact in F >= 2 fraction words

    // k, the nearest multiple of pi/2 (give or take the last of 128 bits): x 2/pi = m (2/pi) 2^scale.
    const auto high = static_cast<UInt128>(m) * static_cast<std::uint64_t>(kTwoOverPi >> 64);
    const auto low = static_cast<UInt128>(m) * static_cast<std::uint64_t>(kTwoOverPi);
    const UInt128 product = high + (low >> 64);  // x 2/pi = product 2^(scale - 64)
    const int halfUnitShift = 63 - scale;                   // where 1/2 is
    const std::uint64_t k =
        halfUnitShift >= 128 ? 0 : static_cast<std::uint64_t>(((product >> halfUnitShift) + 1) >> 1);

    // r = x - k pi/2: x and the product are exact; pi/2 cut to F words is less than one unit
    // of the last word too small, so r is at most k units too large.
    const auto x = WideFixed<F>::FromScaled(m, scale + 64 * F);
    WideFixed<F> r = x - kHalfPi.Truncated<F>() * k;
    const bool rNegative = (r.word[F] >> 63) != 0;
    if (rNegative) r = WideFixed<F>{} - r;

    // The series by Horner's rule on z = r^2 < 1; every partial sum is positive. Each step
    // adds at most three units (coefficient and product) and lets the earlier error through
    // unchanged or smaller; the error of r counts at most 1.4 times, that of z = r^2 and the
    // terms left out less than one unit. So the result is within 3N + 6 + 1.4k units.
    static constexpr auto kInverse = InverseFactorials<F>();
    constexpr int kTerms = TermCount(F);
    const bool cosine = (k & 1) != 0;
    const WideFixed<F> z = r * r;
    const int first = cosine ? 0 : 1;  // the sine's factorials are the odd ones
    WideFixed<F> sum = kInverse[2 * kTerms + first];
    for (int n = kTerms - 1; n >= 0; --n) sum = kInverse[2 * n + first] - z * sum;
    if (!cosine) sum = r * sum;
    const UInt128 error = 4 * kTerms + 16 + 2 * static_cast<UInt128>(k);  // with room to spare

    // sin(x) = sin(r + k pi/2): sin r, cos r, -sin r, -cos r by k mod 4.
    const bool resultNegative = (negative != ((k & 2) != 0)) != (rNegative && !cosine);
    // Rounding is monotonic: when both ends of the interval round alike, so does the sine.
    const Extended value = RoundToExtended(sum, resultNegative);
    const WideFixed<F> below = Widen(sum, error, false);
    if (below.word[F] > sum.word[F]) return {value, false};  // the bound exceeds the value itself
    const bool certain = RoundToExtended(below, resultNegative) == value &&
                         RoundToExtended(Widen(sum, error, true), resultNegative) == value;
    return {value, certain};
}

}  // namespace

Extended ExtendedSine(Extended x) {
    const int biased = x.BiasedExponent();
    if (biased == Extended::kExponentMask) return (x.significand << 1) == 0 ? kExtendedZero : x;
    const bool negative = x.Negative();
    if (x.significand == 0) return Extended::FromBits(negative ? Extended::kSignBit : 0, 0);  // +-0
    // x = m 2^(exponent - 63) with the top bit of m set; subnormals have the least exponent's scale.
    const int shift = std::countl_zero(x.significand);
    const std::uint64_t m = x.significand << shift;
    const int exponent = (biased == 0 ? 1 : biased) - Extended::kExponentBias - shift;
    if (exponent >= 63) return kExtendedZero;
    // Below 2^-32, sin x = x (1 - x^2/6 + ...) lies within x 2^-66 of x, closer than the
    // nearest midpoint, which is at least x 2^-65 away.
    if (exponent < -32) return Canonical(m, exponent, negative);
    if (const Attempt quick = SineWithWords<2>(m, exponent, negative); quick.certain) return quick.value;
    if (const Attempt closer = SineWithWords<4>(m, exponent, negative); closer.certain) return closer.value;
    return SineWithWords<kMostFractionWords>(m, exponent, negative).value;
}


}  // namespace calc
