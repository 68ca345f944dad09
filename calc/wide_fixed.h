// Fixed-point numbers of a few 64-bit words, for arithmetic more precise than any hardware type.
//
// Integers only, so every processor computes the same bits. A value is one integer word and
// F fraction words; additions wrap like unsigned integers (two's complement when needed),
// multiplications and divisions truncate below the last fraction word.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "check.h"
#include "uint128.h"

// The loops over the words unrolled: the quick sine runs them some forty times a call, and
// unrolled they are three to four times faster.
#define BRANKY_UNROLL _Pragma("GCC unroll 16")

namespace calc {

/// word[0] 2^-64F + word[1] 2^-64(F-1) + ... + word[F]: word[F] is the integer part.
template <int F>
struct WideFixed {
    static_assert(F >= 1);
    static constexpr int kWords = F + 1;
    std::array<std::uint64_t, kWords> word{};

    /// From the words written most significant first (integer word, then fraction words).
    template <std::size_t N>
    static constexpr WideFixed FromLeadingWords(const std::uint64_t (&words)[N]) {
        static_assert(N >= kWords);
        WideFixed value;
        for (int i = 0; i < kWords; ++i) value.word[i] = words[F - i];
        return value;
    }

    /// m 2^shift, for 0 <= shift and m 2^shift < 2^(64 (F + 1)).
    static constexpr WideFixed FromScaled(std::uint64_t m, int shift) {
        BRANKY_EXPECTS(shift >= 0 && shift + std::bit_width(m) <= 64 * kWords);
        WideFixed value;
        const int index = shift / 64, bit = shift % 64;
        value.word[index] = m << bit;
        if (bit != 0 && index + 1 < kWords) value.word[index + 1] = m >> (64 - bit);
        return value;
    }

    /// The first G fraction words, the rest cut off.
    template <int G>
    constexpr WideFixed<G> Truncated() const {
        static_assert(G <= F);
        WideFixed<G> value;
        BRANKY_UNROLL
        for (int i = 0; i <= G; ++i) value.word[i] = word[F - G + i];
        return value;
    }

    /// The 64 bits from bit `low` up of the words read as one integer; bits outside are 0.
    constexpr std::uint64_t BitsFrom(int low) const {
        const int index = low >= 0 ? low / 64 : -((63 - low) / 64);
        const int bit = low - 64 * index;
        if (bit == 0) return WordAt(index);
        return (WordAt(index) >> bit) | (WordAt(index + 1) << (64 - bit));
    }

    /// Whether any bit below bit `end` is set.
    constexpr bool AnyBitBelow(int end) const {
        for (int i = 0; i < kWords && 64 * i < end; ++i) {
            const int bits = end - 64 * i;
            const std::uint64_t mask = bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
            if ((word[i] & mask) != 0) return true;
        }
        return false;
    }

    constexpr std::uint64_t WordAt(int index) const { return index >= 0 && index < kWords ? word[index] : 0; }
};

template <int F>
constexpr WideFixed<F> operator+(const WideFixed<F>& a, const WideFixed<F>& b) {
    WideFixed<F> sum;
    UInt128 carry = 0;
    BRANKY_UNROLL
    for (int i = 0; i <= F; ++i) {
        carry += static_cast<UInt128>(a.word[i]) + b.word[i];
        sum.word[i] = static_cast<std::uint64_t>(carry);
        carry >>= 64;
    }
    return sum;
}

template <int F>
constexpr WideFixed<F> operator-(const WideFixed<F>& a, const WideFixed<F>& b) {
    WideFixed<F> difference;
    std::uint64_t borrow = 0;
    BRANKY_UNROLL
    for (int i = 0; i <= F; ++i) {
        const std::uint64_t d = a.word[i] - b.word[i];
        difference.word[i] = d - borrow;
        borrow = (a.word[i] < b.word[i] || d < borrow) ? 1 : 0;
    }
    return difference;
}

/// a b, truncated: at most one unit of the last word below the exact product.
template <int F>
constexpr WideFixed<F> operator*(const WideFixed<F>& a, const WideFixed<F>& b) {
    std::array<std::uint64_t, 2 * F + 2> full{};
    BRANKY_UNROLL
    for (int i = 0; i <= F; ++i) {
        std::uint64_t carry = 0;
        BRANKY_UNROLL
        for (int j = 0; j <= F; ++j) {
            const UInt128 t =
                static_cast<UInt128>(a.word[i]) * b.word[j] + full[i + j] + carry;
            full[i + j] = static_cast<std::uint64_t>(t);
            carry = static_cast<std::uint64_t>(t >> 64);
        }
        full[i + F + 1] = carry;
    }
    WideFixed<F> product;
    BRANKY_UNROLL
    for (int i = 0; i <= F; ++i) product.word[i] = full[F + i];
    return product;
}

/// a k, exact while it fits the integer word.
template <int F>
constexpr WideFixed<F> operator*(const WideFixed<F>& a, std::uint64_t k) {
    WideFixed<F> product;
    std::uint64_t carry = 0;
    BRANKY_UNROLL
    for (int i = 0; i <= F; ++i) {
        const UInt128 t = static_cast<UInt128>(a.word[i]) * k + carry;
        product.word[i] = static_cast<std::uint64_t>(t);
        carry = static_cast<std::uint64_t>(t >> 64);
    }
    BRANKY_EXPECTS(carry == 0);  // what was cut off the top
    return product;
}

/// a / d, truncated.
template <int F>
constexpr WideFixed<F> operator/(const WideFixed<F>& a, std::uint64_t d) {
    BRANKY_EXPECTS(d != 0);
    WideFixed<F> quotient;
    std::uint64_t remainder = 0;
    for (int i = F; i >= 0; --i) {
        const UInt128 t = (static_cast<UInt128>(remainder) << 64) | a.word[i];
        quotient.word[i] = static_cast<std::uint64_t>(t / d);
        remainder = static_cast<std::uint64_t>(t % d);
    }
    return quotient;
}

}  // namespace calc

#undef BRANKY_UNROLL
