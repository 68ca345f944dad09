// The bits of a 64-bit real and back (std::bit_cast is missing from Emscripten 3.1's libc++).
#pragma once

#include <cstdint>
#include <cstring>

namespace calc {

/// The fields of a 64-bit real (IEEE binary64), named once.
struct DoubleFields {
    static constexpr int kFractionBits = 52;  ///< stored significand bits; the integer bit is hidden
    static constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kFractionBits;
    static constexpr std::uint64_t kFractionMask = kHiddenBit - 1;
    static constexpr int kExponentAllOnes = 0x7FF;  ///< infinity or NaN
    static constexpr std::uint64_t kExponentMask = std::uint64_t{kExponentAllOnes} << kFractionBits;
    static constexpr int kExponentBias = 1023;
    static constexpr int kMinNormalExponent = 1 - kExponentBias;  ///< -1022
    static constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
    static constexpr std::uint64_t kQuietBit = kHiddenBit >> 1;

    static constexpr int BiasedExponent(std::uint64_t bits) {
        return static_cast<int>((bits >> kFractionBits) & kExponentAllOnes);
    }
};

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
