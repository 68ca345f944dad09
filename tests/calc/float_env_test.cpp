#include <gtest/gtest.h>

#include <mpfr.h>

#include <cmath>
#include <limits>
#include <random>

#include "extended_sine.h"
#include "float_env.h"

namespace {

using calc::FloatFailure;
using calc::FloatingPointError;

FloatFailure FailureOf(long double (*operation)(long double, long double), long double a, long double b) {
    try {
        operation(a, b);
    } catch (const FloatingPointError& e) {
        return e.failure();
    }
    ADD_FAILURE() << "no failure for " << static_cast<double>(a) << ", " << static_cast<double>(b);
    return FloatFailure::InvalidOperation;
}

TEST(FloatEnv, EachFailureIsRaisedWithItsText) {
    const long double max = std::numeric_limits<long double>::max();
    const long double inf = std::numeric_limits<long double>::infinity();
    EXPECT_EQ(FailureOf(calc::Mul, max, 2), FloatFailure::Overflow);
    EXPECT_EQ(FailureOf(calc::Add, max, max), FloatFailure::Overflow);
    EXPECT_EQ(FailureOf(calc::Div, 1, 0), FloatFailure::DivisionByZero);
    EXPECT_EQ(FailureOf(calc::Div, 0, 0), FloatFailure::InvalidOperation);
    EXPECT_EQ(FailureOf(calc::Sub, inf, inf), FloatFailure::InvalidOperation);
    EXPECT_EQ(FailureOf(calc::Mul, 0, inf), FloatFailure::InvalidOperation);
    EXPECT_STREQ(FloatingPointError(FloatFailure::Overflow).what(), "Floating point overflow");
    EXPECT_STREQ(FloatingPointError(FloatFailure::DivisionByZero).what(), "Floating point division by zero");
    EXPECT_STREQ(FloatingPointError(FloatFailure::InvalidOperation).what(), "Invalid floating point operation");
    // Underflow and infinities carried along are no failures.
    EXPECT_EQ(calc::Mul(1e-4000L, 1e-4000L), 0.0L);
    EXPECT_EQ(calc::Add(inf, 1), inf);
    EXPECT_THROW(calc::HoldAsDouble(1e309L), FloatingPointError);
    EXPECT_EQ(calc::HoldAsDouble(inf), std::numeric_limits<double>::infinity());
}

long double MpfrSine(long double x) {
    mpfr_t value;
    mpfr_init2(value, 64);
    mpfr_set_ld(value, x, MPFR_RNDN);
    mpfr_sin(value, value, MPFR_RNDN);
    const long double result = mpfr_get_ld(value, MPFR_RNDN);
    mpfr_clear(value);
    return result;
}

TEST(ExtendedSine, IsCorrectlyRoundedFromZeroToPi) {
    const long double pi = 3.141592653589793238462643383279502884L;
    std::mt19937_64 random(20261214);
    std::uniform_real_distribution<long double> anywhere(0, pi);
    int wrong = 0;
    for (int i = 0; i < 40000; ++i) {
        // Anywhere; just below pi, where the C library's sinl goes wrong (and, within 2^-44 of
        // it, where the quick series gives way to quad precision); around pi/4, pi/2 and 3 pi/4,
        // where the series change; and tiny arguments.
        const long double wiggle = std::ldexp(anywhere(random) - pi / 2, -(i % 50));
        long double x = anywhere(random);
        switch (i % 5) {
            case 1: x = pi - std::ldexp(anywhere(random), -(i % 70)); break;
            case 2: x = pi / 4 * (1 + i % 3) + wiggle; break;
            case 3: x = std::ldexp(anywhere(random), -(i % 90)); break;
            default: break;
        }
        if (calc::ExtendedSine(x) != MpfrSine(x) || calc::ExtendedSine(-x) != MpfrSine(-x)) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(calc::ExtendedSine(0x1p63L), 0.0L);
    EXPECT_EQ(calc::ExtendedSine(-0x1p64L), 0.0L);
    EXPECT_EQ(calc::ExtendedSine(std::numeric_limits<long double>::infinity()), 0.0L);
    EXPECT_NE(calc::ExtendedSine(0x1p62L), 0.0L);
}

}  // namespace
