// Extended arithmetic with explicit detection of floating-point failures.
//
// Every real computation of the program runs on the x87 80-bit extended format,
// rounding to nearest with ties to even. Overflow, division by zero and invalid
// operations are failures: each checked operation below raises FloatingPointError
// carrying the text the user sees. Underflow and inexact results pass silently.
#pragma once

#include <limits>
#include <stdexcept>
#include <string>

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit extended format (64-bit significand)");
static_assert(std::numeric_limits<double>::digits == 53, "double must be IEEE 754 binary64");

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

/// Checked extended operations: one rounding each, failures raised.
long double Add(long double a, long double b);
long double Sub(long double a, long double b);
long double Mul(long double a, long double b);
long double Div(long double a, long double b);

/// Rounds an extended value to a 64-bit real ("held" or "stored" values).
/// A finite value whose rounded magnitude exceeds the largest double fails by overflow;
/// infinities pass unchanged.
double HoldAsDouble(long double x);

}  // namespace calc
