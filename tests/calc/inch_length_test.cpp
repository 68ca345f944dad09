// Inch texts to millimetres and back: the shop's ways of writing a length, the refusals, and
// the rounding edges of the shown fraction.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "compute_command.h"
#include "inch_length.h"

namespace {

struct ReadCase {
    const char* text;
    double millimetres;
};

TEST(InchLength, ReadsEveryWayOfWritingALength) {
    const ReadCase cases[] = {
        {"5' 3-7/16\"", 1611.3125},
        {"5' 3 7/16", 1611.3125},
        {"36 1/2", 927.1},
        {"36-1/2", 927.1},
        {"36 1/2\"", 927.1},
        {"36.5", 927.1},
        {"  36.5\"  ", 927.1},
        {"1/16", 1.5875},
        {"1/2", 12.7},
        {"-1/2", -12.7},
        {"+1/2", 12.7},
        {".5", 12.7},
        {"36", 914.4},
        {"5'", 1524},
        {"5' 3\"", 1600.2},
        {"5'3.5\"", 1612.9},
        {"5′ 3″", 1600.2},
        {"0", 0},
        {"-0", 0},
        // The double nearest to the exact product, where parsing first and multiplying
        // after gives 4.762499999999999 and 8.466666666666665.
        {"3/16", 4.7625},
        {"1/3", 8.466666666666667},
        {"0.1234567890123456789012345", 3.1358024409135803},
    };
    for (const ReadCase& c : cases) {
        const auto millimetres = calc::InchTextToMillimetres(c.text);
        ASSERT_TRUE(millimetres.has_value()) << c.text;
        EXPECT_EQ(*millimetres, c.millimetres) << c.text;
        EXPECT_FALSE(std::signbit(*millimetres) && *millimetres == 0) << c.text;
    }
}

TEST(InchLength, RefusesTextsThatAreNoLength) {
    const char* texts[] = {"",       " ",     "abc",     "\"",       "'",         "1/0",      "1/2/3",
                           "36 12",  "36,5",  "1e3",     "5''",      "3\" 5'",    "5' -3\"",  "--1",
                           "36 1/2 1/4", "1 /2", "36 - 1/2", "5' 3\" 1", "0x10",  "1.2.3",    "1/2\"\"",
                           // longer than any length a person types
                           "9999999999999999999999999999999999999999999999999999999999999999999999999999999"
                           "9999999999999999999999999999999999999999999999999999999999999999999999999999999"
                           "9999999999999999999999999999999999999999999999999999999999999999999999999999999"
                           "9999999999999999999999999999999999999999999999999999999999999999999999999999999"};
    for (const char* text : texts) EXPECT_FALSE(calc::InchTextToMillimetres(text).has_value()) << text;
}

struct ShowCase {
    double millimetres;
    std::uint32_t denominator;
    bool feet;
    const char* text;
};

TEST(InchLength, ShowsTheNearestStepReducedAndMarksLengthsFarFromIt) {
    const ShowCase cases[] = {
        {1612.9, 16, false, "63 1/2\""},
        {1612.9, 8, false, "63 1/2\""},
        {1611.3125, 16, false, "63 7/16\""},
        {1611.3125, 32, false, "63 7/16\""},
        {1611.3125, 8, false, "63 1/2\"−"},  // 7/16 lies half an eighth below: up, and marked
        {1611.3125, 16, true, "5' 3 7/16\""},
        {2000, 16, true, "6' 6 3/4\""},
        {2000, 16, false, "78 3/4\""},
        {2000, 32, false, "78 3/4\"−"},  // 78.74016 in: 0.31 of a 1/32 step below 78 3/4
        {0, 16, false, "0\""},
        {0, 16, true, "0\""},
        {11.1125, 16, false, "7/16\""},
        {304.8, 16, true, "1' 0\""},
        {304.7, 16, true, "1' 0\""},  // 11.996 in rounds up to a whole foot
        {-12.7, 16, false, "-1/2\""},
        {-13.2, 16, false, "-1/2\"−"},  // 0.52 in: further from zero than shown
        // The half step between 63 7/16 and 63 1/2 is 1612.10625 mm exactly; the nearest double
        // lies just past it, the one below just short of it.
        {1612.10625, 16, false, "63 1/2\"−"},
        {1612.1062499999998, 16, false, "63 7/16\"+"},
        // 5/64 in = 1.984375 mm: exactly a quarter step past 1/16 (no mark) and exactly half a
        // 1/32 step (up, marked).
        {1.984375, 16, false, "1/16\""},
        {1.984375, 32, false, "3/32\"−"},
        {25.87625, 16, false, "1\"+"},
        {1e20, 16, false, "3937007874015748031 1/2\""},
        {std::numeric_limits<double>::denorm_min(), 16, false, "0\""},
        {std::numeric_limits<double>::infinity(), 16, false, "INF"},
        {-std::numeric_limits<double>::infinity(), 16, false, "-INF"},
        {std::numeric_limits<double>::quiet_NaN(), 16, false, "NAN"},
    };
    for (const ShowCase& c : cases) {
        EXPECT_EQ(calc::InchText(c.millimetres, {c.denominator, c.feet}), c.text)
            << c.millimetres << " 1/" << c.denominator << (c.feet ? " feet" : "");
    }
}

TEST(InchLength, ReadsBackWhatItShowsOnAStep) {
    for (int steps = 0; steps < 12 * 16 * 3; steps += 7) {
        const double millimetres = *calc::InchTextToMillimetres(std::to_string(steps) + "/16");
        for (const bool feet : {false, true}) {
            std::string shown = calc::InchText(millimetres, {16, feet});
            EXPECT_EQ(calc::InchTextToMillimetres(shown), millimetres) << shown;
        }
    }
}

TEST(InchLength, FieldTextsReadBackToExactlyTheirValue) {
    std::vector<double> values = {1611.3125, 927.1, 1.5875, 4.7625, 0, -12.7, 0x1p-1022, -0x1p-1022,
                                  std::numeric_limits<double>::max(), 1e-300, 1e300, 0.1, 2000.25};
    std::mt19937_64 random(20261215);
    while (values.size() < 20000) {
        const std::uint64_t bits = random();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        if (std::isfinite(x) && std::fabs(x) >= 0x1p-1022) values.push_back(x);
        values.push_back(std::ldexp(static_cast<double>(random() >> 11), -static_cast<int>(random() % 60)));
    }
    for (const double x : values) {
        const std::string text = calc::FieldTextOf(x);
        const calc::FieldValue read = calc::EvaluateFieldText(text);
        ASSERT_TRUE(read.parses) << text;
        ASSERT_EQ(*read.store, x) << text;
    }
    EXPECT_EQ(calc::FieldTextOf(1611.3125), "1.6113125e3");
}

// The compute command's millimetre text of an inch text reads to the double nearest the exact
// length (the millimetres worked out by hand or with exact fractions); no text for no length.
TEST(InchLength, InchTextsBecomeMillimetreTextsOfTheNearestValue) {
    const ReadCase cases[] = {
        {"5' 3-7/16\"", 1611.3125}, {"36 1/2", 927.1}, {"1/3", 8.466666666666667}, {"-1/2", -12.7},
        {"78 3/4", 2000.25}, {"0", 0},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> text = calc::MillimetreFieldTextOfInches(c.text);
        ASSERT_TRUE(text) << c.text;
        const calc::FieldValue read = calc::EvaluateFieldText(*text);
        ASSERT_TRUE(read.parses) << *text;
        EXPECT_EQ(*read.store, c.millimetres) << c.text;
    }
    for (const char* refused : {"", "abc", "36,5", "1e3", "1/0", "5' -3\""}) {
        EXPECT_FALSE(calc::MillimetreFieldTextOfInches(refused)) << refused;
    }
}

// The decimal texts one digit shorter than a text with a fraction: its last digit dropped, and
// the same one step up ("1.25" -> "1.2", "1.3"; "9.9" -> "9", "10").
std::vector<std::string> OneDigitShorter(const std::string& text) {
    const std::size_t point = text.find('.');
    if (point == std::string::npos) return {};
    std::string down = text.substr(0, text.size() - 1);
    if (down.back() == '.') down.pop_back();
    std::string up = down;
    std::size_t i = up.size();
    while (i > 0) {
        --i;
        if (up[i] == '.') continue;
        if (up[i] == '-') break;
        if (up[i] != '9') {
            ++up[i];
            return {down, up};
        }
        up[i] = '0';
    }
    up.insert(up[0] == '-' ? 1 : 0, "1");  // 9.9 -> 10
    return {down, up};
}

// Millimetres written again in inches: the shortest decimal that reads back to the same double
// (found independently with exact fractions, rounding each candidate correctly).
TEST(InchLength, MillimetresWrittenInInchesShortestAndExact) {
    const std::pair<double, const char*> cases[] = {
        {2000, "78.74015748031496"}, {1000, "39.37007874015748"}, {300, "11.811023622047244"},
        {20, "0.7874015748031496"}, {5, "0.1968503937007874"}, {25.4, "1"}, {1, "0.03937007874015748"},
        {1611.3125, "63.4375"}, {927.1, "36.5"}, {-12.7, "-0.5"}, {0.001, "0.00003937007874015748"},
        {12345.678, "486.0503149606299"}, {1e6, "39370.07874015748"}, {0, "0"},
    };
    for (const auto& [millimetres, text] : cases) EXPECT_EQ(calc::InchFieldText(millimetres), text) << millimetres;
    std::mt19937_64 random(20270105);
    for (int i = 0; i < 4000; ++i) {
        const double x = std::ldexp(static_cast<double>(random() >> 11), -static_cast<int>(random() % 70));
        const std::optional<std::string> text = calc::InchFieldText(x);
        ASSERT_TRUE(text) << x;
        ASSERT_EQ(calc::InchTextToMillimetres(*text), x) << *text;
        // The shortest: neither neighbour with a digit fewer reads back to it.
        for (const std::string& shorter : OneDigitShorter(*text)) {
            EXPECT_NE(calc::InchTextToMillimetres(shorter), x) << *text << " could be " << shorter;
        }
    }
}

}  // namespace

