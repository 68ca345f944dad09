// The one door to extended arithmetic, with explicit detection of floating-point failures.
//
// Every real computation of the program runs on the x87 80-bit extended format, rounding to
// nearest with ties to even, and goes through the functions below. On x86-64 the x87 does
// the work; elsewhere (and on x86-64 with BRANKY_SOFT_EXTENDED) the software arithmetic of
// soft_extended.h does, bit for bit the same. Overflow, division by zero and invalid
// operations are failures: each raises FloatingPointError carrying the text the user sees.
// Underflow and inexact results pass silently.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "extended.h"

namespace calc {

enum class FloatFailure {
    Overflow,          ///< a result too large for its format
    DivisionByZero,    ///< a finite non-zero value divided by zero
    InvalidOperation,  ///< inf - inf, 0 * inf, 0 / 0 and the like
};

/// The one exception type for floating-point failures; what() is the user-visible text,
/// e.g. "Floating point overflow" (the window and the command line add the full stop).
class FloatingPointError : public std::runtime_error {
public:
    explicit FloatingPointError(FloatFailure failure);
    FloatFailure failure() const noexcept { return failure_; }

private:
    FloatFailure failure_;
};

/// The user-visible text of a failure, without the final full stop.
const char* FailureText(FloatFailure failure) noexcept;

/// Whether the x87 itself computes here (false: the software arithmetic).
bool UsesHardwareExtended() noexcept;

/// Checked extended operations: one rounding each, failures raised.
Extended Add(Extended a, Extended b);
Extended Sub(Extended a, Extended b);
Extended Mul(Extended a, Extended b);
Extended Div(Extended a, Extended b);

/// Rounds an extended value to a 64-bit real ("held" or "stored" values).
/// A finite value whose rounded magnitude exceeds the largest double fails by overflow;
/// infinities pass unchanged.
double HoldAsDouble(Extended x);

/// Exact widenings.
Extended Widen(double x);
Extended FromInteger(std::int64_t n);

/// Exact, never fail.
constexpr Extended Negate(Extended x) {
    return Extended::FromBits(static_cast<std::uint16_t>(x.signExponent ^ Extended::kSignBit), x.significand);
}
constexpr Extended Magnitude(Extended x) {
    return Extended::FromBits(static_cast<std::uint16_t>(x.signExponent & Extended::kExponentMask), x.significand);
}
constexpr bool IsNaN(Extended x) {
    return x.BiasedExponent() == Extended::kExponentMask && (x.significand << 1) != 0;
}
constexpr bool IsInfinite(Extended x) {
    return x.BiasedExponent() == Extended::kExponentMask && (x.significand << 1) == 0;
}
constexpr bool IsFinite(Extended x) { return x.BiasedExponent() != Extended::kExponentMask; }
constexpr bool IsZero(Extended x) { return x.significand == 0 && x.BiasedExponent() == 0; }

/// a <= b; false when either is a NaN. -0 equals +0.
bool LessOrEqual(Extended a, Extended b);

}  // namespace calc
