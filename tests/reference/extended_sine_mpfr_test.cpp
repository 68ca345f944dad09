// The extended sine against MPFR's correctly rounded sine in the emulated extended format.
//
// MPFR at 64 bits of precision, with the extended format's exponent range and subnormals,
// rounds exactly as the format does, and its sine is correctly rounded: every argument must
// give the same bits. Set BRANKY_SINE_ARGUMENTS for more random arguments of each kind
// (default 20000) and BRANKY_REFERENCE_SEED to replay another run.

#include <cstdint>  // before mpfr.h, for its uintmax_t functions

#include <mpfr.h>

#include "mpfr_extended_range.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "extended.h"
#include "extended_sine.h"

namespace {

using calc::Extended;

constexpr int kBias = Extended::kExponentBias;

std::uint64_t Seed() {
    if (const char* s = std::getenv("BRANKY_REFERENCE_SEED")) return std::strtoull(s, nullptr, 10);
    return 20261214;
}

int RandomArgumentsPerKind() {
    if (const char* s = std::getenv("BRANKY_SINE_ARGUMENTS")) return std::atoi(s);
    return 20000;
}

// m 2^(exponent - 63) with the top bit of m set, or the biased exponent 0 for subnormals.
Extended Make(bool negative, int exponent, std::uint64_t m) {
    const int biased = exponent + kBias;
    return Extended::FromBits(static_cast<std::uint16_t>((negative ? Extended::kSignBit : 0) | biased), m);
}

std::string Show(const Extended& x) {
    char text[40];
    std::snprintf(text, sizeof text, "%04X:%016llX", x.signExponent, static_cast<unsigned long long>(x.significand));
    return text;
}

// An MPFR number of 64 bits that holds an extended value.
class Mp {
public:
    Mp() { mpfr_init2(v_, 64); }
    ~Mp() { mpfr_clear(v_); }
    Mp(const Mp&) = delete;
    Mp& operator=(const Mp&) = delete;
    mpfr_ptr get() { return v_; }

    void Set(const Extended& x) {  // finite x: exact
        const int biased = x.BiasedExponent();
        const long scale = (biased == 0 ? 1 : biased) - kBias - 63;
        mpfr_set_uj_2exp(v_, x.significand, scale, MPFR_RNDN);
        if (x.Negative()) mpfr_neg(v_, v_, MPFR_RNDN);
    }

    Extended Get() const {  // a finite value in the format's range
        const bool negative = mpfr_signbit(v_) != 0;
        if (mpfr_zero_p(v_)) return Extended::FromBits(negative ? Extended::kSignBit : 0, 0);
        const long exponent = mpfr_get_exp(v_) - 1;  // |v| in [2^exponent, 2^(exponent+1))
        const long biased = exponent + kBias >= 1 ? exponent + kBias : 0;
        Mp scaled;
        mpfr_mul_2si(scaled.v_, v_, 63 - (biased == 0 ? 1 - kBias : exponent), MPFR_RNDN);
        mpfr_abs(scaled.v_, scaled.v_, MPFR_RNDN);
        const std::uint64_t m = mpfr_get_uj(scaled.v_, MPFR_RNDN);
        return Extended::FromBits(static_cast<std::uint16_t>((negative ? Extended::kSignBit : 0) | biased), m);
    }

private:
    mpfr_t v_;
};

// sin x in the format: correctly rounded, subnormal results included.
Extended ReferenceSine(const Extended& x) {
    ExtendedRange range;
    Mp a, s;
    a.Set(x);
    int ternary = mpfr_sin(s.get(), a.get(), MPFR_RNDN);
    ternary = mpfr_check_range(s.get(), ternary, MPFR_RNDN);
    mpfr_subnormalize(s.get(), ternary, MPFR_RNDN);
    return s.Get();
}

// Each argument and its negative against the reference; reports the first few differences.
void ExpectCorrectlyRounded(const std::vector<Extended>& arguments, const char* kind) {
    long differences = 0;
    for (const Extended& x : arguments) {
        for (const Extended& y : {x, Extended::FromBits(x.signExponent ^ Extended::kSignBit, x.significand)}) {
            const Extended expected = ReferenceSine(y);
            const Extended got = calc::ExtendedSine(y);
            if (got != expected && ++differences <= 10)
                ADD_FAILURE() << kind << ": sin(" << Show(y) << ") (seed " << Seed() << ") expected "
                              << Show(expected) << ", got " << Show(got);
        }
    }
    EXPECT_EQ(differences, 0) << kind << ", among " << 2 * arguments.size() << " arguments";
}

// The extended values closest to a multiple of pi/2, two in each binade from 2^0 to 2^62
// (found from the continued fractions of pi/2 2^n): the reduced argument falls to 2^-68,
// so most of the precision of the reduction cancels.
constexpr struct {
    std::uint64_t significand;
    int exponent;
} kNearMultiplesOfHalfPi[] = {
    {0xc90fdaa22168c235, 0}, {0xc90fdaa22168c235, 1}, {0xfb53d14aa9c2f2c2, 2}, {0xc90fdaa22168c235, 2},
    {0xfb53d14aa9c2f2c2, 3}, {0xafeddf4ddd3ba9ee, 3}, {0xfb53d14aa9c2f2c2, 4}, {0xa35ce1a3bb251dcb, 4},
    {0xe87a54cb76a1208d, 5}, {0xfb53d14aa9c2f2c2, 5}, {0xb3121eb865c14cf7, 6}, {0xa038a239329f7ac2, 6},
    {0xb3121eb865c14cf7, 7}, {0x8584872faa2f90f7, 7}, {0xcdc639c1ee3136c2, 8}, {0x819737ea7f88852c, 8},
    {0x8cfa9dccae6cf42c, 9}, {0xcdc639c1ee3136c2, 9}, {0x8cfa9dccae6cf42c, 10}, {0xd377ecb305a36e42, 10},
    {0x8cfa9dccae6cf42c, 11}, {0xb039453fda083137, 11}, {0x8cfa9dccae6cf42c, 12}, {0xb039453fda083137, 12},
    {0x8cfa9dccae6cf42c, 13}, {0xb039453fda083137, 13}, {0x8cfa9dccae6cf42c, 14}, {0xb039453fda083137, 14},
    {0xf689068ea8831991, 15}, {0xd34a5f1b7ce7dc86, 15}, {0xd34a5f1b7ce7dc86, 16}, {0x8cfa9dccae6cf42c, 16},
    {0xb0171b0e337b83ea, 17}, {0xd34a5f1b7ce7dc86, 17}, {0xb0171b0e337b83ea, 18}, {0x8ccd103525b16270, 18},
    {0xb0171b0e337b83ea, 19}, {0x84003f31d3564c49, 19}, {0xb0171b0e337b83ea, 20}, {0x91448dcfa225442a, 20},
    {0xc84d32b0ce81b9f1, 21}, {0xb0171b0e337b83ea, 21}, {0xc84d32b0ce81b9f1, 22}, {0x902c601bf41fbdf3, 22},
    {0xac3cc9666150bbf2, 23}, {0x8c520e7421f4f5fb, 23}, {0xac3cc9666150bbf2, 24}, {0x8c520e7421f4f5fb, 24},
    {0xe5543065303d69ee, 25}, {0x8f35cbb1ff950bf5, 25}, {0xe5543065303d69ee, 26}, {0x8eba817d054fb2f6, 26},
    {0xf39a0a24e3f8956d, 27}, {0x80eff1f24bd9e076, 27}, {0xf39a0a24e3f8956d, 28}, {0x80eff1f24bd9e076, 28},
    {0x9a09018f04f2c2d4, 29}, {0xb322112bbe0ba532, 29}, {0x9a09018f04f2c2d4, 30}, {0xe70d8256876c243e, 30},
    {0x9a09018f04f2c2d4, 31}, {0xc08b41f2c62f7389, 31}, {0x9a09018f04f2c2d4, 32}, {0xc08b41f2c62f7389, 32},
    {0x9a09018f04f2c2d4, 33}, {0xc08b41f2c62f7389, 33}, {0xda2e3b2aea86f020, 34}, {0x9a09018f04f2c2d4, 34},
    {0xda2e3b2aea86f020, 35}, {0x9a09018f04f2c2d4, 35}, {0xa3a2ac602fe53418, 36}, {0xda2e3b2aea86f020, 36},
    {0x885ce4fad2945614, 37}, {0xa3a2ac602fe53418, 37}, {0x885ce4fad2945614, 38}, {0x95ffc8ad813cc516, 38},
    {0x818b73217b401e93, 39}, {0x885ce4fad2945614, 39}, {0xd5924ce4197e8637, 40}, {0x818b73217b401e93, 40},
    {0xd5924ce4197e8637, 41}, {0xdc63bebd70d2bdb8, 41}, {0xa54acf0e149e0e4a, 42}, {0xdc63bebd70d2bdb8, 42},
    {0x89be57366683b693, 43}, {0xa54acf0e149e0e4a, 43}, {0x941bda3591e6c6ae, 44}, {0xf11ec4bbc798ddee, 44},
    {0x941bda3591e6c6ae, 45}, {0xde29c7505ada2a05, 45}, {0xab5c94d71f534c7e, 46}, {0x941bda3591e6c6ae, 46},
    {0xab5c94d71f534c7e, 47}, {0x941bda3591e6c6ae, 47}, {0xfb3ab09a4ba1d149, 48}, {0xa58c662ebbf82b0a, 48},
    {0xfb3ab09a4ba1d149, 49}, {0xa58c662ebbf82b0a, 49}, {0xfb3ab09a4ba1d149, 50}, {0xa70071d8d4cef367, 50},
    {0xfb3ab09a4ba1d149, 51}, {0xd11d913990386258, 51}, {0xfb3ab09a4ba1d149, 52}, {0xd11d913990386258, 52},
    {0x9cd62ceb2c2a49c2, 53}, {0xd11d913990386258, 53}, {0x82b27ac3fa233d77, 54}, {0x9cd62ceb2c2a49c2, 54},
    {0xa4d2e387f0db7b15, 55}, {0x8aaf3160bed46eca, 55}, {0xa4d2e387f0db7b15, 56}, {0x8aaf3160bed46eca, 56},
    {0xa4d2e387f0db7b15, 57}, {0xea2a7c385045b27a, 57}, {0x8cf410d20c7f2a29, 58}, {0x8f38f0435a29e588, 58},
    {0x98e37a2cfead529f, 59}, {0x8cf410d20c7f2a29, 59}, {0x92ebc57f85963e64, 60}, {0x834986e867fbbd12, 60},
    {0x92ebc57f85963e64, 61}, {0xdc61a83f48615d96, 61}, {0x92ebc57f85963e64, 62}, {0xb7a6b6df66fbcdfd, 62},
};

TEST(ExtendedSine, SpecialValues) {
    const Extended zero = calc::kExtendedZero;
    const Extended minusZero = Extended::FromBits(Extended::kSignBit, 0);
    const Extended infinity = calc::kExtendedInfinity;
    const Extended quietNaN = Extended::FromBits(0xFFFF, Extended::kIntegerBit | Extended::kQuietBit | 12345);
    const Extended signalingNaN = Extended::FromBits(0x7FFF, Extended::kIntegerBit | 1);
    const struct {
        Extended x, expected;
    } cases[] = {
        {zero, zero},
        {minusZero, minusZero},
        {quietNaN, quietNaN},
        {signalingNaN, signalingNaN},
        {infinity, zero},
        {Extended::FromBits(0xFFFF, Extended::kIntegerBit), zero},
        {Make(false, 63, Extended::kIntegerBit), zero},  // 2^63
        {Make(true, 63, Extended::kIntegerBit), zero},
        {Make(false, 63, ~std::uint64_t{0}), zero},
        {Make(false, 64, Extended::kIntegerBit), zero},
        {Make(true, 16383, ~std::uint64_t{0}), zero},  // the largest finite value
    };
    for (const auto& c : cases)
        EXPECT_EQ(calc::ExtendedSine(c.x), c.expected) << Show(c.x) << " gave " << Show(calc::ExtendedSine(c.x));
}

TEST(ExtendedSine, HardCasesAreCorrectlyRounded) {
    std::vector<Extended> arguments;
    // Subnormal and tiny: sin x rounds to x below 2^-32, and no longer just above it.
    for (std::uint64_t m : {std::uint64_t{1}, std::uint64_t{0x1234}, Extended::kIntegerBit - 1})
        arguments.push_back(Extended::FromBits(0, m));
    // Encodings whose integer bit disagrees with the exponent field give the proper encoding.
    for (int biased : {0, 1, kBias - 40, kBias})
        arguments.push_back(Extended::FromBits(static_cast<std::uint16_t>(biased),
                                               biased == 0 ? 0xD02E5830F72B70D5 : 0x502E5830F72B70D5));
    for (int exponent : {-16382, -1000, -34, -33, -32, -31, -30, -20})
        for (std::uint64_t m : {Extended::kIntegerBit, Extended::kIntegerBit + 1, ~std::uint64_t{0},
                                std::uint64_t{0xDDB3D742C265539E}})  // sqrt(3) 2^63: where x^3/6 crosses a half unit
            arguments.push_back(Make(false, exponent, m));
    // pi, pi/2, 3 pi/2, 2 pi nearest and their neighbours; pi/4 where the reduction turns.
    for (auto [m, exponent] : {std::pair{std::uint64_t{0xC90FDAA22168C235}, 1}, {0xC90FDAA22168C235, 0},
                               {0x96CBE3F9990E91A8, 2}, {0xC90FDAA22168C235, 2}, {0xC90FDAA22168C235, -1}})
        for (std::uint64_t step = 0; step < 5; ++step) {
            arguments.push_back(Make(false, exponent, m + step));
            arguments.push_back(Make(false, exponent, m - step));
        }
    // Just below 2^63, and the largest value of every binade.
    for (int exponent = -32; exponent < 63; ++exponent) arguments.push_back(Make(false, exponent, ~std::uint64_t{0}));
    for (const auto& near : kNearMultiplesOfHalfPi) {
        arguments.push_back(Make(false, near.exponent, near.significand));
        arguments.push_back(Make(false, near.exponent, near.significand + 1));
    }
    ExpectCorrectlyRounded(arguments, "hard case");
}

TEST(ExtendedSine, RandomArgumentsAreCorrectlyRounded) {
    std::mt19937_64 random(Seed());
    const int count = RandomArgumentsPerKind();
    ExtendedRange range;
    std::vector<Extended> upToPi, logUniform, wholeRange, nearMultiples;
    Mp pi, t;
    mpfr_const_pi(pi.get(), MPFR_RNDN);
    mpfr_t wideHalfPi, wideMultiple;  // k pi/2 exact to far more than 64 bits
    mpfr_inits2(256, wideHalfPi, wideMultiple, static_cast<mpfr_ptr>(nullptr));
    mpfr_const_pi(wideHalfPi, MPFR_RNDN);
    mpfr_div_2ui(wideHalfPi, wideHalfPi, 1, MPFR_RNDN);
    for (int i = 0; i < count; ++i) {
        // Uniform in [0, pi): a random fraction of 64 bits times pi, rounded.
        mpfr_set_uj_2exp(t.get(), random(), -64, MPFR_RNDN);
        mpfr_mul(t.get(), t.get(), pi.get(), MPFR_RNDN);
        upToPi.push_back(t.Get());
        // Log-uniform from 2^-34 up to 2^63, and over all finite values below 2^63.
        const std::uint64_t m = random() | Extended::kIntegerBit;
        logUniform.push_back(Make(false, static_cast<int>(random() % 97) - 34, m));
        const int biased = static_cast<int>(random() % (kBias + 63));
        wholeRange.push_back(Make(false, biased - kBias, biased == 0 ? m >> (1 + random() % 63) : m));
        // Near k pi/2 below 2^63, k of any size (even k: near k pi/2 the sine nears 0): the
        // nearest value and a few units away.
        std::uint64_t k = random() >> (random() % 64);
        k += k == 0 ? 1 : 0;
        mpfr_set_uj(wideMultiple, k, MPFR_RNDN);
        mpfr_mul(wideMultiple, wideMultiple, wideHalfPi, MPFR_RNDN);
        mpfr_set(t.get(), wideMultiple, MPFR_RNDN);
        Extended near = t.Get();
        near.significand += random() % 5 - 2;
        if (near.significand < Extended::kIntegerBit) near.significand = Extended::kIntegerBit;
        if (near.BiasedExponent() < kBias + 63) nearMultiples.push_back(near);
    }
    mpfr_clears(wideHalfPi, wideMultiple, static_cast<mpfr_ptr>(nullptr));
    ExpectCorrectlyRounded(upToPi, "uniform in [0, pi]");
    ExpectCorrectlyRounded(logUniform, "log-uniform in [2^-34, 2^63)");
    ExpectCorrectlyRounded(wholeRange, "log-uniform below 2^63");
    ExpectCorrectlyRounded(nearMultiples, "near k pi/2");
}

}  // namespace
