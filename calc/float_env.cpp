/*
 * Carries out the checked extended operations in one of two ways, chosen at compile time by
 * BRANKY_X87_HARDWARE. The hardware half turns the two fields into a long double, computes, and
 * judges the result against its operands; the software half calls the soft routines and judges the
 * flags they return. Both halves end in a Checked step that either throws FloatingPointError or
 * hands back the fields, so callers see the same interface whichever half is built.
 */
#include "float_env.h"

#include "soft_extended.h"

#if defined(BRANKY_X87_HARDWARE)
#if !(defined(__x86_64__) || defined(__i386__))
#error "BRANKY_X87_HARDWARE needs an x87"
#endif
#include <cmath>
#include <cstring>
#include <limits>
// Hardware and Fields below copy raw bytes and rely on a 64-bit significand followed by the sign
// and exponent; a long double of another format would be misread without any error.
static_assert(std::numeric_limits<long double>::digits == 64, "long double must be the x87 format");
#endif

namespace calc {

const char* FailureText(FloatFailure failure) noexcept {
    switch (failure) {
        case FloatFailure::Overflow: return "Floating point overflow";
        case FloatFailure::DivisionByZero: return "Floating point division by zero";
        case FloatFailure::InvalidOperation: return "Invalid floating point operation";
    }
    // Reached only by a value outside the enumerators, so the function returns a text in every
    // case.
    return "Invalid floating point operation";
}

FloatingPointError::FloatingPointError(FloatFailure failure)
    : std::runtime_error(FailureText(failure)), failure_(failure) {}

#if defined(BRANKY_X87_HARDWARE)

namespace {

long double Hardware(Extended x) {
    // The copies fill ten bytes, fewer than a long double occupies; starting from zero leaves no
    // byte unset.
    long double value = 0;
    std::memcpy(&value, &x.significand, sizeof x.significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&value) + sizeof x.significand, &x.signExponent,
                sizeof x.signExponent);
    return value;
}

Extended Fields(long double value) {
    Extended x;
    std::memcpy(&x.significand, &value, sizeof x.significand);
    std::memcpy(&x.signExponent, reinterpret_cast<const unsigned char*>(&value) + sizeof x.significand,
                sizeof x.signExponent);
    return x;
}

// A result is judged by its operands: NaN out of non-NaN operands is an invalid operation,
// infinity out of finite operands an overflow. This is what the x87 status flags would say,
// without depending on the compiler keeping flag reads in order.
Extended Checked(long double result, long double a, long double b) {
    // A NaN operand passes through as a NaN result; only a newly made one throws, as for inf -
    // inf.
    if (std::isnan(result) && !std::isnan(a) && !std::isnan(b)) throw FloatingPointError(FloatFailure::InvalidOperation);
    if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) throw FloatingPointError(FloatFailure::Overflow);
    return Fields(result);
}

}  // namespace

bool UsesHardwareExtended() noexcept { return true; }

Extended Add(Extended a, Extended b) { return Checked(Hardware(a) + Hardware(b), Hardware(a), Hardware(b)); }
Extended Sub(Extended a, Extended b) { return Checked(Hardware(a) - Hardware(b), Hardware(a), Hardware(b)); }
Extended Mul(Extended a, Extended b) { return Checked(Hardware(a) * Hardware(b), Hardware(a), Hardware(b)); }

Extended Div(Extended a, Extended b) {
    const long double x = Hardware(a), y = Hardware(b);
    // Zero divisors are sorted out before Checked, which would take the infinity from 1 / 0 for an
    // overflow. The test matches -0 too; inf / 0 falls through and stays infinite.
    if (y == 0 && !std::isnan(x)) {
        if (x == 0) throw FloatingPointError(FloatFailure::InvalidOperation);
        if (std::isfinite(x)) throw FloatingPointError(FloatFailure::DivisionByZero);
    }
    return Checked(x / y, x, y);
}

double HoldAsDouble(Extended x) {
    const long double value = Hardware(x);
    const double held = static_cast<double>(value);
    // 1e400 is finite here but becomes infinite as a double, so it throws; 1e-400 becomes 0 and
    // passes.
    if (std::isinf(held) && std::isfinite(value)) throw FloatingPointError(FloatFailure::Overflow);
    return held;
}

Extended Widen(double x) { return Fields(static_cast<long double>(x)); }
// Exact, since the 64-bit significand holds the magnitude of any std::int64_t.
Extended FromInteger(std::int64_t n) { return Fields(static_cast<long double>(n)); }
bool LessOrEqual(Extended a, Extended b) { return Hardware(a) <= Hardware(b); }

#else

namespace {

// Only the failures count; underflow, inexact and denormal operands pass.
void RaiseFailures(std::uint8_t flags) {
    // The order decides which failure is reported when several flags are set: invalid operation
    // first, overflow last.
    if ((flags & soft::kInvalid) != 0) throw FloatingPointError(FloatFailure::InvalidOperation);
    if ((flags & soft::kDivisionByZero) != 0) throw FloatingPointError(FloatFailure::DivisionByZero);
    if ((flags & soft::kOverflow) != 0) throw FloatingPointError(FloatFailure::Overflow);
}

Extended Checked(soft::Result result) {
    RaiseFailures(result.flags);
    return result.value;
}

}  // namespace

bool UsesHardwareExtended() noexcept { return false; }

Extended Add(Extended a, Extended b) { return Checked(soft::Add(a, b)); }
Extended Sub(Extended a, Extended b) { return Checked(soft::Sub(a, b)); }
Extended Mul(Extended a, Extended b) { return Checked(soft::Mul(a, b)); }
Extended Div(Extended a, Extended b) { return Checked(soft::Div(a, b)); }

double HoldAsDouble(Extended x) {
    const soft::DoubleResult held = soft::ToDouble(x);
    RaiseFailures(held.flags);
    return held.value;
}

Extended Widen(double x) { return soft::FromDouble(x); }
Extended FromInteger(std::int64_t n) { return soft::FromInteger(n); }

bool LessOrEqual(Extended a, Extended b) {
    const int order = soft::Compare(a, b);
    // Accepts just these two answers, so any other result of Compare gives false.
    return order == -1 || order == 0;
}

#endif

}  // namespace calc
