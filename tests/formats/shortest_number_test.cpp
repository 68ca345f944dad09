// Number texts of the file formats and the cutting plan.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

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
