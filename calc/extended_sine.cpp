#include "extended_sine.h"

#include <bit>
#include <cstdint>

#include "sine_series.h"

namespace calc {
namespace {

using sine::Series;

// The positive y rounded to nearest, ties to even, as an extended value of the given sign
// (the values here lie far inside the normal range).
template <int F>
Extended RoundFixedToExtended(const WideFixed<F>& y, bool negative) {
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
    const Series<F> series = sine::SumSeries<F>(m, exponent);
    const UInt128 error = sine::ErrorBound(series.terms, series.k);

    // sin(x) = sin(r + k pi/2): sin r, cos r, -sin r, -cos r by k mod 4.
    const bool resultNegative = (negative != ((series.k & 2) != 0)) != (series.rNegative && !series.Cosine());
    // Rounding is monotonic: when both ends of the interval round alike, so does the sine.
    const Extended value = RoundFixedToExtended(series.sum, resultNegative);
    const WideFixed<F> below = Widen(series.sum, error, false);
    if (below.word[F] > series.sum.word[F]) return {value, false};  // the bound exceeds the value itself
    const bool certain = RoundFixedToExtended(below, resultNegative) == value &&
                         RoundFixedToExtended(Widen(series.sum, error, true), resultNegative) == value;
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
    return SineWithWords<sine::kMostFractionWords>(m, exponent, negative).value;
}


}  // namespace calc
