// The x87 80-bit extended format, held by its fields.
//
// Every real computation of the program runs in this format. Holding the value as its two
// fields, not as a `long double`, keeps the bits the same on every processor: x86-64 has the
// format in hardware, ARM64 and WebAssembly compute it in software (float_env.h).
#pragma once

#include <cstdint>

namespace calc {

struct Extended {
    static constexpr std::uint16_t kSignBit = 0x8000;
    static constexpr std::uint16_t kExponentMask = 0x7FFF;  ///< all ones: infinity or NaN
    static constexpr int kExponentBias = 16383;
    static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;  ///< explicit, unlike double
    static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

    std::uint64_t significand = 0;   ///< the 64 significand bits, the integer bit included
    std::uint16_t signExponent = 0;  ///< the sign bit and the 15-bit biased exponent

    /// The value with these fields; for constants written as their bits.
    static constexpr Extended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
        Extended x;
        x.significand = significand;
        x.signExponent = signExponent;
        return x;
    }

    constexpr bool Negative() const { return (signExponent & kSignBit) != 0; }
    constexpr int BiasedExponent() const { return signExponent & kExponentMask; }

    /// Same bits; -0 differs from +0 and a NaN equals itself here.
    friend constexpr bool operator==(const Extended&, const Extended&) = default;
};

inline constexpr Extended kExtendedZero = Extended::FromBits(0, 0);
inline constexpr Extended kExtendedInfinity = Extended::FromBits(Extended::kExponentMask, Extended::kIntegerBit);

}  // namespace calc
