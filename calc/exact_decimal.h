// Exact decimal expansion of an extended value, the ground truth for the float text.
#pragma once

#include <cstdint>
#include <string>

namespace calc::detail {

/// |x| = 0.digits × 10^exponent exactly; digits has no leading zero. x finite, non-zero.
struct ExactDecimal {
    std::string digits;
    std::int32_t exponent = 0;
};

ExactDecimal ExactDecimalOf(long double x);

}  // namespace calc::detail
