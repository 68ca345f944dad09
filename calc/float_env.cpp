#include "float_env.h"

#include <cmath>
#include <limits>

namespace calc {

const char* FailureText(FloatFailure failure) noexcept {
    switch (failure) {
        case FloatFailure::Overflow: return "Floating point overflow";
        case FloatFailure::DivisionByZero: return "Floating point division by zero";
        case FloatFailure::InvalidOperation: return "Invalid floating point operation";
    }
    return "Invalid floating point operation";
}

FloatingPointError::FloatingPointError(FloatFailure failure)
    : std::runtime_error(FailureText(failure)), failure_(failure) {}

namespace {

// A result is judged by its operands: NaN out of non-NaN operands is an invalid operation,
// infinity out of finite operands an overflow. This is what the x87 status flags would say,
// without depending on the compiler keeping flag reads in order.
long double Checked(long double result, long double a, long double b) {
    if (std::isnan(result) && !std::isnan(a) && !std::isnan(b)) throw FloatingPointError(FloatFailure::InvalidOperation);
    if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) throw FloatingPointError(FloatFailure::Overflow);
    return result;
}

}  // namespace

long double Add(long double a, long double b) { return Checked(a + b, a, b); }
long double Sub(long double a, long double b) { return Checked(a - b, a, b); }
long double Mul(long double a, long double b) { return Checked(a * b, a, b); }

long double Div(long double a, long double b) {
    if (b == 0 && !std::isnan(a)) {
        if (a == 0) throw FloatingPointError(FloatFailure::InvalidOperation);
        if (std::isfinite(a)) throw FloatingPointError(FloatFailure::DivisionByZero);
    }
    return Checked(a / b, a, b);
}

double HoldAsDouble(long double x) {
    const double held = static_cast<double>(x);
    if (std::isinf(held) && std::isfinite(x)) throw FloatingPointError(FloatFailure::Overflow);
    return held;
}

}  // namespace calc
