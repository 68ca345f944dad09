// Exact decimal expansion of an extended value, the ground truth for the float text.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "extended.h"

namespace calc::detail {

inline constexpr std::size_t kKeptDigits = 20;

/// |x| = 0.d1 d2 … × 10^exponent with d1 non-zero; x finite, with a non-zero significand. The first (at most
/// kKeptDigits) digits are kept exactly; moreNonZero says whether a non-zero digit follows them.
struct ExactDecimal {
    std::array<char, kKeptDigits> digits{};
    std::size_t count = 0;
    std::int32_t exponent = 0;
    bool moreNonZero = false;

    std::string_view Digits() const { return {digits.data(), count}; }
    void Keep(std::string_view all);  // keeps the first digits of an exact expansion
};

ExactDecimal ExactDecimalOf(Extended x);

}  // namespace calc::detail
