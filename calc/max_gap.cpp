#include "max_gap.h"

#include "exact_sum.h"
#include "float_env.h"
#include "spin_rule.h"

namespace calc {
namespace {

// (A - t) / N - t <= G, exactly: A - t <= N (G + t) for N > 0, i.e. A <= (N + 1) t + N G.
bool KeepsGap(double gateWidth, double barThickness, double maxGap, std::int32_t gapCount) {
    return ExactSumAtMostZero({{1, gateWidth}, {-(std::int64_t{gapCount} + 1), barThickness}, {-std::int64_t{gapCount}, maxGap}});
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
