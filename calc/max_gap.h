// The gap count that keeps the clear gap between neighbouring bars under a limit.
#pragma once

#include <cstdint>
#include <optional>

namespace calc {

/// What a maximum clear gap asks for.
struct MaxGapChoice {
    std::optional<std::int32_t> gapCount;  ///< the smallest N in 1..22 that keeps the gap; none when even 22 do not
    double clearGapAtMostGaps = 0;         ///< the clear gap the most gaps (22) leave, for the message when none does
};

/// The smallest N in 1..22 with (A - t) / N - t <= maxGap. The comparison is decided exactly on
/// the three 64-bit values (no rounding decides it), so 2000/20 with 178 gives 10 and with
/// 177.99 gives 11. Every argument must be finite. When no count keeps the gap, the gap 22
/// gaps leave is formed as ClearGap forms it, and may raise FloatingPointError as it does.
MaxGapChoice GapCountForMaxGap(double gateWidth, double barThickness, double maxGap);

/// The clear gap w / N - t with w = A - t, formed as (A - (N + 1) t) / N in extended precision
/// and held as a 64-bit real. N >= 1.
double ClearGap(double gateWidth, double barThickness, std::int32_t gapCount);

}  // namespace calc
