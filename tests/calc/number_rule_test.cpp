/*
 * Pins down the number grammar of ParseNumber, which returns an error position together with the
 * value read so far, and throws only when the extended range overflows. Narrowing the value with
 * HoldAsDouble is a separate step with an overflow of its own, so some texts parse cleanly and
 * fail only there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "float_env.h"
#include "number_text.h"

using calc::ParseNumber;

namespace {

struct ParseCase {
    const char* text;
    int errorCode;
    double value;
};

TEST(NumberRule, GivesErrorPositionAndValueOfEveryText) {
    // Code 0 means the whole text was read; otherwise it is the one-based position of the
    // offending character, or length plus one when the text ends too early. Leading spaces are
    // skipped, but tabs and trailing spaces are errors. On an error neither sign, decimal shift
    // nor exponent is applied: "1e5x" yields 1. Digits may be missing from the mantissa but not
    // after an E.
    const ParseCase cases[] = {
        {"", 1, 0},        {"   ", 4, 0},      {"-", 2, 0},        {"+", 2, 0},     {" -", 3, 0},
        {".", 0, 0},       {"5.", 0, 5},       {".5", 0, 0.5},     {"-0.5", 0, -0.5},
        {" 12", 0, 12},    {"12 ", 3, 12},     {"1,5", 2, 1},      {"12.5x", 5, 125},
        {"-3a", 3, 3},     {"1.2.3", 4, 12},   {"E", 2, 0},        {"e5", 0, 0},    {"1e", 3, 1},
        {"1e+", 4, 1},     {"1e5x", 4, 1},     {"1E3", 0, 1000},   {"$10", 1, 0},   {"\t1", 1, 0},
        {"-x", 2, 0},      {"1e-x", 4, 1},     {"+.e-2", 0, 0},    {"1e-9999", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ParseNumber(c.text);
        EXPECT_EQ(parsed.errorCode, c.errorCode);
        EXPECT_EQ(parsed.value, calc::Widen(c.value));
    }
}

TEST(NumberRule, ScalesByPowersOfTenInExtendedPrecision) {
    using calc::Widen;
    // The digits are gathered as 15 and the exponents combined to -3, which leaves a single
    // division.
    EXPECT_EQ(ParseNumber("1.5e-2").value, calc::Div(Widen(15), Widen(1000)));
    // two scaling steps, two roundings
    EXPECT_EQ(ParseNumber("1e400").value, calc::Mul(Widen(1e16), ParseNumber("1e384").value));
    EXPECT_EQ(ParseNumber("-0").value, calc::Negate(calc::kExtendedZero));
    EXPECT_EQ(ParseNumber("1e9999").value, calc::kExtendedInfinity);
    EXPECT_EQ(ParseNumber("0e5120").value, calc::kExtendedInfinity);  // the limit is on the exponent alone
    // 5119 is still under the limit, so the error points at the x in position 7.
    EXPECT_EQ(ParseNumber("1e5119x").errorCode, 7);
}

TEST(NumberRule, EverySixCharacterTextRoundsToTheNearestDouble) {
    // Short texts are exact in the mantissa and a single scaling step, so one rounding.
    const char* texts[] = {"0.1", "123.45", "9.9999", "1e-5", "0.0001", "655.36", ".33333", "1e22", "4e-7"};
    const double expected[] = {0.1, 123.45, 9.9999, 1e-5, 0.0001, 655.36, .33333, 1e22, 4e-7};
    for (std::size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(calc::HoldAsDouble(ParseNumber(texts[i]).value), expected[i]) << texts[i];
}

TEST(NumberRule, FailsByOverflowBeyondTheExtendedRange) {
    // An exponent of 5000 is under the limit of 5120, so the scaling really runs and overflows,
    // whereas 1e9999 returns infinity without throwing.
    EXPECT_THROW(ParseNumber("1e5000"), calc::FloatingPointError);
    EXPECT_THROW(ParseNumber(std::string(5000, '9')), calc::FloatingPointError);
    try {
        ParseNumber("1e5000");
    } catch (const calc::FloatingPointError& e) {
        EXPECT_STREQ(e.what(), "Floating point overflow");
    }
}

TEST(NumberRule, StoringBeyondTheDoubleRangeOverflows) {
    EXPECT_THROW(calc::HoldAsDouble(ParseNumber("1e400").value), calc::FloatingPointError);
    // Infinity passes through the narrowing unchanged; only a finite value that is too large
    // throws.
    EXPECT_TRUE(std::isinf(calc::HoldAsDouble(ParseNumber("1e9999").value)));
    EXPECT_EQ(calc::HoldAsDouble(ParseNumber("1e-400").value), 0.0);
}

}  // namespace
