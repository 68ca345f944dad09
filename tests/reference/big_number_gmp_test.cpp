// The big-number helpers of the exact decimals and the sine, tested on their own against GMP:
// every operation on random and edge-pattern operands, to the last bit.
#include <gmp.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "big_unsigned.h"
#include "wide_fixed.h"

namespace {

// Owns one GMP integer, zero from the start. Copying is deleted because two copies of an mpz_t
// would share the same limbs and clear them twice.
class Integer {
public:
    Integer() { mpz_init(value_); }
    Integer(const Integer&) = delete;
    Integer& operator=(const Integer&) = delete;
    ~Integer() { mpz_clear(value_); }
    mpz_ptr get() { return value_; }
    std::string Decimal() const {
        // The two extra characters are for a minus sign and the terminating zero. In base 10
        // mpz_sizeinbase may also be one too large, so the text is cut at its terminator
        // afterwards.
        std::string text(mpz_sizeinbase(value_, 10) + 2, '\0');
        mpz_get_str(text.data(), 10, value_);
        text.resize(std::char_traits<char>::length(text.c_str()));
        return text;
    }

private:
    mpz_t value_;
};

// Reads the words, least significant first, as one integer. That integer is the fixed-point value
// times 2^(64 F), the scale on which the checks below compare.
template <int F>
void Load(mpz_ptr out, const calc::WideFixed<F>& a) {
    mpz_import(out, a.kWords, -1, sizeof(std::uint64_t), 0, 0, a.word.data());
}

template <int F>
calc::WideFixed<F> Store(mpz_ptr in) {  // in taken modulo 2^(64 (F + 1))
    calc::WideFixed<F> a;
    // The floor remainder is never negative, so a difference of -1 becomes all one bits, as
    // unsigned words wrap. It also keeps the number within kWords words, so the export cannot run
    // past the array. The caller's integer is changed by this.
    mpz_fdiv_r_2exp(in, in, 64 * a.kWords);
    std::size_t count = 0;
    // Only the words the number has are written, none for zero, so the higher ones must already be
    // zero from a's construction.
    mpz_export(a.word.data(), &count, -1, sizeof(std::uint64_t), 0, 0, in);
    return a;
}

// Half of the draws are plain random words; zero, all ones and a single set bit get a sixth each.
// Such words make carries and borrows run through several words, which random ones rarely do.
std::uint64_t Pattern(std::mt19937_64& random) {
    switch (random() % 6) {
        case 0: return 0;
        case 1: return ~std::uint64_t{0};
        case 2: return std::uint64_t{1} << (random() % 64);
        default: return random();
    }
}

template <int F>
calc::WideFixed<F> RandomFixed(std::mt19937_64& random) {
    calc::WideFixed<F> a;
    for (auto& w : a.word) w = Pattern(random);
    return a;
}

template <int F>
void CheckWideFixed(std::mt19937_64& random) {
    Integer x, y, expected, scratch;
    for (int run = 0; run < 4000; ++run) {
        const auto a = RandomFixed<F>(random), b = RandomFixed<F>(random);
        Load(x.get(), a);
        Load(y.get(), b);
        const std::string where = "run " + std::to_string(run);

        mpz_add(expected.get(), x.get(), y.get());
        EXPECT_EQ((a + b).word, Store<F>(expected.get()).word) << "+ " << where;
        mpz_sub(expected.get(), x.get(), y.get());
        EXPECT_EQ((a - b).word, Store<F>(expected.get()).word) << "- " << where;
        // Both factors carry the scale 2^(64 F), so the product carries it twice and one is
        // shifted out. With F = 1, 1.0 is 2^64, and 2^128 shifted by 64 is 2^64 again.
        mpz_mul(expected.get(), x.get(), y.get());
        mpz_fdiv_q_2exp(expected.get(), expected.get(), 64 * F);  // truncated below the last word
        EXPECT_EQ((a * b).word, Store<F>(expected.get()).word) << "* " << where;

        // Setting the lowest bit keeps the divisor from being zero, which Pattern can return.
        const std::uint64_t d = Pattern(random) | 1;
        mpz_fdiv_q_ui(expected.get(), x.get(), d);
        EXPECT_EQ((a / d).word, Store<F>(expected.get()).word) << "/ " << d << " " << where;

        auto small = a;  // a k without a carry out of the integer word
        // The value is now below 2^31 and k below 2^32, so the product stays below 2^63 and fits
        // the integer word.
        small.word[F] >>= 33;
        const std::uint64_t k = random() >> 32;
        Load(scratch.get(), small);
        mpz_mul_ui(expected.get(), scratch.get(), k);
        EXPECT_EQ((small * k).word, Store<F>(expected.get()).word) << "* k " << where;

        // The 64-bit window starts below bit 0 and ends past the top word, in random steps of 1 to
        // 9. For a negative low, zeros enter from below: at -3 the lowest three bits are zero, at
        // -70 all 64 are.
        for (int low = -70; low < 64 * (F + 1) + 6; low += 1 + static_cast<int>(random() % 9)) {
            if (low >= 0) {
                mpz_fdiv_q_2exp(expected.get(), x.get(), static_cast<mp_bitcnt_t>(low));
            } else {
                mpz_mul_2exp(expected.get(), x.get(), static_cast<mp_bitcnt_t>(-low));
            }
            mpz_fdiv_r_2exp(expected.get(), expected.get(), 64);
            EXPECT_EQ(a.BitsFrom(low), mpz_get_ui(expected.get())) << "BitsFrom " << low << " " << where;
            if (low >= 0) {
                // The remainder modulo 2^low is non-zero exactly when some bit below low is set;
                // for low 0 it is zero.
                mpz_fdiv_r_2exp(expected.get(), x.get(), static_cast<mp_bitcnt_t>(low));
                EXPECT_EQ(a.AnyBitBelow(low), mpz_sgn(expected.get()) != 0) << "AnyBitBelow " << low << " " << where;
            }
        }

        // Dropping the lowest F - 1 words leaves the integer word and one fraction word. For F =
        // 12 that is 11 of 13 words.
        mpz_fdiv_q_2exp(expected.get(), x.get(), 64 * (F - 1));
        EXPECT_EQ(a.template Truncated<1>().word, Store<1>(expected.get()).word) << "Truncated " << where;

        const std::uint64_t m = Pattern(random) | 1;
        // At the largest shift, 64 F, m lands exactly in the integer word, so no bit is lost at
        // the top.
        const int shift = static_cast<int>(random() % static_cast<unsigned>(64 * F + 1));
        mpz_set_ui(expected.get(), m);
        mpz_mul_2exp(expected.get(), expected.get(), static_cast<mp_bitcnt_t>(shift));
        EXPECT_EQ(calc::WideFixed<F>::FromScaled(m, shift).word, Store<F>(expected.get()).word)
            << "FromScaled " << shift << " " << where;
    }
}

TEST(WideFixed, EveryOperationAgreesWithGmp) {
    // The fixed seed gives the same operands each time, so a reported run number can be
    // reproduced.
    std::mt19937_64 random(20261214);
    CheckWideFixed<1>(random);
    CheckWideFixed<2>(random);
    CheckWideFixed<4>(random);
    CheckWideFixed<12>(random);
}

TEST(BigUnsigned, ProductsAndShiftsAgreeWithGmp) {
    std::mt19937_64 random(20261214);
    Integer expected;
    for (int run = 0; run < 3000; ++run) {
        // Start and factors are odd, so the number never becomes zero and ToDecimal is not asked
        // for zero here; DecimalOf below handles that case.
        const std::uint64_t start = Pattern(random) | 1;
        calc::detail::BigUnsigned big(start);
        mpz_import(expected.get(), 1, -1, sizeof start, 0, 0, &start);
        const int steps = static_cast<int>(random() % 40);
        for (int i = 0; i < steps; ++i) {
            if (random() % 2 == 0) {
                const auto factor = static_cast<std::uint32_t>(Pattern(random) >> 32) | 1;
                big.MultiplyBy(factor);
                mpz_mul_ui(expected.get(), expected.get(), factor);
            } else {
                // Shifts from 0 to 199 bits cover no shift, shifts within a word and shifts across
                // several words.
                const int bits = static_cast<int>(random() % 200);
                big.ShiftLeft(bits);
                mpz_mul_2exp(expected.get(), expected.get(), static_cast<mp_bitcnt_t>(bits));
            }
        }
        ASSERT_EQ(big.ToDecimal(), expected.Decimal()) << "run " << run;
    }
    // Chunks of nine digits with zeros inside and at their start.
    calc::detail::BigUnsigned power(1);
    for (int i = 0; i < 30; ++i) power.MultiplyBy(1000000000u);
    EXPECT_EQ(power.ToDecimal(), "1" + std::string(270, '0'));
    // The product splits into 1, 000000001 and 000000000, so the middle chunk must keep its
    // leading zeros.
    calc::detail::BigUnsigned zeros(1000000001);
    zeros.MultiplyBy(1000000000u);
    EXPECT_EQ(zeros.ToDecimal(), "1000000001000000000");
}

}  // namespace

namespace {

// A random big number of up to 12 words of edge patterns, built from its words, and its GMP twin.
calc::detail::BigUnsigned RandomBig(std::mt19937_64& random, mpz_ptr twin) {
    // A count of 0 leaves both numbers zero. Later words are appended at the low end, so zeros
    // drawn first add no width.
    const int words = static_cast<int>(random() % 12);
    calc::detail::BigUnsigned big(0);
    mpz_set_ui(twin, 0);
    for (int i = 0; i < words; ++i) {
        const std::uint64_t word = Pattern(random);
        big.ShiftLeft(64);
        big.Add(calc::detail::BigUnsigned(word));
        mpz_mul_2exp(twin, twin, 64);
        Integer part;
        mpz_import(part.get(), 1, -1, sizeof word, 0, 0, &word);
        mpz_add(twin, twin, part.get());
    }
    return big;
}

std::string DecimalOf(const calc::detail::BigUnsigned& big) { return big.IsZero() ? "0" : big.ToDecimal(); }

}  // namespace

TEST(BigUnsigned, SumsDifferencesProductsQuotientsAndOrderAgreeWithGmp) {
    std::mt19937_64 random(20261215);
    Integer a, b, expected;
    for (int run = 0; run < 3000; ++run) {
        calc::detail::BigUnsigned x = RandomBig(random, a.get());
        const calc::detail::BigUnsigned y = RandomBig(random, b.get());
        const int order = mpz_cmp(a.get(), b.get());
        ASSERT_EQ(x < y, order < 0) << "run " << run;
        ASSERT_EQ(x == y, order == 0) << "run " << run;
        // GMP reports one digit for zero, while BitWidth must give 0, hence the separate case.
        ASSERT_EQ(x.BitWidth(), mpz_sgn(a.get()) == 0 ? 0 : static_cast<int>(mpz_sizeinbase(a.get(), 2)));

        mpz_mul(expected.get(), a.get(), b.get());
        ASSERT_EQ(DecimalOf(calc::detail::BigUnsigned::Product(x, y)), expected.Decimal()) << "run " << run;
        calc::detail::BigUnsigned sum = x;
        sum.Add(y);
        mpz_add(expected.get(), a.get(), b.get());
        ASSERT_EQ(DecimalOf(sum), expected.Decimal()) << "run " << run;
        // The sum is at least y, so this subtraction cannot go below zero.
        sum.Subtract(y);
        ASSERT_EQ(sum, x) << "run " << run;

        calc::detail::BigUnsigned half = x;
        half.HalveDown();
        mpz_fdiv_q_2exp(expected.get(), a.get(), 1);
        ASSERT_EQ(DecimalOf(half), expected.Decimal()) << "run " << run;
        const auto divisor = static_cast<std::uint32_t>(Pattern(random) >> 32) | 1;
        // DivideBy leaves the quotient in x itself, so x is divided only after the other checks
        // have used it.
        const std::uint32_t remainder = x.DivideBy(divisor);
        // The GMP call returns the remainder and also writes the quotient into expected, which the
        // next check needs.
        ASSERT_EQ(remainder, mpz_fdiv_q_ui(expected.get(), a.get(), divisor)) << "run " << run;
        ASSERT_EQ(DecimalOf(x), expected.Decimal()) << "run " << run;
    }
}
