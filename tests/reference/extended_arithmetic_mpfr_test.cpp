// The number rule against MPFR emulating the x87 extended format.
//
// MPFR at 64 bits of precision, with the exponent range of the extended format and its
// subnormals, rounds every operation exactly as the hardware does. Each step of the
// number rule is replayed on it (the sine has its own check, extended_sine_mpfr_test).
// Set BRANKY_REFERENCE_SEED to replay another run.

#include <mpfr.h>

#include "mpfr_extended_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "extended_sine.h"
#include "float_env.h"
#include "x87_bridge.h"
#include "number_text.h"

namespace {

std::uint64_t Seed() {
    if (const char* s = std::getenv("BRANKY_REFERENCE_SEED")) return std::strtoull(s, nullptr, 10);
    return 20261214;
}

// One emulated extended value.
class Ext {
public:
    Ext() { mpfr_init2(v_, 64); mpfr_set_zero(v_, 1); }
    explicit Ext(long double x) : Ext() { mpfr_set_ld(v_, x, MPFR_RNDN); }
    Ext(const Ext& o) : Ext() { mpfr_set(v_, o.v_, MPFR_RNDN); }
    Ext& operator=(const Ext& o) { mpfr_set(v_, o.v_, MPFR_RNDN); return *this; }
    ~Ext() { mpfr_clear(v_); }

    mpfr_ptr get() { return v_; }
    mpfr_srcptr get() const { return v_; }
    long double ToLd() const { return mpfr_get_ld(v_, MPFR_RNDN); }  // exact: the value fits

    // Rounds the result of an operation as the hardware would; false when it overflowed.
    bool Finish(int ternary) {
        ternary = mpfr_check_range(v_, ternary, MPFR_RNDN);
        mpfr_subnormalize(v_, ternary, MPFR_RNDN);
        return !mpfr_inf_p(v_);
    }

private:
    mpfr_t v_;
};

// The extended real nearest to 10^k (k >= 0).
Ext PowerOfTen(long k) {
    Ext r;
    r.Finish(mpfr_ui_pow_ui(r.get(), 10, static_cast<unsigned long>(k), MPFR_RNDN));
    return r;
}

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

std::string Show(long double x) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.21Lg", x);
    return buffer;
}

// ---------------------------------------------------------------------------
// The number rule

// A text that the rule accepts, built from its parts, with the value the rule gives it
// (nullopt: the scaling overflows).
struct NumberText {
    std::string text;
    std::optional<long double> value;
};

NumberText Replay(const std::string& spaces, char sign, const std::string& integerDigits, bool point,
                  const std::string& fractionDigits, std::optional<long long> exponent, char exponentLetter,
                  int exponentZeros = 0, bool exponentPlus = false) {
    NumberText r;
    r.text = spaces;
    if (sign != 0) r.text += sign;
    r.text += integerDigits;
    if (point) r.text += "." + fractionDigits;
    if (exponent) {
        r.text += exponentLetter;
        r.text += *exponent < 0 ? "-" : exponentPlus ? "+" : "";
        r.text += std::string(static_cast<std::size_t>(exponentZeros), '0') + std::to_string(std::llabs(*exponent));
    }

    Ext m;
    for (char d : integerDigits + fractionDigits) {
        Ext ten(10.0L);
        m.Finish(mpfr_mul(m.get(), m.get(), ten.get(), MPFR_RNDN));
        m.Finish(mpfr_add_ui(m.get(), m.get(), static_cast<unsigned long>(d - '0'), MPFR_RNDN));
    }
    const long long n = exponent.value_or(0) - static_cast<long long>(point ? fractionDigits.size() : 0);
    long double value;
    if (n >= 5120) {
        value = std::numeric_limits<long double>::infinity();
    } else if (n <= -5120) {
        value = 0;
    } else {
        const long a = static_cast<long>(n < 0 ? -n : n);
        const long factors[] = {a % 32, 32 * ((a / 32) % 16), 512 * (a / 512)};
        bool first = true;
        for (long f : factors) {
            if (!first && f == 0) continue;  // only the first factor is applied when it is 10^0
            first = false;
            Ext p = PowerOfTen(f);
            const int t = n > 0 ? mpfr_mul(m.get(), m.get(), p.get(), MPFR_RNDN)
                                : mpfr_div(m.get(), m.get(), p.get(), MPFR_RNDN);
            if (!m.Finish(t)) return r;  // overflow
        }
        value = m.ToLd();
    }
    r.value = sign == '-' ? -value : value;
    return r;
}

class TextGenerator {
public:
    explicit TextGenerator(std::uint64_t seed) : rng_(seed) {}

    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    std::string Digits(int count) {
        std::string s;
        for (int i = 0; i < count; ++i) s += static_cast<char>('0' + Int(0, 9));
        return s;
    }

    NumberText Next() {
        const std::string spaces(static_cast<std::size_t>(Int(0, 4) == 0 ? Int(1, 3) : 0), ' ');
        const char sign = "\0+--"[Int(0, 3)];
        // digit counts around the 19 digits that build exactly
        static const int kCounts[] = {0, 1, 2, 3, 6, 12, 18, 19, 20, 21, 25, 40};
        const std::string integer = Digits(kCounts[Int(0, 11)]);
        const bool point = Int(0, 2) != 0;
        const std::string fraction = point ? Digits(kCounts[Int(0, 11)]) : "";
        std::optional<long long> exponent;
        switch (Int(0, 6)) {
            case 0: break;
            case 6:  // exponents far beyond any range, which must not wrap around
                exponent = std::uniform_int_distribution<long long>(1000000000LL, 1000000000000000000LL)(rng_) *
                           (Int(0, 1) ? 1 : -1);
                break;
            case 1: exponent = Int(-30, 30); break;
            case 2: exponent = Int(-400, 400); break;
            case 3: exponent = Int(-5200, 5200); break;
            case 4: exponent = Int(4890, 4960) * (Int(0, 1) ? 1 : -1); break;  // the ends of the range
            default: exponent = Int(-340, 330); break;
        }
        if (integer.empty() && fraction.empty() && !point && !exponent) exponent = Int(0, 9);
        return Replay(spaces, sign, integer, point, fraction, exponent, Int(0, 1) ? 'e' : 'E',
                      Int(0, 5) == 0 ? Int(1, 25) : 0, Int(0, 1) == 0);
    }

private:
    std::mt19937_64 rng_;
};

void ExpectRuleGives(const NumberText& c, int* failures) {
    std::optional<long double> got;
    std::int32_t code = -1;
    std::string failure;
    try {
        const calc::ParsedNumber p = calc::ParseNumber(c.text);
        got = ToLongDouble(p.value);
        code = p.errorCode;
    } catch (const calc::FloatingPointError& e) {
        failure = e.what();
    }
    const bool same = c.value ? (got && code == 0 && SameBits(*got, *c.value))
                              : (!got && failure == "Floating point overflow");
    if (!same && ++*failures <= 10) {
        ADD_FAILURE() << "ParseNumber(\"" << c.text << "\") (seed " << Seed() << "): expected "
                      << (c.value ? Show(*c.value) + " code 0" : std::string("an overflow")) << ", got "
                      << (got ? Show(*got) + " code " + std::to_string(code) : "failure \"" + failure + "\"");
    }
}

TEST(NumberRuleAgainstEmulatedExtended, FixedCases) {
    ExtendedRange range;
    int failures = 0;
    const std::string none;
    const std::optional<long long> noExp;
    const NumberText cases[] = {
        Replay(none, 0, "1", false, none, 400, 'e'),                       // beyond 64 bits, fine in 80
        Replay(none, 0, "1", false, none, 4932, 'e'),                      // overflows in the last factor
        Replay(none, 0, "1", false, none, 5000, 'e'),                      // overflows
        Replay(none, 0, "1", false, none, 5119, 'e'),                      // the last n that scales
        Replay(none, 0, "1", false, none, 5120, 'e'),                      // infinity without scaling
        Replay(none, 0, "0", false, none, 6000, 'e'),                      // infinity by the rule even for 0
        Replay(none, '-', "1", false, none, 9999, 'e'),                    // negative infinity
        Replay(none, 0, "1", false, none, -4951, 'e'),                     // rounds to the least subnormal
        Replay(none, 0, "1", false, none, -4950, 'e'),                     // subnormal
        Replay(none, 0, "1", false, none, -5119, 'e'),                     // scaled to 0
        Replay(none, '-', "1", false, none, -9999, 'e'),                   // negative zero
        Replay(none, 0, "11897314953572317650", false, none, 4913, 'e'),  // near the largest value
        Replay(none, 0, "18446744073709551615", false, none, noExp, 'e'),  // 20 digits: rounding in M
        Replay(none, 0, "1", true, "0000000000000000000000001", noExp, 'e'),
        Replay(none, 0, "", true, "1", 5120, 'e'),                         // n = 5119
    };
    for (const NumberText& c : cases) ExpectRuleGives(c, &failures);
}

TEST(NumberRuleAgainstEmulatedExtended, RandomTexts) {
    ExtendedRange range;
    TextGenerator g(Seed());
    int failures = 0;
    for (int i = 0; i < 100000; ++i) ExpectRuleGives(g.Next(), &failures);
    EXPECT_EQ(failures, 0) << "seed " << Seed();
}

// Every text of up to six digits and points that the rule accepts without an exponent,
// held as a 64-bit real, is the 64-bit real nearest to the decimal it spells.
TEST(NumberRuleAgainstEmulatedExtended, EverySixCharacterFieldRoundsToTheNearestDouble) {
    int failures = 0;
    long checked = 0;
    std::string text;
    for (std::size_t length = 1; length <= 6; ++length) {
        for (std::size_t pointAt = 0; pointAt <= length; ++pointAt) {  // pointAt == length: no point
            const std::size_t digits = pointAt == length ? length : length - 1;
            if (digits == 0) continue;
            long limit = 1;
            for (std::size_t i = 0; i < digits; ++i) limit *= 10;
            for (long v = 0; v < limit; ++v) {
                std::string d = std::to_string(v);
                d.insert(0, digits - d.size(), '0');
                text = pointAt == length ? d : d.substr(0, pointAt) + "." + d.substr(pointAt);
                // the C library's strtod is correctly rounded; no locale is set in this test
                const double expected = std::strtod(text.c_str(), nullptr);
                const calc::ParsedNumber p = calc::ParseNumber(text);
                const double got = calc::HoldAsDouble(p.value);
                ++checked;
                if ((p.errorCode != 0 || got != expected) && ++failures <= 10)
                    ADD_FAILURE() << "\"" << text << "\": expected " << expected << ", got " << got << " code "
                                  << p.errorCode;
            }
        }
    }
    EXPECT_EQ(failures, 0) << "among " << checked << " texts";
}

}  // namespace
