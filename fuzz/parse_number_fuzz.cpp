// The number rule on any bytes: the error code is the position the syntax scanner finds
// (0 exactly for numbers), the value is the scaled digits (or, for a bad text, the digits read
// before the fault), and the only failure is an overflow raised as FloatingPointError.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "float_env.h"
#include "number_text.h"
#include "oracle.h"

namespace {

// Builds an expected outcome for a text from the oracle's scanner and scaling, runs
// calc::ParseNumber on the same bytes and aborts through oracle::Fail when the two differ.
// Reference fills an Expected, which the fuzz target compares with the parser's result and
// Describe prints in the failure message. LLVMFuzzerInitialize runs CheckReference before the
// first input, so a broken reference stops the run instead of blaming the parser.
struct Expected {
    bool overflow = false;
    std::int32_t errorCode = 0;
    long double value = 0;
};

Expected Reference(std::string_view text) {
    Expected e;
    const oracle::SyntaxResult s = oracle::ScanNumber(text);
    e.errorCode = s.errorCode;
    if (s.errorCode == 0) {
        const oracle::NumberValue v = oracle::ValueOfNumber(s);
        e.overflow = v.overflow;
        e.value = v.value;
    } else {
        // The digits are taken as one whole number, with the decimal point not applied: "12.5x"
        // has its fault at position 5 and the value 125, not 12.5.
        e.overflow = !oracle::DigitsValue(s.mantissaDigits, e.value);
    }
    return e;
}

// Plain == holds for 0 and -0 and fails for two NaNs, so the sign is compared separately and NaNs
// are matched on their own.
bool SameValue(long double a, long double b) {
    return (a == b && std::signbit(a) == std::signbit(b)) || (std::isnan(a) && std::isnan(b));
}

// The reference itself must give the documented answers before it judges anything.
void CheckReference() {
    struct Case {
        const char* text;
        std::int32_t code;
        long double value;
    };
    const Case cases[] = {
        {"", 1, 0},       {"   ", 4, 0},      {"-", 2, 0},         {"+", 2, 0},       {".", 0, 0},
        {"5.", 0, 5},     {".5", 0, 0.5L},    {"-0.5", 0, -0.5L},  {" 12", 0, 12},    {"12 ", 3, 12},
        {"1,5", 2, 1},    {"12.5x", 5, 125},  {"-3a", 3, 3},       {"1.2.3", 4, 12},  {"E", 2, 0},
        {"e5", 0, 0},     {"1e", 3, 1},       {"1e+", 4, 1},       {"1e5x", 4, 1},    {"1E3", 0, 1000},
        {"$10", 1, 0},    {"1e9999", 0, INFINITY}, {"1e-9999", 0, 0}, {"-0", 0, -0.0L},
    };
    for (const Case& c : cases) {
        const Expected e = Reference(c.text);
        if (e.overflow || e.errorCode != c.code || !SameValue(e.value, c.value))
            oracle::Fail("reference number rule disagrees with a documented case", oracle::Quote(c.text));
    }
    const Expected small = Reference("1.5e-2");
    // The scan gives digits 15 and power -1 - 2 + 1 - 1 = -3, so this compares 15 / 1000 with 1.5
    // / 100: exact operands and one rounding each, hence equal bits.
    if (small.value != 1.5L / 100.0L) oracle::Fail("reference scaling", "1.5e-2");
    // 5000 is below the 5120 limit, so it is split into 8 + 384 + 4608 and the last multiplication
    // overflows. "1e9999" is past the limit and gives infinity with no overflow.
    if (!Reference("1e5000").overflow) oracle::Fail("reference overflow", "1e5000");
    if (Reference("1e400").overflow || !std::isfinite(Reference("1e400").value))
        oracle::Fail("reference 1e400", "");
}

std::string Describe(std::string_view text, const Expected& e) {
    std::string d = "text " + oracle::Quote(text.substr(0, 200));
    if (text.size() > 200) d += "... (" + std::to_string(text.size()) + " bytes)";
    d += "\nexpected code " + std::to_string(e.errorCode) + ", value " + oracle::LongDoubleBits(e.value) +
         (e.overflow ? ", overflow" : "");
    return d;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CheckReference();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Expected e = Reference(text);
    calc::ParsedNumber got;
    try {
        got = calc::ParseNumber(text);
    } catch (const calc::FloatingPointError& err) {
        // A text with a syntax fault may land here too, since the digits before the fault can
        // overflow by themselves.
        FUZZ_CHECK(e.overflow, Describe(text, e) + "\nbut raised: " + err.what());
        FUZZ_CHECK(err.failure() == calc::FloatFailure::Overflow, Describe(text, e) + "\nraised: " + err.what());
        FUZZ_CHECK(std::strcmp(err.what(), "Floating point overflow") == 0, err.what());
        return 0;
    } catch (const std::exception& err) {
        oracle::Fail("ParseNumber raised something other than FloatingPointError",
                     Describe(text, e) + "\nraised: " + err.what());
    }
    const std::string gotText =
        "\ngot code " + std::to_string(got.errorCode) + ", value " + oracle::LongDoubleBits(ToLongDouble(got.value));
    // Must precede the value check: after an overflow in scaling, e.value is still its default 0.
    FUZZ_CHECK(!e.overflow, Describe(text, e) + gotText + "\nbut no overflow was raised");
    FUZZ_CHECK(got.errorCode == e.errorCode, Describe(text, e) + gotText);
    FUZZ_CHECK(SameValue(ToLongDouble(got.value), e.value), Describe(text, e) + gotText);

    // Short texts without an exponent hold exactly the double nearest to what they spell.
    if (e.errorCode == 0 && size <= 6 && text.find_first_of("eE") == text.npos) {
        // strtod needs a terminating zero, which the fuzzer's buffer does not promise.
        const std::string copy(text);
        const double nearest = std::strtod(copy.c_str(), nullptr);
        FUZZ_CHECK(static_cast<double>(ToLongDouble(got.value)) == nearest, Describe(text, e) + gotText);
    }
    return 0;
}
