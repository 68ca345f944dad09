// JSON number literals: the nearest double, whatever C locale the process has set.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "json_reader.h"

namespace {

double NumberOf(const std::string& literal) {
    const auto read = formats::ReadJson(literal);
    const auto* value = std::get_if<formats::JsonValue>(&read);
    EXPECT_NE(value, nullptr) << literal;
    if (value == nullptr) return std::nan("");
    EXPECT_EQ(value->kind, formats::JsonValue::Kind::Number) << literal;
    return value->number;
}

void ExpectSameBits(double got, double want, const std::string& literal) {
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << literal << ": got " << std::hexfloat << got << ", want " << want;
}

// Literals that a conversion which rounds twice, or stops after 17 or 19 digits, gets wrong.
TEST(JsonNumber, IsTheNearestDouble) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const std::string manyDigits = "0." + std::string(400, '0') + "1e401";  // exactly 1
    const struct {
        std::string literal;
        double want;
    } cases[] = {
        {"0.1", 0x1.999999999999ap-4},
        {"-0", -0.0},
        {"9007199254740993", 0x1p53},                     // a tie: to even, down
        {"9007199254740995", 0x1.0000000000002p53},       // a tie: to even, up
        {"9007199254740993.0000000000000000000000001", 0x1.0000000000001p53},  // just above the tie
        {"1.00000000000000011102230246251565404236316680908203125", 1.0},     // 1 + 2^-53 exactly: a tie
        {"1.000000000000000111022302462515654042363166809082031251", 0x1.0000000000001p0},
        {"2.2250738585072011e-308", 0x0.fffffffffffffp-1022},  // the largest subnormal
        {"2.2250738585072012e-308", 0x1p-1022},
        {"4.9406564584124654e-324", 0x1p-1074},
        {"2.4703282292062327e-324", 0.0},  // just under half the least subnormal
        {"2.4703282292062328e-324", 0x1p-1074},
        {"1.7976931348623157e308", 0x1.fffffffffffffp1023},
        {"1.7976931348623158e308", 0x1.fffffffffffffp1023},  // under the midpoint to 2^1024
        {"1.7976931348623159e308", kInf},
        {"-1e400", -kInf},
        {"1e-400", 0.0},
        {manyDigits, 1.0},
        {"8.589973e9", 8589973000.0},
    };
    for (const auto& c : cases) ExpectSameBits(NumberOf(c.literal), c.want, c.literal);
}

#if defined(__GLIBC__)
// A locale whose decimal mark is a comma, compiled into a folder of the test's own (the system
// may have none installed); empty when the system has no locale sources.
std::string CommaLocale(const std::filesystem::path& folder) {
    const std::string name = "cs_CZ.UTF-8";
    const std::string command = "localedef -i cs_CZ -f UTF-8 '" + (folder / name).string() + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    if (status == -1 || !std::filesystem::is_directory(folder / name)) return {};
    setenv("LOCPATH", folder.c_str(), 1);
    return name;
}

TEST(JsonNumber, KeepsThePointInACommaLocale) {
    char pattern[] = "/tmp/branky-locale-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;
    const std::string name = CommaLocale(folder);
    const bool set = !name.empty() && std::setlocale(LC_ALL, name.c_str()) != nullptr;
    if (set) {
        EXPECT_STREQ(std::localeconv()->decimal_point, ",");
        ExpectSameBits(NumberOf("1.5"), 1.5, "1.5");
        ExpectSameBits(NumberOf("-2.25e-1"), -0.225, "-2.25e-1");
        ExpectSameBits(NumberOf("0.1"), 0x1.999999999999ap-4, "0.1");
        std::setlocale(LC_ALL, "C");
    }
    unsetenv("LOCPATH");
    std::filesystem::remove_all(folder);
    if (!set) GTEST_SKIP() << "no comma locale could be compiled (localedef or the cs_CZ source is missing)";
}
#endif

}  // namespace
