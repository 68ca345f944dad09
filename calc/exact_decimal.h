// Exact decimal expansion of an extended value, the ground truth for the float text.
#pragma once

#include <cstdint>
#include <string>

namespace calc::detail {

/// |x| = 0.digits… × 10^exponent; digits has no leading zero. x finite, non-zero.
/// The digits are exact; they may stop after kMinimumDigits significant digits, and then
/// moreNonZero says whether any non-zero digit was left off.
struct ExactDecimal {
    std::string digits;
    std::int32_t exponent = 0;
    bool moreNonZero = false;
};

inline constexpr std::size_t kMinimumDigits = 20;

ExactDecimal ExactDecimalOf(long double x);

}  // namespace calc::detail
