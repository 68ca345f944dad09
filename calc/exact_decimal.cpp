#include "exact_decimal.h"

#include <string>

#include "big_unsigned.h"
#include "check.h"
#include "uint128.h"

namespace calc::detail {
namespace {

// The significand width of the extended format, its integer bit included.
constexpr int kSignificandBits = 64;


// Writes the digits of a value below 2^128 into the kept digits, most significant first.
void AppendWhole(ExactDecimal& result, UInt128 value) {
    char buffer[40];
    char* end = buffer + sizeof buffer;
    char* at = end;
    if (value <= UINT64_MAX) {
        for (std::uint64_t small = static_cast<std::uint64_t>(value); small != 0; small /= 10)
            *--at = static_cast<char>('0' + small % 10);
    } else {
        for (; value != 0; value /= 10) *--at = static_cast<char>('0' + static_cast<int>(value % 10));
    }
    result.Keep(std::string_view(at, static_cast<std::size_t>(end - at)));
    result.exponent = static_cast<std::int32_t>(end - at);
}

// Appends the digits of a binary fraction (fraction / 2^bits) until enough are kept;
// leading zeros lower the exponent instead. Returns whether anything non-zero is left.
template <typename Word>
bool FractionDigits(ExactDecimal& result, Word fraction, Word mask, int bits) {
    BRANKY_EXPECTS(bits > 0 && bits <= 8 * static_cast<int>(sizeof(Word)) - 4);  // room for ten times the fraction
    while (fraction != 0 && result.count < kKeptDigits) {
        fraction *= 10;
        const char digit = static_cast<char>('0' + static_cast<int>(fraction >> bits));
        fraction &= mask;
        if (result.count == 0 && digit == '0') {
            --result.exponent;
            continue;
        }
        result.digits[result.count++] = digit;
    }
    return fraction != 0;
}

// The quick way for the usual magnitudes: significand × 2^e with -124 <= e <= 64, where
// the whole part fits in 128 bits and the fraction can be multiplied by ten in 128 bits.
ExactDecimal QuickDecimal(std::uint64_t significand, int binaryExponent) {
    ExactDecimal result;
    if (binaryExponent >= 0) {
        AppendWhole(result, UInt128{significand} << binaryExponent);
        return result;
    }
    const int fractionBits = -binaryExponent;
    const UInt128 whole = fractionBits >= 64 ? 0 : UInt128{significand} >> fractionBits;
    const UInt128 mask = (UInt128{1} << fractionBits) - 1;
    UInt128 fraction = UInt128{significand} & mask;
    if (whole != 0) AppendWhole(result, whole);
    if (result.moreNonZero) return result;
    if (fractionBits <= 60) {
        // Ten times the fraction still fits in 64 bits.
        result.moreNonZero = FractionDigits(result, static_cast<std::uint64_t>(fraction),
                                            static_cast<std::uint64_t>(mask), fractionBits);
    } else {
        result.moreNonZero = FractionDigits(result, fraction, mask, fractionBits);
    }
    return result;
}

}  // namespace

ExactDecimal ExactDecimalOf(Extended x) {
    BRANKY_EXPECTS(x.BiasedExponent() != Extended::kExponentMask && x.significand != 0);
    const std::uint64_t significand = x.significand;
    const int biased = x.BiasedExponent();
    // Subnormals (biased exponent 0) scale like the smallest normal exponent. Encodings the
    // arithmetic never makes (pseudo-denormals, unnormals) are read the same way, by their
    // fields: significand × 2^exponent.
    const int binaryExponent = (biased == 0 ? 1 : biased) - Extended::kExponentBias - (kSignificandBits - 1);

    if (binaryExponent >= -124 && binaryExponent <= 64) return QuickDecimal(significand, binaryExponent);

    // |x| = significand × 2^binaryExponent; for a negative exponent that is
    // significand × 5^-e / 10^-e, an integer over a power of ten.
    BigUnsigned whole(significand);  // not zero, so it has digits
    int decimalShift = 0;
    if (binaryExponent >= 0) {
        whole.ShiftLeft(binaryExponent);
    } else {
        int fives = -binaryExponent;
        for (; fives >= 13; fives -= 13) whole.MultiplyBy(1220703125u);  // 5^13
        std::uint32_t rest = 1;
        for (; fives > 0; --fives) rest *= 5;
        whole.MultiplyBy(rest);
        decimalShift = binaryExponent;
    }
    const std::string all = whole.ToDecimal();
    ExactDecimal result;
    result.Keep(all);
    result.exponent = static_cast<std::int32_t>(all.size()) + decimalShift;
    return result;
}

void ExactDecimal::Keep(std::string_view all) {
    count = all.size() < kKeptDigits ? all.size() : kKeptDigits;
    all.copy(digits.data(), count);
    moreNonZero = all.find_first_not_of('0', count) != std::string_view::npos;
}

}  // namespace calc::detail
