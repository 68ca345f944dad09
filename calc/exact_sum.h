// The sign of a short sum of whole multiples of 64-bit reals, decided exactly: no rounding
// decides a comparison the user can check by hand (the gap count a maximum clear gap asks for).
#pragma once

#include <cstdint>
#include <vector>

namespace calc {

/// coefficient * value; |coefficient| below 2^11, value finite.
struct ExactTerm {
    std::int64_t coefficient = 0;
    double value = 0;
};

/// Whether the sum of the terms is 0 or less, exactly.
bool ExactSumAtMostZero(const std::vector<ExactTerm>& terms);

}  // namespace calc
