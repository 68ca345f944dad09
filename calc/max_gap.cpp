#include "max_gap.h"

#include <array>

#include "double_bits.h"
#include "float_env.h"
#include "spin_rule.h"
#include "wide_fixed.h"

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

// (A - t) / N - t <= G, exactly: A - t <= N (G + t) for N > 0, i.e. A <= (N + 1) t + N G.
bool KeepsGap(double gateWidth, double barThickness, double maxGap, std::int32_t gapCount) {
    WideInteger left, right;  // left holds the positive terms of A - (N + 1) t - N G, right the negative
    AddTerm(1, gateWidth, left, right);
    AddTerm(-(std::int64_t{gapCount} + 1), barThickness, left, right);
    AddTerm(-std::int64_t{gapCount}, maxGap, left, right);
    return left <= right;
}

}  // namespace

double ClearGap(double gateWidth, double barThickness, std::int32_t gapCount) {
    // (N + 1) t is exact in extended (at most 5 + 53 bits), so one rounding forms the numerator.
    const Extended numerator = Sub(Widen(gateWidth), Mul(FromInteger(std::int64_t{gapCount} + 1), Widen(barThickness)));
    return HoldAsDouble(Div(numerator, FromInteger(gapCount)));
}

MaxGapChoice GapCountForMaxGap(double gateWidth, double barThickness, double maxGap) {
    MaxGapChoice choice;
    for (std::int32_t n = kSpinMinValue; n <= kSpinMaxValue; ++n) {
        if (KeepsGap(gateWidth, barThickness, maxGap, n)) {
            choice.gapCount = n;
            return choice;
        }
    }
    choice.clearGapAtMostGaps = ClearGap(gateWidth, barThickness, kSpinMaxValue);
    return choice;
}

}  // namespace calc
