#include "exact_decimal.h"

#include <string>
#include <vector>

namespace calc::detail {
namespace {

// The significand width of the extended format, its integer bit included.
constexpr int kSignificandBits = 64;

// An unsigned big integer, 32-bit limbs, least significant first.
class BigUnsigned {
public:
    explicit BigUnsigned(std::uint64_t value) {
        limbs_.push_back(static_cast<std::uint32_t>(value));
        limbs_.push_back(static_cast<std::uint32_t>(value >> 32));
        Trim();
    }

    void MultiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (auto& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    void ShiftLeft(int bits) {
        limbs_.insert(limbs_.begin(), static_cast<std::size_t>(bits / 32), 0u);
        const int rest = bits % 32;
        if (rest == 0) return;
        std::uint32_t carry = 0;
        for (auto& limb : limbs_) {
            const std::uint32_t next = limb >> (32 - rest);
            limb = (limb << rest) | carry;
            carry = next;
        }
        if (carry != 0) limbs_.push_back(carry);
    }

    // Decimal digits, most significant first, no leading zeros.
    std::string ToDecimal() const {
        std::vector<std::uint32_t> work = limbs_;
        std::vector<std::uint32_t> chunks;  // base 10^9, least significant first
        while (!work.empty()) {
            std::uint64_t remainder = 0;
            for (std::size_t i = work.size(); i-- > 0;) {
                const std::uint64_t current = (remainder << 32) | work[i];
                work[i] = static_cast<std::uint32_t>(current / 1000000000u);
                remainder = current % 1000000000u;
            }
            chunks.push_back(static_cast<std::uint32_t>(remainder));
            while (!work.empty() && work.back() == 0) work.pop_back();
        }
        std::string text = std::to_string(chunks.back());
        for (std::size_t i = chunks.size() - 1; i-- > 0;) {
            const std::string chunk = std::to_string(chunks[i]);
            text.append(9 - chunk.size(), '0');
            text += chunk;
        }
        return text;
    }

private:
    std::vector<std::uint32_t> limbs_;
    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    }
};

__extension__ typedef unsigned __int128 Uint128;

// Writes the digits of a value below 2^128 into the kept digits, most significant first.
void AppendWhole(ExactDecimal& result, Uint128 value) {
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
        AppendWhole(result, Uint128{significand} << binaryExponent);
        return result;
    }
    const int fractionBits = -binaryExponent;
    const Uint128 whole = fractionBits >= 64 ? 0 : Uint128{significand} >> fractionBits;
    const Uint128 mask = (Uint128{1} << fractionBits) - 1;
    Uint128 fraction = Uint128{significand} & mask;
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
    const std::uint64_t significand = x.significand;
    const int biased = x.BiasedExponent();
    // Subnormals (biased exponent 0) scale like the smallest normal exponent. Encodings the
    // arithmetic never makes (pseudo-denormals, unnormals) are read the same way, by their
    // fields: significand × 2^exponent.
    const int binaryExponent = (biased == 0 ? 1 : biased) - Extended::kExponentBias - (kSignificandBits - 1);

    if (binaryExponent >= -124 && binaryExponent <= 64) return QuickDecimal(significand, binaryExponent);

    // |x| = significand × 2^binaryExponent; for a negative exponent that is
    // significand × 5^-e / 10^-e, an integer over a power of ten.
    BigUnsigned whole(significand);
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
