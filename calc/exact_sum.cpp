#include "exact_sum.h"

#include <array>

#include "check.h"
#include "double_bits.h"
#include "uint128.h"

namespace calc {
namespace {

// A non-negative integer of up to 2240 bits: every finite double is m 2^e with e >= -1074, so
// c m 2^(e + 1074) for a small whole c fits.
class WideInteger {
public:
    // Adds c * m * 2^shift, c * m < 2^64.
    void AddShifted(std::uint64_t value, int shift) {
        std::size_t index = static_cast<std::size_t>(shift / 32);
        const int bit = shift % 32;
        UInt128 carry = static_cast<UInt128>(value) << bit;
        while (carry != 0) {
            carry += words_[index];
            words_[index] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
            ++index;
        }
    }

    friend bool operator<=(const WideInteger& a, const WideInteger& b) {
        for (std::size_t i = kWords; i-- > 0;)
            if (a.words_[i] != b.words_[i]) return a.words_[i] < b.words_[i];
        return true;
    }

private:
    static constexpr std::size_t kWords = 70;
    std::array<std::uint32_t, kWords> words_{};
};

// Adds |coefficient * x| to the side of its sign, scaled by 2^1074 so that every term is whole.
void AddTerm(std::int64_t coefficient, double x, WideInteger& positive, WideInteger& negative) {
    BRANKY_EXPECTS(coefficient > -2048 && coefficient < 2048);
    const std::uint64_t bits = BitsOfDouble(x);
    const int biased = DoubleFields::BiasedExponent(bits);
    std::uint64_t significand = bits & DoubleFields::kFractionMask;
    if (biased != 0) significand |= DoubleFields::kHiddenBit;
    const int shift = biased == 0 ? 0 : biased - 1;  // x = significand * 2^(shift - 1074)
    const bool negativeX = (bits & DoubleFields::kSignBit) != 0;
    const bool negativeTerm = negativeX != (coefficient < 0);
    const std::uint64_t magnitude = significand * static_cast<std::uint64_t>(coefficient < 0 ? -coefficient : coefficient);
    (negativeTerm ? negative : positive).AddShifted(magnitude, shift);
}

}  // namespace

bool ExactSumAtMostZero(const std::vector<ExactTerm>& terms) {
    WideInteger positive, negative;
    for (const ExactTerm& term : terms) AddTerm(term.coefficient, term.value, positive, negative);
    return positive <= negative;
}

}  // namespace calc
