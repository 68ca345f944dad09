/*
 * Checks how numbers become text in two layers. FloatText writes the shortest form of at most
 * fifteen significant digits, fixed or with an exponent, and FormatField fits such a text to a
 * column of seven characters by padding or cutting. The separator is a string passed in by the
 * caller, so the cases run with both a point and a comma.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "float_env.h"
#include "number_text.h"

using calc::FloatText;
using calc::FormatField;

namespace {

// One value with its expected text for each of the two separators.
struct TextCase {
    double value;
    const char* point;
    const char* comma;
};

TEST(FloatText, WritesAtMostFifteenDigitsInTheRightForm) {
    const double inf = std::numeric_limits<double>::infinity();
    // The form is chosen after rounding: 999999999999999 has fifteen digits and stays fixed, but
    // adding 0.5 rounds it to 1E15. At the small end 0.0001 is still fixed and 0.00009 is not.
    // Negative zero loses its sign.
    const TextCase cases[] = {
        {0.0, "0", "0"},
        {-0.0, "0", "0"},
        {100, "100", "100"},
        {12345.6789, "12345.6789", "12345,6789"},
        {1.0 / 3.0, "0.333333333333333", "0,333333333333333"},
        {2.0 / 3.0, "0.666666666666667", "0,666666666666667"},
        {-1234.5, "-1234.5", "-1234,5"},
        {0.0001, "0.0001", "0,0001"},
        {0.00009, "9E-5", "9E-5"},
        {999999999999999.0, "999999999999999", "999999999999999"},
        {999999999999999.5, "1E15", "1E15"},
        {1e15, "1E15", "1E15"},
        {1.5e20, "1.5E20", "1,5E20"},
        {123456789012345678.0, "1.23456789012346E17", "1,23456789012346E17"},
        {2.5e-300, "2.5E-300", "2,5E-300"},
        {inf, "INF", "INF"},
        {-inf, "-INF", "-INF"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN", "NAN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatText(c.value, "."), c.point);
        EXPECT_EQ(FloatText(c.value, ","), c.comma);
    }
}

TEST(FloatText, RoundsTo18DigitsBeforeCuttingTo15) {
    // Just below the halfway point of the 15th digit, but 500 after the first rounding.
    EXPECT_EQ(FloatText(1.465447773625425, "."), "1.46544777362543");
    // The extremes of the format, subnormals included, are written exactly.
    using calc::Extended;
    EXPECT_EQ(FloatText(Extended::FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF), "."), "1.18973149535723E4932");
    EXPECT_EQ(FloatText(Extended::FromBits(0x0000, 0x0000000000000001), "."), "3.64519953188247E-4951");
    // One thousandth has no exact binary form; the error lies beyond the digits kept, so it must
    // not show.
    EXPECT_EQ(FloatText(calc::Div(calc::Widen(1), calc::Widen(1000)), "."), "0.001");
}

TEST(FormatField, IsSevenCharactersThatNeverShowAWrongNumber) {
    const double inf = std::numeric_limits<double>::infinity();
    // Decimals are cut, not rounded, to fit: 207.999999998 shows 207.999. Whole numbers gain a
    // separator and zeros only if at least one zero fits, so 12345 gives 12345.0 but 244444 gets a
    // space. Exponent forms are padded with spaces, since a zero there would change the exponent.
    // Texts already longer than seven, such as 12345678 or 2.5E-300, stay whole instead of losing
    // digits that matter.
    const TextCase cases[] = {
        {0.0, "0.00000", "0,00000"},       {-0.0, "0.00000", "0,00000"},
        {1, "1.00000", "1,00000"},         {10, "10.0000", "10,0000"},
        {1000, "1000.00", "1000,00"},      {1234.5, "1234.50", "1234,50"},
        {850.123456, "850.123", "850,123"}, {0.5, "0.50000", "0,50000"},
        {123456.7, "123456.", "123456,"},  {1234567, "1234567", "1234567"},
        {12345678, "12345678", "12345678"}, {-12.5, "-12.500", "-12,500"},
        {-0.0001, "-0.0001", "-0,0001"},   {0.00001, "1E-5   ", "1E-5   "},
        {1e15, "1E15   ", "1E15   "},      {inf, "INF0000", "INF0000"},
        {-inf, "-INF000", "-INF000"},      {-1234567, "-1234567", "-1234567"},
        {2.5e-300, "2.5E-300", "2,5E-300"}, {207.999999998, "207.999", "207,999"},
        {244444, "244444 ", "244444 "},    {-244444, "-244444", "-244444"},  // no zeros after a whole number
        {999999.99999999994, "1000000", "1000000"}, {12345, "12345.0", "12345,0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatField(static_cast<double>(c.value), "."), c.point) << static_cast<double>(c.value);
        EXPECT_EQ(FormatField(static_cast<double>(c.value), ","), c.comma) << static_cast<double>(c.value);
    }
}

TEST(FormatField, CountsAMultiByteSeparatorAsOneCharacter) {
    const std::string field = FormatField(12.5, "٫");  // Arabic decimal separator, two bytes
    EXPECT_EQ(field, "12٫5000");
    // The field holds eight bytes, so a width measured in bytes would leave it one zero short.
    EXPECT_EQ(calc::CharacterCount(field), 7u);
}

TEST(IntegerText, WritesPlainDecimals) {
    EXPECT_EQ(calc::IntegerText(7), "7");
    EXPECT_EQ(calc::IntegerText(23), "23");
    EXPECT_EQ(calc::IntegerText(0), "0");
    EXPECT_EQ(calc::IntegerText(-5), "-5");
    // The magnitude of this value exceeds the 32-bit range, so negating it before writing the
    // digits would overflow.
    EXPECT_EQ(calc::IntegerText(INT32_MIN), "-2147483648");
}

}  // namespace
