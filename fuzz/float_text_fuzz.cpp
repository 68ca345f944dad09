// FloatText on any 80-bit pattern and FormatField on any double, with ".", "," or a two-byte
// separator. Each text is compared with the reference built on glibc's exact decimal
// conversion, and checked for its own properties: at most 15 significant digits, reading back
// to within half a unit of the 15th digit, a field of at least 7 characters that shows a
// number of the argument's sign and magnitude.
//
// Input: byte 0 picks the separator (bits 0-1) and the mode (bit 2). Binary mode: 10 bytes of
// an extended value, then 8 bytes of a double, each most significant byte first. Text mode:
// the rest is a decimal text that both values are read from (strtold / strtod), and their
// neighbours are checked too.
//
// The exact expansion of extended values far beyond the range of doubles takes milliseconds,
// so this source builds two targets: float_text folds the extended exponent into the range of
// doubles and a little beyond (and skips far values read from text), float_text_wide
// (BRANKY_FUZZ_WIDE) takes every bit pattern as it comes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "float_env.h"
#include "number_text.h"
#include "oracle.h"

namespace {

#ifdef BRANKY_FUZZ_WIDE
constexpr bool kWide = true;
#else
constexpr bool kWide = false;
#endif

constexpr std::string_view kSeparators[] = {".", ",", "\xD9\xAB" /* U+066B */, "."};

enum class Encoding { Valid, PseudoDenormal, Invalid };

Encoding EncodingOf(long double x) {
    unsigned char b[10];
    std::memcpy(b, &x, 10);
    const unsigned exponent = (static_cast<unsigned>(b[9] & 0x7F) << 8) | b[8];
    const bool integerBit = (b[7] & 0x80) != 0;
    if (exponent == 0) return integerBit ? Encoding::PseudoDenormal : Encoding::Valid;
    return integerBit ? Encoding::Valid : Encoding::Invalid;  // unnormals, pseudo-infinities and -NaNs
}

std::string Replace(std::string text, std::string_view sep) {
    if (sep == ".") return text;
    const std::size_t at = text.find(sep);
    if (at != text.npos) text.replace(at, sep.size(), ".");
    return text;
}

void CheckFloatText(long double x, std::string_view sep) {
    const Encoding enc = EncodingOf(x);
    std::string got;
    try {
        got = calc::FloatText(ToExtended(x), sep);
    } catch (const std::exception& err) {
        oracle::Fail("FloatText raised", oracle::LongDoubleBits(x) + " " + err.what());
    }
    const std::string where = oracle::LongDoubleBits(x) + " sep " + oracle::Quote(sep) + " gave " + oracle::Quote(got);
    if (enc == Encoding::Invalid) {
        // The processor refuses these encodings as operands: they are not numbers.
        FUZZ_CHECK(got == "NAN", where);
        return;
    }
    volatile long double one = 1.0L;
    const long double value = x * one;  // a pseudo-denormal becomes its normal twin
    const std::string ref = oracle::RefFloatText(value, sep);
    FUZZ_CHECK(got == ref, where + ", expected " + oracle::Quote(ref));
    if (!std::isfinite(value) || value == 0) return;

    // Properties of its own, so that a mistake shared by calc and the reference still shows.
    const std::string plain = Replace(got, sep);
    std::size_t significant = 0;
    bool leading = true;
    for (char c : plain.substr(0, plain.find('E'))) {
        if (c < '0' || c > '9') continue;
        if (c != '0') leading = false;
        if (!leading) ++significant;
    }
    FUZZ_CHECK(significant >= 1 && significant <= 15, where);
    FUZZ_CHECK(plain.back() != '.', where);
    const std::size_t point = plain.find('.');
    if (point != plain.npos && plain.find('E') == plain.npos) FUZZ_CHECK(plain.back() != '0', where);
    const long double back = std::strtold(plain.c_str(), nullptr);
    FUZZ_CHECK(std::signbit(back) == std::signbit(value), where);
    const int e = oracle::FifteenDigits(value).e;
    if (e > -4900 && e < 4900) {
        const long double unit = std::pow(10.0L, static_cast<long double>(e - 15));
        FUZZ_CHECK(std::fabs(back - value) <= 0.501L * unit, where);
    }
}

void CheckFormatField(double x, std::string_view sep) {
    std::string got;
    try {
        got = calc::FormatField(x, sep);
    } catch (const std::exception& err) {
        oracle::Fail("FormatField raised", std::to_string(x) + " " + err.what());
    }
    char xs[40];
    std::snprintf(xs, sizeof xs, "%.17g", x);
    const std::string where = std::string(xs) + " sep " + oracle::Quote(sep) + " gave " + oracle::Quote(got);
    const std::vector<std::string> refs = oracle::RefFormatFields(x, sep);
    FUZZ_CHECK(std::find(refs.begin(), refs.end(), got) != refs.end(), where + ", expected " + oracle::Quote(refs[0]));

    const std::size_t chars = oracle::Characters(got, sep).size();
    FUZZ_CHECK(chars >= 7, where);
    FUZZ_CHECK(calc::CharacterCount(got) == chars, where);
    if (!std::isfinite(x)) return;
    // The number shown: padding and a trailing separator dropped.
    std::string shown = got;
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    if (chars > 7) FUZZ_CHECK(got.back() != ' ', where);
    shown = Replace(shown, sep);
    if (!shown.empty() && shown.back() == '.') shown.pop_back();
    char* end = nullptr;
    const long double v = std::strtold(shown.c_str(), &end);
    FUZZ_CHECK(end != nullptr && *end == '\0', where);
    if (x == 0) {
        FUZZ_CHECK(v == 0, where);
        return;
    }
    const long double ax = std::fabs(static_cast<long double>(x));
    FUZZ_CHECK(std::signbit(v) == std::signbit(x), where);
    FUZZ_CHECK(std::fabs(v) <= ax * (1 + 1e-9L) + 2e-10L, where);
    FUZZ_CHECK(std::fabs(v) > ax / 10, where);
}

void CheckReference() {
    struct Case {
        long double x;
        const char* text;
    };
    const Case cases[] = {
        {0.0L, "0"},
        {-0.0L, "0"},
        {100, "100"},
        {12345.6789, "12345.6789"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {-1234.5, "-1234.5"},
        {0.0001, "0.0001"},
        {0.00009, "9E-5"},
        {999999999999999.0, "999999999999999"},
        {999999999999999.5, "1E15"},
        {1e15, "1E15"},
        {1.5e20, "1.5E20"},
        {123456789012345678.0, "1.23456789012346E17"},
        {2.5e-300, "2.5E-300"},
        {1.465447773625425, "1.46544777362543"},
        {1000000000000000005.0L, "1E18"},
        {INFINITY, "INF"},
    };
    for (const Case& c : cases)
        if (oracle::RefFloatText(c.x, ".") != c.text) oracle::Fail("reference float text", c.text);
    if (oracle::RefFloatText(1.5e20L, ",") != "1,5E20") oracle::Fail("reference comma", "");
    struct Field {
        double x;
        const char* text;
    };
    const Field fields[] = {
        {0.0, "0.00000"},   {-0.0, "0.00000"},  {1, "1.00000"},          {10, "10.0000"},
        {1000, "1000.00"},  {1234.5, "1234.50"}, {850.123456, "850.123"}, {0.5, "0.50000"},
        {123456.7, "123456."}, {1234567, "1234567"}, {12345678, "12345678"}, {-12.5, "-12.500"},
        {-0.0001, "-0.0001"}, {0.00001, "1E-5   "}, {1e15, "1E15   "},   {INFINITY, "INF0000"},
        {-INFINITY, "-INF000"},
    };
    for (const Field& f : fields)
        if (oracle::RefFormatFields(f.x, ".") != std::vector<std::string>{f.text}) oracle::Fail("reference field", f.text);
    if (oracle::RefFormatFields(1, "\xD9\xAB")[0] != "1\xD9\xAB" "00000") oracle::Fail("reference wide separator", "");
    const std::vector<std::string> whole = {"123456 "};
    if (oracle::RefFormatFields(123456, ".") != whole) oracle::Fail("reference whole field", "123456");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CheckReference();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view sep = kSeparators[data[0] & 3];
    if (data[0] & 4) {
        const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
        const long double x = std::strtold(text.c_str(), nullptr);
        const double d = std::strtod(text.c_str(), nullptr);
        for (long double v : {x, std::nextafter(x, -INFINITY), std::nextafter(x, INFINITY)})
            if (kWide || !(std::fabs(v) > 1e400L || (v != 0 && std::fabs(v) < 1e-400L))) CheckFloatText(v, sep);
        for (double v : {d, std::nextafter(d, -INFINITY), std::nextafter(d, INFINITY)}) {
            CheckFormatField(v, sep);
            CheckFloatText(v, sep);
        }
        return 0;
    }
    unsigned char ext[16] = {};
    unsigned char dbl[8] = {};
    // Most significant byte first (sign and exponent), so that short inputs still set them.
    for (std::size_t i = 0; i < 10 && 1 + i < size; ++i) ext[9 - i] = data[1 + i];
    for (std::size_t i = 0; i < 8 && 11 + i < size; ++i) dbl[7 - i] = data[11 + i];
    if (!kWide) {
        unsigned exponent = (static_cast<unsigned>(ext[9] & 0x7F) << 8) | ext[8];
        bool zero = true;
        for (int i = 0; i < 8; ++i) zero = zero && ext[i] == 0;
        if (!(exponent == 0 && zero) && exponent != 0x7FFF) exponent = 0x3FFF + exponent % 2300 - 1150;
        ext[8] = static_cast<unsigned char>(exponent & 0xFF);
        ext[9] = static_cast<unsigned char>((ext[9] & 0x80) | (exponent >> 8));
    }
    long double x;
    double d;
    std::memcpy(&x, ext, sizeof x);
    std::memcpy(&d, dbl, sizeof d);
    CheckFloatText(x, sep);
    CheckFormatField(d, sep);
    CheckFloatText(d, sep);
    return 0;
}
