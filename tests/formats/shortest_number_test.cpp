// Number texts of the file formats and the cutting plan.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "shortest_number.h"

namespace {

TEST(ShortestText, ShortestFormThatReadsBack) {
    const std::vector<std::pair<double, std::string>> cases = {
        {1000, "1000"}, {0.1, "0.1"}, {-12.5, "-12.5"}, {0, "0"}, {-0.0, "-0"},
        {0.1 + 0.2, "0.30000000000000004"}, {1e21, "1e+21"}, {5e-324, "5e-324"},
        {DBL_MAX, "1.7976931348623157e+308"}, {207.99999999802, "207.99999999802"},
    };
    for (const auto& [x, text] : cases) EXPECT_EQ(formats::ShortestText(x), text);
}

// The text has the form of the standard library's shortest to_chars and reads back exactly,
// on random bit patterns and around the switch between fixed and exponent form.
TEST(ShortestText, MatchesTheStandardShortestFormAndReadsBack) {
    std::mt19937_64 random(20261214);
    std::vector<double> values;
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t bits = random();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        if (std::isfinite(x)) values.push_back(x);
    }
    for (int e = -330; e <= 310; ++e)
        for (const double m : {1.0, 1.5, 9.999999999999999, 1.2345678901234567}) values.push_back(m * std::pow(10.0, e));
    int wrong = 0;
    for (const double x : values) {
        std::array<char, 64> buffer{};
        const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x).ptr;
        const std::string text = formats::ShortestText(x);
        double back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        if ((text != std::string(buffer.data(), end) || back != x) && ++wrong <= 5)
            ADD_FAILURE() << text << " for " << std::string(buffer.data(), end);
    }
    EXPECT_EQ(wrong, 0);
}

TEST(HundredthsText, RoundsToHundredthsWithTheSeparator) {
    const std::vector<std::tuple<double, std::string_view, std::string>> cases = {
        {1097.7050983124842, ".", "1097.71"}, {1299.9999999970, ",", "1300,00"}, {0, ".", "0.00"},
        {-0.001, ".", "0.00"},  // no "-0.00"
        {-107.13203435596427, ",", "-107,13"}, {854.661, "·", "854·66"}, {99999999999999.98, ".", "99999999999999.98"},
        // Past what hundredths can say: fifteen significant digits, not hundreds of digits.
        {1e15, ".", "1E15"}, {1e20, ".", "1E20"}, {-2.5e300, ",", "-2,5E300"}, {DBL_MAX, ".", "1.79769313486232E308"},
    };
    for (const auto& [x, separator, text] : cases) EXPECT_EQ(formats::HundredthsText(x, separator), text) << x;
}

}  // namespace
