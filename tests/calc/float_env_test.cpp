/*
 * Checks the extended-precision arithmetic that reports failures by throwing FloatingPointError.
 * Operands are built from raw bits or widened from doubles, combined, and compared as Extended or
 * narrowed again with HoldAsDouble. Overflow can therefore arise at two places, in an operation or
 * only when the result is held as a double.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "float_env.h"

namespace {

using calc::Extended;
using calc::FloatFailure;
using calc::FloatingPointError;

FloatFailure FailureOf(Extended (*operation)(Extended, Extended), Extended a, Extended b) {
    try {
        operation(a, b);
    } catch (const FloatingPointError& e) {
        return e.failure();
    }
    // Reached only when nothing was thrown. The recorded failure makes the test fail even where
    // the returned InvalidOperation happens to be the expected value.
    ADD_FAILURE() << "no failure";
    return FloatFailure::InvalidOperation;
}

TEST(FloatEnv, EachFailureIsRaisedWithItsText) {
    // The largest finite value: the highest exponent below the one kept for infinity, with all
    // significand bits set.
    const Extended max = Extended::FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF);
    const Extended inf = calc::kExtendedInfinity, zero = calc::kExtendedZero, one = calc::Widen(1);
    EXPECT_EQ(FailureOf(calc::Mul, max, calc::Widen(2)), FloatFailure::Overflow);
    EXPECT_EQ(FailureOf(calc::Add, max, max), FloatFailure::Overflow);
    EXPECT_EQ(FailureOf(calc::Div, one, zero), FloatFailure::DivisionByZero);
    EXPECT_EQ(FailureOf(calc::Div, zero, zero), FloatFailure::InvalidOperation);
    EXPECT_EQ(FailureOf(calc::Sub, inf, inf), FloatFailure::InvalidOperation);
    EXPECT_EQ(FailureOf(calc::Mul, zero, inf), FloatFailure::InvalidOperation);
    EXPECT_STREQ(FloatingPointError(FloatFailure::Overflow).what(), "Floating point overflow");
    EXPECT_STREQ(FloatingPointError(FloatFailure::DivisionByZero).what(), "Floating point division by zero");
    EXPECT_STREQ(FloatingPointError(FloatFailure::InvalidOperation).what(), "Invalid floating point operation");
    // Underflow and infinities carried along are no failures.
    const Extended tiny = Extended::FromBits(0x0100, Extended::kIntegerBit);  // about 1e-4855
    EXPECT_EQ(calc::Mul(tiny, tiny), zero);
    EXPECT_EQ(calc::Add(inf, one), inf);
    // An infinite dividend gives infinity without a failure; only a finite nonzero value over zero
    // counts as division by zero.
    EXPECT_EQ(calc::Div(inf, zero), inf);
    // The product 1e309 is an ordinary extended value, so the throw comes from narrowing it.
    EXPECT_THROW(calc::HoldAsDouble(calc::Mul(calc::Widen(1e308), calc::Widen(10))), FloatingPointError);
    EXPECT_EQ(calc::HoldAsDouble(inf), std::numeric_limits<double>::infinity());
}

TEST(FloatEnv, WideningAndHoldingAreExactWhereTheValueFits) {
    const double values[] = {0.0, -0.0, 1.0, -1234.5, 0.1, 5e-324, std::numeric_limits<double>::max()};
    for (const double x : values) {
        const double back = calc::HoldAsDouble(calc::Widen(x));
        // Zero and negative zero compare equal, so the sign needs its own check.
        EXPECT_EQ(std::signbit(back), std::signbit(x)) << x;
        EXPECT_EQ(back, x) << x;
    }
    EXPECT_EQ(calc::FromInteger(-7), calc::Widen(-7));
    // The magnitude 2^63 does not fit in a signed 64-bit integer, so a conversion that negates
    // first would overflow. Exponent 0x403E is 63 above the bias.
    EXPECT_EQ(calc::FromInteger(INT64_MIN), calc::Negate(Extended::FromBits(0x403E, Extended::kIntegerBit)));
    EXPECT_TRUE(calc::LessOrEqual(calc::Negate(calc::kExtendedZero), calc::kExtendedZero));
    EXPECT_FALSE(calc::LessOrEqual(calc::Widen(2), calc::Widen(1)));
}

}  // namespace
