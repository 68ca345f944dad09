// FloatText and FormatField against an exact reference.
//
// The reference below rounds the exact value of each extended real (taken apart with
// MPFR, then plain GMP integer arithmetic) to 18 significant digits, ties to even, then
// cuts to 15 digits by the 16th digit, and builds the three text forms itself. Values
// come from a seeded generator; set BRANKY_REFERENCE_SEED to replay another run.

#include <cctype>
#include <gmp.h>
#include <mpfr.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "number_text.h"
#include "x87_bridge.h"

namespace {

// ---------------------------------------------------------------------------
// Exact decimal digits

class Mpz {
public:
    Mpz() { mpz_init(v_); }
    ~Mpz() { mpz_clear(v_); }
    Mpz(const Mpz&) = delete;
    Mpz& operator=(const Mpz&) = delete;
    mpz_ptr get() { return v_; }

private:
    mpz_t v_;
};

struct Decimal18 {
    std::string digits;  // exactly 18 digits, the first not 0
    long exponent = 0;   // |x| ~ 0.d1d2...d18 x 10^exponent
};

// |x| (finite, non-zero) rounded to 18 significant digits, ties to even.
Decimal18 RoundTo18Digits(long double x) {
    mpfr_t exact;
    mpfr_init2(exact, 64);
    mpfr_set_ld(exact, std::fabs(x), MPFR_RNDN);  // exact: 64 bits hold every extended value
    Mpz mant, num, den, q, r, twice;
    const mpfr_exp_t binExp = mpfr_get_z_2exp(mant.get(), exact);  // |x| = mant * 2^binExp
    mpfr_clear(exact);

    // First guess of the decimal exponent from the binary one, corrected below.
    const long bits = static_cast<long>(mpz_sizeinbase(mant.get(), 2)) + static_cast<long>(binExp);
    long e = static_cast<long>(std::floor(static_cast<double>(bits) * 0.30102999566398120)) + 1;
    for (;;) {
        // q = |x| * 10^(18 - e) = mant * 2^binExp * 10^(18 - e), as num / den
        mpz_set(num.get(), mant.get());
        mpz_set_ui(den.get(), 1);
        if (binExp >= 0)
            mpz_mul_2exp(num.get(), num.get(), static_cast<mp_bitcnt_t>(binExp));
        else
            mpz_mul_2exp(den.get(), den.get(), static_cast<mp_bitcnt_t>(-binExp));
        Mpz p10;
        const long s = 18 - e;
        mpz_ui_pow_ui(p10.get(), 10, static_cast<unsigned long>(s >= 0 ? s : -s));
        if (s >= 0)
            mpz_mul(num.get(), num.get(), p10.get());
        else
            mpz_mul(den.get(), den.get(), p10.get());
        mpz_tdiv_qr(q.get(), r.get(), num.get(), den.get());
        const std::size_t len = mpz_sizeinbase(q.get(), 10);  // may be one too large
        std::string text(len + 2, '\0');
        mpz_get_str(text.data(), 10, q.get());
        text.resize(std::strlen(text.c_str()));
        if (text.size() > 18) {
            ++e;
            continue;
        }
        if (text.size() < 18) {
            --e;
            continue;
        }
        // 18 digits before rounding: round the remainder, ties to even.
        mpz_mul_2exp(twice.get(), r.get(), 1);
        const int cmp = mpz_cmp(twice.get(), den.get());
        if (cmp > 0 || (cmp == 0 && mpz_odd_p(q.get()))) mpz_add_ui(q.get(), q.get(), 1);
        text.assign(mpz_sizeinbase(q.get(), 10) + 2, '\0');
        mpz_get_str(text.data(), 10, q.get());
        text.resize(std::strlen(text.c_str()));
        if (text.size() == 19) {  // 999...9 rounded up to 10^18
            text = "1" + std::string(17, '0');
            ++e;
        }
        return {text, e};
    }
}

std::string RefFloatText(long double x, const std::string& sep) {
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
    if (x == 0) return "0";
    Decimal18 d = RoundTo18Digits(x);
    std::string digits = d.digits.substr(0, 15);
    long e = d.exponent;
    if (d.digits[15] >= '5') {
        int i = 14;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            digits = "1";
            ++e;
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string body;
    const long n = static_cast<long>(digits.size());
    if (e > 15 || e < -3) {
        body = digits.substr(0, 1);
        if (n > 1) body += sep + digits.substr(1);
        body += "E" + std::to_string(e - 1);
    } else if (e >= 1) {
        if (n <= e) {
            body = digits + std::string(static_cast<std::size_t>(e - n), '0');
        } else {
            body = digits.substr(0, static_cast<std::size_t>(e)) + sep + digits.substr(static_cast<std::size_t>(e));
        }
    } else {
        body = "0" + sep + std::string(static_cast<std::size_t>(-e), '0') + digits;
    }
    return (x < 0 ? "-" : "") + body;
}

// The extended real nearest to a decimal text.
long double NearestExtended(const char* decimal) {
    mpfr_t v;
    mpfr_init2(v, 64);
    mpfr_set_str(v, decimal, 10, MPFR_RNDN);
    const long double r = mpfr_get_ld(v, MPFR_RNDN);
    mpfr_clear(v);
    return r;
}

// Text lengths below count characters: the separators tested are one byte each.
std::string RefFormatField(double x, const std::string& sep) {
    if (x == 0) return "0" + sep + "00000";
    static const long double k = NearestExtended("1e-10");
    const long double wide = x;
    volatile long double s = x > 0 ? wide + k : wide - k;
    const std::string t = RefFloatText(s, sep);
    const std::size_t at = t.find(sep);
    const std::size_t before = at == std::string::npos ? t.size() : at;
    // Zeros after a whole number would multiply it (244444 -> 2444440).
    const bool wholeNumber = at == std::string::npos && std::isdigit(static_cast<unsigned char>(t.back()));
    if (t.find('E') != std::string::npos || before > 7 || (wholeNumber && before < 7)) {
        std::string own = RefFloatText(wide, sep);
        if (own.size() < 7) own.append(7 - own.size(), ' ');
        return own;
    }
    return (t + "000000").substr(0, 7);
}

// ---------------------------------------------------------------------------
// Value generators

std::uint64_t Seed() {
    if (const char* s = std::getenv("BRANKY_REFERENCE_SEED")) return std::strtoull(s, nullptr, 10);
    return 20261214;
}

// An extended real from its parts: 64-bit significand (explicit integer bit), biased exponent.
long double MakeExtended(bool negative, std::uint16_t biasedExponent, std::uint64_t significand) {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &significand, 8);
    const std::uint16_t top = static_cast<std::uint16_t>(biasedExponent | (negative ? 0x8000 : 0));
    std::memcpy(bytes + 8, &top, 2);
    long double x;
    std::memcpy(&x, bytes, sizeof x);
    return x;
}

class Generator {
public:
    explicit Generator(std::uint64_t seed) : rng_(seed) {}

    std::uint64_t Bits() { return rng_(); }
    bool Coin() { return (rng_() & 1) != 0; }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // Any finite extended real: normal (biased exponent 1..32766) or subnormal.
    long double AnyExtended() {
        const bool negative = Coin();
        if (Int(0, 19) == 0) return MakeExtended(negative, 0, Bits() >> Int(0, 63) & ~(1ULL << 63));
        const auto exponent = static_cast<std::uint16_t>(Int(1, 32766));
        return MakeExtended(negative, exponent, Bits() | (1ULL << 63));
    }

    // A 64-bit real from random bits, finite only.
    double AnyDouble() {
        for (;;) {
            const std::uint64_t bits = Bits();
            double d;
            std::memcpy(&d, &bits, 8);
            if (std::isfinite(d)) return d;
        }
    }

    // A decimal whose 16th to 18th digits lie near 500 (the 15-digit halfway point),
    // with further digits after them, exponent anywhere in the range.
    std::string NearHalfwayDecimal(int minExp, int maxExp) {
        std::string digits = std::to_string(Int(1, 9));
        for (int i = 1; i < 15; ++i) digits += static_cast<char>('0' + Int(0, 9));
        static const char* const kTails[] = {"500", "499", "501", "4999", "5000", "5001", "49999999", "50000001"};
        digits += kTails[Int(0, 7)];
        for (int i = Int(0, 6); i > 0; --i) digits += static_cast<char>('0' + Int(0, 9));
        // all-nines heads test the carry into a new leading digit
        if (Int(0, 9) == 0) digits.replace(0, 15, std::string(15, '9'));
        return (Coin() ? "-0." : "0.") + digits + "e" + std::to_string(Int(minExp, maxExp));
    }

private:
    std::mt19937_64 rng_;
};

long double StepUlps(long double x, int ulps) {
    const long double toward = ulps > 0 ? std::numeric_limits<long double>::infinity()
                                        : -std::numeric_limits<long double>::infinity();
    for (int i = 0; i < std::abs(ulps); ++i) x = std::nextafter(x, toward);
    return x;
}

// Compares FloatText with the reference on every value, with both separators; reports at
// most a few differences in full, then their count.
void CompareFloatText(const std::vector<long double>& values, const char* what) {
    int failures = 0;
    for (long double x : values) {
        for (const char* sep : {".", ","}) {
            const std::string expected = RefFloatText(x, sep);
            const std::string got = calc::FloatText(ToExtended(x), sep);
            if (expected != got && ++failures <= 10) {
                mpfr_t v;
                mpfr_init2(v, 64);
                mpfr_set_ld(v, x, MPFR_RNDN);
                char exact[96];
                mpfr_snprintf(exact, sizeof exact, "%.30Re", v);
                mpfr_clear(v);
                ADD_FAILURE() << what << " (seed " << Seed() << "): x = " << exact << " separator \"" << sep
                              << "\": expected \"" << expected << "\", got \"" << got << "\"";
            }
        }
    }
    EXPECT_EQ(failures, 0) << what << ": differences among " << values.size() << " values, seed " << Seed();
}

void CompareFormatField(const std::vector<double>& values, const char* what) {
    int failures = 0;
    for (double x : values) {
        for (const char* sep : {".", ","}) {
            const std::string expected = RefFormatField(x, sep);
            const std::string got = calc::FormatField(x, sep);
            if (expected != got && ++failures <= 10) {
                char exact[64];
                std::snprintf(exact, sizeof exact, "%.17g", x);
                ADD_FAILURE() << what << " (seed " << Seed() << "): x = " << exact << " separator \"" << sep
                              << "\": expected \"" << expected << "\", got \"" << got << "\"";
            }
        }
    }
    EXPECT_EQ(failures, 0) << what << ": differences among " << values.size() << " values, seed " << Seed();
}

// ---------------------------------------------------------------------------
// The reference itself, on known answers

TEST(ExactReference, ReproducesKnownTexts) {
    struct Case {
        long double x;
        const char* text;
    };
    const Case cases[] = {
        {100.0L, "100"},
        {12345.6789, "12345.6789"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {-1234.5L, "-1234.5"},
        {0.0001, "0.0001"},
        {0.00009, "9E-5"},
        {999999999999999.0L, "999999999999999"},
        {999999999999999.5L, "1E15"},
        {1e15L, "1E15"},
        {1.5e20, "1.5E20"},
        {123456789012345678.0L, "1.23456789012346E17"},
        {2.5e-300, "2.5E-300"},
        {1.465447773625425, "1.46544777362543"},
        {std::numeric_limits<long double>::denorm_min(), "3.64519953188247E-4951"},
        {std::numeric_limits<long double>::max(), "1.18973149535723E4932"},
    };
    for (const Case& c : cases) EXPECT_EQ(RefFloatText(c.x, "."), c.text);
    EXPECT_EQ(RefFormatField(-12.5, "."), "-12.500");
    EXPECT_EQ(RefFormatField(0.00001, "."), "1E-5   ");
    EXPECT_EQ(RefFormatField(12345678, ","), "12345678");
    EXPECT_EQ(RefFormatField(244444, ","), "244444 ");
}

// ---------------------------------------------------------------------------
// FloatText

TEST(FloatTextAgainstExactReference, SpecialValues) {
    const long double inf = std::numeric_limits<long double>::infinity();
    CompareFloatText({0.0L, -0.0L, inf, -inf, std::numeric_limits<long double>::quiet_NaN(),
                      std::numeric_limits<long double>::denorm_min(), std::numeric_limits<long double>::min(),
                      std::numeric_limits<long double>::max(), -std::numeric_limits<long double>::max()},
                     "special values");
}

// Compares FloatText with the reference on `count` values drawn from a generator.
template <typename Draw>
void CompareDrawn(std::uint64_t seed, int count, const char* what, Draw draw) {
    Generator g(seed);
    std::vector<long double> values;
    for (int i = 0; i < count; ++i) values.push_back(draw(g));
    CompareFloatText(values, what);
}

TEST(FloatTextAgainstExactReference, RandomExtendedValuesOverTheWholeRange) {
    // Far from 1 both sides are slow (thousands of digits), so fewer values here.
    CompareDrawn(Seed(), 1500, "random extended values", [](Generator& g) { return g.AnyExtended(); });
}

TEST(FloatTextAgainstExactReference, RandomExtendedValuesOfEverydayMagnitude) {
    // 1e-6 to 1e20: fixed and exponent forms and the borders between them
    CompareDrawn(Seed() + 1, 60000, "everyday magnitudes", [](Generator& g) {
        return MakeExtended(g.Coin(), static_cast<std::uint16_t>(16383 + g.Int(-20, 67)), g.Bits() | (1ULL << 63));
    });
}

TEST(FloatTextAgainstExactReference, RandomWidenedDoubles) {
    CompareDrawn(Seed() + 2, 40000, "widened doubles", [](Generator& g) { return g.AnyDouble(); });
}

TEST(FloatTextAgainstExactReference, NearTheFifteenDigitHalfwayPoint) {
    Generator g(Seed() + 3);
    std::vector<long double> values;
    for (int i = 0; i < 12000; ++i) {
        // mostly magnitudes a table can show, some of the 64-bit range, a few beyond it
        const int kind = g.Int(0, 39);
        const std::string text = kind < 30   ? g.NearHalfwayDecimal(-5, 18)
                                 : kind < 39 ? g.NearHalfwayDecimal(-320, 310)
                                             : g.NearHalfwayDecimal(-4950, 4932);
        const long double x = NearestExtended(text.c_str());
        for (int u = -2; u <= 2; ++u) values.push_back(StepUlps(x, u));
        values.push_back(static_cast<double>(x));  // the same decimal as a 64-bit real
    }
    CompareFloatText(values, "near the halfway point");
}

TEST(FloatTextAgainstExactReference, NearPowersOfTenAndFormBorders) {
    std::vector<long double> values;
    std::vector<int> powers;
    for (int p = -330; p <= 330; ++p) powers.push_back(p);
    for (int p = -4951; p <= 4932; p += 499) powers.push_back(p);
    for (int p : powers) {
        const std::string text = "1e" + std::to_string(p);
        const long double x = NearestExtended(text.c_str());
        for (int u = -3; u <= 3; ++u) values.push_back(StepUlps(x, u));
    }
    for (const char* text : {"999999999999999", "999999999999999.4", "999999999999999.5", "999999999999999.9",
                             "0.0001", "0.000099999999999999", "0.00009999999999999949", "0.00009999999999999951",
                             "99999999999999950", "0.99999999999999949", "0.9999999999999995"}) {
        const long double x = NearestExtended(text);
        for (int u = -4; u <= 4; ++u) {
            values.push_back(StepUlps(x, u));
            values.push_back(-StepUlps(x, u));
        }
    }
    CompareFloatText(values, "near powers of ten");
}

// ---------------------------------------------------------------------------
// FormatField

TEST(FormatFieldAgainstReference, TheFieldsOfTypicalTables) {
    Generator g(Seed() + 4);
    std::vector<double> values;
    for (int i = 0; i < 40000; ++i) {
        // lengths and distances from a thousandth of a millimetre to beyond 10^7
        const double magnitude = std::pow(10.0, g.Int(-4, 8)) * (static_cast<double>(g.Bits() >> 11) * 0x1p-53);
        values.push_back(g.Coin() ? magnitude : -magnitude);
        values.push_back(std::round(magnitude * 1000) / 1000);  // three decimals, as typed
    }
    CompareFormatField(values, "typical fields");
}

TEST(FormatFieldAgainstReference, AnyDoubleAndTheBordersOfTheCut) {
    Generator g(Seed() + 5);
    std::vector<double> values = {0.0,       -0.0,      1e-5,     0.0001,  -0.0001,  9999999,   -999999,
                                  1234567,   -1234567,  12345678, 9999999.5, 99999.995, 999999.95, 1e15,
                                  1e-10,     -1e-10,    1e-11,    5e-324,  -5e-324,  1.7976931348623157e308,
                                  std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (int i = 0; i < 40000; ++i) values.push_back(g.AnyDouble());
    for (int p = -12; p <= 16; ++p) {
        const double x = std::pow(10.0, p);
        for (double y : {x, std::nextafter(x, 0.0), std::nextafter(x, 1e300), x - 5e-11, x + 5e-11})
            values.insert(values.end(), {y, -y});
    }
    CompareFormatField(values, "any double");
}

}  // namespace
