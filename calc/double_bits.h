// The bits of a 64-bit real and back (std::bit_cast is missing from Emscripten 3.1's libc++).
#pragma once

#include <cstdint>
#include <cstring>

namespace calc {

inline double DoubleFromBits(std::uint64_t bits) {
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

inline std::uint64_t BitsOfDouble(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

}  // namespace calc
