// The software extended arithmetic against the x87, bit for bit, flags included.
//
// On x86-64 every operation is compared with the hardware: a table of edge operands in all
// pairs, then random operands drawn to reach subnormals, the exponent extremes, cancellation
// and ties. BRANKY_SOFT_OPERATIONS sets the random count per operation (default 10^6),
// BRANKY_SOFT_SEED another sequence.
// On every processor a checksum of a fixed random sequence, recorded from the x87, must come
// out the same, a few results are checked by their known bits, and finite results are
// compared with MPFR at 64 bits and the x87's exponent range.
#include <gtest/gtest.h>

#if defined(BRANKY_HAVE_MPFR)
#include <mpfr.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "double_bits.h"
#include "soft_extended.h"

namespace {

using calc::Extended;
using calc::soft::DoubleResult;
using calc::soft::Result;
using calc::soft::kInexact;
using calc::soft::kInvalid;
using calc::soft::kOverflow;
using calc::soft::kUnderflow;

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr std::uint16_t kNeg = Extended::kSignBit;
constexpr std::uint16_t kBias = Extended::kExponentBias;
using calc::BitsOfDouble;
using calc::DoubleFromBits;

Extended X(std::uint16_t signExponent, std::uint64_t significand) { return Extended::FromBits(signExponent, significand); }

std::string Hex(Extended x) {
    char text[40];
    std::snprintf(text, sizeof text, "%04x:%016llx", x.signExponent, static_cast<unsigned long long>(x.significand));
    return text;
}

std::string Hex(double x) {
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(BitsOfDouble(x)));
    return text;
}

enum class Operation { Add, Sub, Mul, Div };
constexpr Operation kOperations[] = {Operation::Add, Operation::Sub, Operation::Mul, Operation::Div};

const char* Name(Operation op) {
    switch (op) {
    case Operation::Add: return "Add";
    case Operation::Sub: return "Sub";
    case Operation::Mul: return "Mul";
    case Operation::Div: return "Div";
    }
    return "?";
}

Result Soft(Operation op, Extended a, Extended b) {
    switch (op) {
    case Operation::Add: return calc::soft::Add(a, b);
    case Operation::Sub: return calc::soft::Sub(a, b);
    case Operation::Mul: return calc::soft::Mul(a, b);
    case Operation::Div: return calc::soft::Div(a, b);
    }
    return {};
}

// --- Operands --------------------------------------------------------------------------------

// Random operands from std::mt19937_64's raw output only, so the sequence is the same with
// every standard library.
class OperandSource {
public:
    explicit OperandSource(std::uint64_t seed) : random_(seed) {}

    std::uint64_t Bits() { return random_(); }
    std::uint64_t Below(std::uint64_t n) { return random_() % n; }
    bool Coin() { return (random_() & 1) != 0; }

    // Full random bits, few significant bits (exact results, ties) or runs of ones and zeros.
    // (One draw per statement: the order of evaluation within an expression is unspecified
    // and differs between compilers.)
    std::uint64_t Significand() {
        const std::uint64_t kind = Below(5);
        const std::uint64_t bits = Bits();
        const std::uint64_t ones = (std::uint64_t{1} << Below(64)) - 1;
        switch (kind) {
        case 0: return kTop | (bits & ~ones);  // short
        case 1: return ~ones;                  // ones then zeros
        case 2: return kTop | ones;            // a one, zeros, then ones
        default: return kTop | bits;
        }
    }

    std::uint16_t NormalExponent() {
        switch (Below(6)) {
        case 0: return static_cast<std::uint16_t>(1 + Below(130));           // tiny
        case 1: return static_cast<std::uint16_t>(0x7FFE - Below(130));      // huge
        case 2: return static_cast<std::uint16_t>(kBias - 70 + Below(140));  // ordinary
        default: return static_cast<std::uint16_t>(1 + Below(0x7FFE));
        }
    }

    Extended Value() {
        const std::uint16_t sign = Coin() ? kNeg : 0;
        const std::uint64_t kind = Below(100);
        if (kind < 10) {  // subnormal
            const std::uint64_t significand = Significand();
            const std::uint64_t shifted = significand >> (1 + Below(63));
            return X(sign, shifted != 0 ? shifted : 1);
        }
        if (kind < 11) return X(sign, 0);
        if (kind < 12) return X(sign | 0x7FFF, kTop);
        if (kind < 13) {
            const std::uint64_t payload = Bits() >> 1;
            return X(sign | 0x7FFF, kTop | payload | (Coin() ? Extended::kQuietBit : 1));
        }
        const std::uint16_t exponent = NormalExponent();
        return X(sign | exponent, Significand());
    }

    Extended WithExponent(Extended x, long exponent) {
        if (exponent < 1) exponent = 1;
        if (exponent > 0x7FFE) exponent = 0x7FFE;
        return X(static_cast<std::uint16_t>((x.signExponent & kNeg) | exponent), x.significand | kTop);
    }

    // The second operand, often chosen against the first: close exponents (ties and
    // cancellation), near-negations, and exponents that put the result at the underflow and
    // overflow boundaries.
    std::pair<Extended, Extended> Pair(Operation op) {
        const Extended a = Value();
        Extended b = Value();
        const long ea = a.BiasedExponent();
        if (ea == 0 || ea == 0x7FFF) return {a, b};
        switch (Below(10)) {
        case 3:
            if (op == Operation::Mul) return TinyProductNearestTheNormals(a);
            break;
        case 4:
        case 5:
            b = WithExponent(b, ea + static_cast<long>(Below(7)) - 3);
            break;
        case 6: {
            b = a;
            b.significand = (b.significand + Below(9) - 4) | kTop;
            if (Coin()) b.signExponent ^= kNeg;
            if (Below(4) == 0) b = WithExponent(b, ea + (Coin() ? 1 : -1));
            break;
        }
        case 7:
        case 8:
        case 9: {
            const long boundary = Coin() ? 1 - static_cast<long>(Below(70)) : 0x7FFE + static_cast<long>(Below(3));
            long eb = ea;
            switch (op) {
            case Operation::Mul: eb = boundary - ea + kBias; break;
            case Operation::Div: eb = ea - boundary + kBias; break;
            default: eb = ea - 60 + static_cast<long>(Below(9)); break;  // the smaller just beyond the last bit
            }
            if (Below(3) == 0) b.significand = kTop;  // a power of two: ties when denormalized
            b = WithExponent(b, eb);
            if (eb < 1 && op != Operation::Add && op != Operation::Sub) {  // subnormal divisor or factor
                b.significand >>= std::min<long>(63, 1 - eb);
                b.signExponent &= kNeg;
                if (b.significand == 0) b.significand = 1;
            }
            break;
        }
        default:
            break;
        }
        return {a, b};
    }

    // (2^63 + x)(2^64 - 2x) = 2^127 - 2x^2: sixty-five ones at the top, so the product rounds
    // up to a power of two; scaled to just below the smallest normal it is tiny only before
    // rounding. Additions and divisions of 64-bit values never come that close.
    std::pair<Extended, Extended> TinyProductNearestTheNormals(Extended a) {
        const std::uint64_t x = 1 + Below(std::uint64_t{1} << (Coin() ? 8 : 31));
        const long exponent = kBias - static_cast<long>(a.BiasedExponent()) - static_cast<long>(Below(2));
        if (exponent < 1 || exponent > 0x7FFE) return {a, Value()};
        a.significand = kTop + x;
        return {a, X(static_cast<std::uint16_t>((Coin() ? kNeg : 0) | exponent), std::uint64_t{0} - 2 * x)};
    }

    // Values around the double range's ends and its rounding boundaries.
    Extended ForDouble() {
        Extended x = Value();
        if (Below(2) == 0) return x;
        const long exponents[] = {-1022 - 53, -1022 - 52, -1022 - 1, -1022, 1023, 1024, 0};
        const long base = exponents[Below(std::size(exponents))];
        const long exponent = base + static_cast<long>(Below(5)) - 2;
        x = WithExponent(x, exponent + kBias);
        const std::uint64_t half = std::uint64_t{1} << Below(64);
        switch (Below(3)) {
        case 0: x.significand = (x.significand & ~(2 * half - 1)) | half; break;  // a tie at some precision
        case 1: x.significand = (x.significand & ~(2 * half - 1)) | (half - 1) | kTop; break;
        default: break;
        }
        x.significand |= kTop;
        return x;
    }

private:
    std::mt19937_64 random_;
};

std::vector<Extended> EdgeValues() {
    std::vector<Extended> magnitudes = {
        X(0, 0),                                         // zero
        X(0x7FFF, kTop),                                 // infinity
        X(0x7FFF, 0xC000000000000000),                   // the real indefinite's magnitude
        X(0x7FFF, 0xC000000000000001),                   // quiet NaNs
        X(0x7FFF, 0xFFFFFFFFFFFFFFFF),                   //
        X(0x7FFF, 0x8000000000000001),                   // signalling NaNs
        X(0x7FFF, 0xBFFFFFFFFFFFFFFF),                   //
        X(0, 1),                                         // smallest subnormal
        X(0, 2), X(0, 3),                                //
        X(0, 0x4000000000000000),                        //
        X(0, 0x7FFFFFFFFFFFFFFF),                        // largest subnormal
        X(1, kTop),                                      // smallest normal
        X(1, kTop | 1),                                  //
        X(2, kTop),                                      //
        X(0x7FFE, 0xFFFFFFFFFFFFFFFF),                   // largest
        X(0x7FFE, kTop),                                 //
        X(0x7FFD, 0xFFFFFFFFFFFFFFFF),                   //
        X(kBias, kTop),                                  // 1
        X(kBias, kTop | 1),                              // 1 + ulp
        X(kBias - 1, 0xFFFFFFFFFFFFFFFF),                // 1 - ulp/2
        X(kBias + 1, 0xC000000000000000),                // 3
        X(kBias - 2, 0xAAAAAAAAAAAAAAAB),                // 1/3
        X(kBias - 64, kTop),                             // 2^-64: 1 + this is a tie
        X(kBias - 64, 0xC000000000000000),               // 3 * 2^-65: just beyond the tie
        X(kBias - 63, kTop),                             // 2^-63
        X(kBias - 8192, kTop),                           // squares underflow
        X(kBias - 8191, 0xB504F333F9DE6484),             // about the square root of the smallest normal
        X(kBias + 8192, kTop),                           // squares overflow
        X(kBias + 8191, 0xB504F333F9DE6485),             //
        X(kBias + 1023, 0xFFFFFFFFFFFFF800),             // the largest double
        X(kBias + 1023, 0xFFFFFFFFFFFFFC00),             // ... and half its ulp: rounds to infinity
        X(kBias + 1023, 0xFFFFFFFFFFFFFBFF),             // ... just below
        X(kBias - 1022, kTop),                           // smallest normal double
        X(kBias - 1023, 0xFFFFFFFFFFFFFFFF),             // rounds up to it
        X(kBias - 1023, 0xFFFFFFFFFFFFF800),             // a tie between it and the largest subnormal
        X(kBias - 1023, 0xFFFFFFFFFFFFF000),             // the largest subnormal double
        X(kBias - 1074, kTop),                           // the smallest subnormal double
        X(kBias - 1075, kTop),                           // half of it: a tie to zero
        X(kBias - 1075, kTop | 1),                       // just above: rounds up
        X(kBias + 10, 0x9C40000000000000),               // 1250
        X(kBias - 4, 0xCCCCCCCCCCCCCCCD),                // 0.1
    };
    std::vector<Extended> values;
    for (Extended m : magnitudes) {
        values.push_back(m);
        values.push_back(X(m.signExponent | kNeg, m.significand));
    }
    return values;
}

std::uint64_t EnvironmentNumber(const char* name, std::uint64_t otherwise) {
    const char* text = std::getenv(name);
    return text != nullptr ? std::strtoull(text, nullptr, 10) : otherwise;
}

std::uint64_t OperationCount() { return EnvironmentNumber("BRANKY_SOFT_OPERATIONS", 1'000'000); }

// Another seed draws other operands for a longer run.
std::uint64_t RandomSeed() { return EnvironmentNumber("BRANKY_SOFT_SEED", 0); }

// --- Known results, on every processor ---------------------------------------------------------

struct KnownCase {
    Operation op;
    Extended a, b, expected;
    std::uint8_t flags;
};

std::vector<KnownCase> KnownCases() {
    using namespace calc::soft;
    const Extended one = X(kBias, kTop);
    const Extended indefinite = X(0xFFFF, 0xC000000000000000);
    const Extended inf = X(0x7FFF, kTop);
    return {
        {Operation::Div, one, X(kBias + 1, 0xC000000000000000), X(kBias - 2, 0xAAAAAAAAAAAAAAAB), kInexact},
        {Operation::Add, one, X(kBias - 64, kTop), one, kInexact},                       // tie to even: down
        {Operation::Add, X(kBias, kTop | 1), X(kBias - 64, kTop), X(kBias, kTop | 2), kInexact},  // tie: up
        {Operation::Sub, X(kBias, kTop | 5), X(kBias, kTop | 5), X(0, 0), 0},            // x - x = +0
        {Operation::Add, X(kNeg, 0), X(kNeg, 0), X(kNeg, 0), 0},                         // -0 + -0 = -0
        {Operation::Sub, X(kNeg, 0), X(0, 0), X(kNeg, 0), 0},                            // -0 - +0 = -0
        {Operation::Sub, inf, inf, indefinite, kInvalid},
        {Operation::Mul, X(0, 0), inf, indefinite, kInvalid},
        {Operation::Div, X(0, 0), X(kNeg, 0), indefinite, kInvalid},
        {Operation::Div, one, X(kNeg, 0), X(0xFFFF, kTop), kDivisionByZero},
        {Operation::Div, X(0, 1), X(0, 0), inf, kDivisionByZero},  // no DE
        {Operation::Mul, X(0x7FFE, ~std::uint64_t{0}), X(kBias + 1, kTop), inf, kOverflow | kInexact},
        {Operation::Mul, X(1, kTop), X(kBias - 1, kTop), X(0, 0x4000000000000000), 0},   // exact subnormal
        {Operation::Div, X(0, 1), X(kBias + 1, kTop), X(0, 0), kDenormalOperand | kUnderflow | kInexact},
        {Operation::Div, X(0, 3), X(kBias + 1, kTop), X(0, 2), kDenormalOperand | kUnderflow | kInexact},
        {Operation::Add, X(0, 0x7FFFFFFFFFFFFFFF), X(0, 1), X(1, kTop), kDenormalOperand},  // into the normals
        // Both round to the smallest normal; tininess is decided after rounding at 64 bits:
        // 2^-16382 (1 - 2^-126) rounds to it there, so it is not tiny; 2^-16382 (1 - 2^-64) is
        // held exactly at 64 bits, so it is tiny, and the tie to even takes it up.
        {Operation::Mul, X(1, kTop | 1), X(kBias - 1, 0xFFFFFFFFFFFFFFFE), X(1, kTop), kInexact},
        {Operation::Mul, X(1, kTop), X(kBias - 1, 0xFFFFFFFFFFFFFFFF), X(1, kTop), kUnderflow | kInexact},
        {Operation::Add, X(0x7FFF, 0x8000000000000001), X(0, 1), X(0x7FFF, 0xC000000000000001), kInvalid},
        {Operation::Mul, X(0x7FFF, 0xC000000000000001), X(0xFFFF, 0xC000000000000002), X(0xFFFF, 0xC000000000000002), 0},
        {Operation::Mul, X(0x7FFF, 0xC000000000000001), X(0xFFFF, 0xC000000000000001), X(0x7FFF, 0xC000000000000001), 0},
        {Operation::Add, X(kBias, 0x4000000000000000), one, indefinite, kInvalid},        // an unnormal
    };
}

TEST(SoftExtended, KnownResults) {
    for (const KnownCase& c : KnownCases()) {
        const Result r = Soft(c.op, c.a, c.b);
        EXPECT_EQ(Hex(r.value), Hex(c.expected)) << Name(c.op) << " " << Hex(c.a) << " " << Hex(c.b);
        EXPECT_EQ(r.flags, c.flags) << Name(c.op) << " " << Hex(c.a) << " " << Hex(c.b);
    }
}

TEST(SoftExtended, ToDoubleKnownResults) {
    using namespace calc::soft;
    struct Case {
        Extended x;
        std::uint64_t bits;
        std::uint8_t flags;
    };
    const Case cases[] = {
        {X(kBias - 2, 0xAAAAAAAAAAAAAAAB), 0x3FD5555555555555, kInexact},
        {X(kBias + 1023, 0xFFFFFFFFFFFFFC00), 0x7FF0000000000000, kOverflow | kInexact},
        {X(kBias + 1023, 0xFFFFFFFFFFFFFBFF), 0x7FEFFFFFFFFFFFFF, kInexact},
        {X(kBias - 1075, kTop), 0, kUnderflow | kInexact},
        {X(kNeg | (kBias - 1075), kTop | 1), 0x8000000000000001, kUnderflow | kInexact},
        {X(kBias - 1074, 0xC000000000000000), 0x0000000000000002, kUnderflow | kInexact},
        {X(kBias - 1023, 0xFFFFFFFFFFFFFFFF), 0x0010000000000000, kInexact},  // tiny only before rounding
        {X(0, 1), 0, kUnderflow | kInexact},
        {X(0xFFFF, 0xC000000000000000), 0xFFF8000000000000, 0},
        {X(0x7FFF, 0x8000000000000801), 0x7FF8000000000001, kInvalid},
    };
    for (const Case& c : cases) {
        const DoubleResult r = ToDouble(c.x);
        EXPECT_EQ(BitsOfDouble(r.value), c.bits) << Hex(c.x);
        EXPECT_EQ(r.flags, c.flags) << Hex(c.x);
    }
}

TEST(SoftExtended, WideningsAreExactAndRoundTrip) {
    using calc::soft::FromDouble;
    using calc::soft::FromInteger;
    using calc::soft::ToDouble;
    EXPECT_EQ(Hex(FromInteger(0)), Hex(X(0, 0)));
    EXPECT_EQ(Hex(FromInteger(1)), Hex(X(kBias, kTop)));
    EXPECT_EQ(Hex(FromInteger(-1250)), Hex(X(kNeg | (kBias + 10), 0x9C40000000000000)));
    EXPECT_EQ(Hex(FromInteger(INT64_MIN)), Hex(X(kNeg | (kBias + 63), kTop)));
    EXPECT_EQ(Hex(FromInteger(INT64_MAX)), Hex(X(kBias + 62, 0xFFFFFFFFFFFFFFFE)));
    EXPECT_EQ(Hex(FromDouble(0.1)), Hex(X(kBias - 4, 0xCCCCCCCCCCCCD000)));
    EXPECT_EQ(Hex(FromDouble(-0.0)), Hex(X(kNeg, 0)));
    EXPECT_EQ(Hex(FromDouble(DoubleFromBits(std::uint64_t{1}))), Hex(X(kBias - 1074, kTop)));
    EXPECT_EQ(Hex(FromDouble(DoubleFromBits(std::uint64_t{0x000FFFFFFFFFFFFF}))),
              Hex(X(kBias - 1023, 0xFFFFFFFFFFFFF000)));
    EXPECT_EQ(Hex(FromDouble(DoubleFromBits(std::uint64_t{0xFFF0000000000000}))), Hex(X(0xFFFF, kTop)));
    EXPECT_EQ(Hex(FromDouble(DoubleFromBits(std::uint64_t{0x7FF0000000000001}))),
              Hex(X(0x7FFF, 0xC000000000000800)));  // loaded quietened

    // Every double comes back unchanged and without flags; a NaN comes back quiet.
    OperandSource source(7);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t random = source.Bits();
        const std::uint64_t bits = random >> (source.Below(2) == 0 ? source.Below(64) : 0);
        const DoubleResult back = ToDouble(FromDouble(DoubleFromBits(bits)));
        const bool nan = (bits & 0x7FF0000000000000) == 0x7FF0000000000000 && (bits & 0x000FFFFFFFFFFFFF) != 0;
        ASSERT_EQ(Hex(back.value), Hex(DoubleFromBits(nan ? bits | 0x0008000000000000 : bits)));
        ASSERT_EQ(back.flags, 0) << Hex(DoubleFromBits(bits));
    }
}

TEST(SoftExtended, CompareOrdersValues) {
    using calc::soft::Compare;
    const Extended ordered[] = {
        X(0xFFFF, kTop), X(0xFFFE, ~std::uint64_t{0}), X(kNeg | kBias, kTop | 1), X(kNeg | kBias, kTop),
        X(kNeg | 1, kTop), X(kNeg, 0x7FFFFFFFFFFFFFFF), X(kNeg, 1), X(0, 0), X(0, 1), X(0, 2), X(1, kTop),
        X(kBias, kTop), X(0x7FFE, ~std::uint64_t{0}), X(0x7FFF, kTop),
    };
    for (std::size_t i = 0; i < std::size(ordered); ++i) {
        for (std::size_t j = 0; j < std::size(ordered); ++j) {
            const int expected = i < j ? -1 : i > j ? 1 : 0;
            EXPECT_EQ(Compare(ordered[i], ordered[j]), expected) << Hex(ordered[i]) << " " << Hex(ordered[j]);
        }
    }
    EXPECT_EQ(Compare(X(kNeg, 0), X(0, 0)), 0);
    EXPECT_EQ(Compare(X(0x7FFF, 0xC000000000000000), X(0x7FFF, 0xC000000000000000)), 2);
    EXPECT_EQ(Compare(X(kBias, kTop), X(0xFFFF, 0x8000000000000001)), 2);
}

// A checksum of results and flags over a fixed random sequence; the constants are the x87's.
std::uint64_t Fold(std::uint64_t hash, std::uint64_t word) {
    for (int i = 0; i < 8; ++i) {
        hash = (hash ^ ((word >> (8 * i)) & 0xFF)) * 0x100000001B3;
    }
    return hash;
}

constexpr std::uint64_t kChecksumOperations = 100000;

std::uint64_t Checksum(const std::function<Result(Operation, Extended, Extended)>& compute,
                       const std::function<DoubleResult(Extended)>& toDouble) {
    std::uint64_t hash = 0xCBF29CE484222325;
    for (Operation op : kOperations) {
        OperandSource source(static_cast<std::uint64_t>(op) + 1);
        for (std::uint64_t i = 0; i < kChecksumOperations; ++i) {
            const auto [a, b] = source.Pair(op);
            const Result r = compute(op, a, b);
            hash = Fold(Fold(hash, r.value.significand), std::uint64_t{r.value.signExponent} << 8 | r.flags);
        }
    }
    OperandSource source(99);
    for (std::uint64_t i = 0; i < kChecksumOperations; ++i) {
        const DoubleResult r = toDouble(source.ForDouble());
        hash = Fold(Fold(hash, BitsOfDouble(r.value)), r.flags);
    }
    return hash;
}

constexpr std::uint64_t kX87Checksum = 0xCBD97E1C1DA74BC7;  // recorded from the x87

TEST(SoftExtended, ChecksumMatchesTheX87) {
    EXPECT_EQ(Checksum(Soft, calc::soft::ToDouble), kX87Checksum);
}

#if defined(BRANKY_HAVE_MPFR)
// --- Against MPFR, on every processor ----------------------------------------------------------

// MPFR at 64 bits with the x87's exponent range and subnormals: mantissas in [1/2, 1), so
// the largest finite value is below 2^16384 and the smallest subnormal is 2^-16445.
class MpfrExtended {
public:
    MpfrExtended() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
        mpfr_set_emin(-16444);
        mpfr_set_emax(16384);
        mpfr_inits2(64, a_, b_, r_, static_cast<mpfr_ptr>(nullptr));
    }
    ~MpfrExtended() {
        mpfr_clears(a_, b_, r_, static_cast<mpfr_ptr>(nullptr));
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    MpfrExtended(const MpfrExtended&) = delete;
    MpfrExtended& operator=(const MpfrExtended&) = delete;

    // The value, with the inexact and overflow flags only: MPFR's underflow flag means
    // something else once subnormals are in its exponent range.
    Result Compute(Operation op, Extended a, Extended b) {
        Set(a_, a);
        Set(b_, b);
        mpfr_clear_flags();
        int ternary = 0;
        switch (op) {
        case Operation::Add: ternary = mpfr_add(r_, a_, b_, MPFR_RNDN); break;
        case Operation::Sub: ternary = mpfr_sub(r_, a_, b_, MPFR_RNDN); break;
        case Operation::Mul: ternary = mpfr_mul(r_, a_, b_, MPFR_RNDN); break;
        case Operation::Div: ternary = mpfr_div(r_, a_, b_, MPFR_RNDN); break;
        }
        ternary = mpfr_check_range(r_, ternary, MPFR_RNDN);
        ternary = mpfr_subnormalize(r_, ternary, MPFR_RNDN);
        std::uint8_t flags = 0;
        if (ternary != 0 || mpfr_inexflag_p()) flags |= kInexact;
        if (mpfr_overflow_p()) flags |= kOverflow;
        return {Get(r_), flags};
    }

    double ToDouble(Extended x) {
        Set(a_, x);
        return mpfr_get_d(a_, MPFR_RNDN);
    }

private:
    static void Set(mpfr_ptr target, Extended x) {
        const int exponent = std::max(x.BiasedExponent(), 1) - kBias - 63;
        mpfr_set_uj_2exp(target, x.significand, exponent, MPFR_RNDN);  // exact
        if (x.Negative()) mpfr_neg(target, target, MPFR_RNDN);
    }

    Extended Get(mpfr_srcptr x) {
        const auto sign = static_cast<std::uint16_t>(mpfr_signbit(x) ? kNeg : 0);
        if (mpfr_zero_p(x)) return X(sign, 0);
        if (mpfr_inf_p(x)) return X(sign | 0x7FFF, kTop);
        const long top = mpfr_get_exp(x) - 1;  // exponent of the leading bit
        mpfr_mul_2si(b_, x, 63 - top, MPFR_RNDN);
        mpfr_abs(b_, b_, MPFR_RNDN);
        std::uint64_t significand = mpfr_get_uj(b_, MPFR_RNDN);
        if (top >= 1 - kBias) return X(static_cast<std::uint16_t>(sign | (top + kBias)), significand);
        significand >>= (1 - kBias) - top;
        return X(sign, significand);
    }

    mpfr_exp_t emin_, emax_;
    mpfr_t a_, b_, r_;
};

bool Finite(Extended x) { return x.BiasedExponent() != 0x7FFF; }

TEST(SoftExtended, FiniteResultsAreMpfrs) {
    MpfrExtended mpfr;
    for (Operation op : kOperations) {
        OperandSource source(RandomSeed() * 16 + 4000 + static_cast<std::uint64_t>(op));
        int differences = 0;
        for (int i = 0; i < 200000; ++i) {
            const auto [a, b] = source.Pair(op);
            const bool zeroDivisor = op == Operation::Div && (b.significand == 0 || a.significand == 0);
            if (!Finite(a) || !Finite(b) || zeroDivisor) continue;
            const Result soft = Soft(op, a, b);
            const Result reference = mpfr.Compute(op, a, b);
            const bool exactZero = soft.value.significand == 0 && (soft.flags & kInexact) == 0;
            if (exactZero) continue;  // the sign of an exact zero is the x87's rule, tested above
            const std::uint8_t compared = soft.flags & (kInexact | kOverflow);
            if ((soft.value != reference.value || compared != reference.flags) && ++differences <= 10) {
                ADD_FAILURE() << Name(op) << "(" << Hex(a) << ", " << Hex(b) << "): soft " << Hex(soft.value)
                              << " flags " << int{soft.flags} << ", MPFR " << Hex(reference.value) << " flags "
                              << int{reference.flags};
            }
        }
        EXPECT_EQ(differences, 0) << Name(op);
    }
    OperandSource source(RandomSeed() * 16 + 5000);
    for (int i = 0; i < 200000; ++i) {
        const Extended x = source.ForDouble();
        if (!Finite(x)) continue;
        ASSERT_EQ(Hex(calc::soft::ToDouble(x).value), Hex(mpfr.ToDouble(x))) << Hex(x);
    }
}

// --- Against the hardware ----------------------------------------------------------------------

#if defined(__x86_64__)

// The x87's own result and status flags. The operands are loaded as 80-bit values (a load
// raises nothing), the operation runs on st(0) = a, st(1) = b, then the status is read.
struct Bytes80 {
    unsigned char bytes[16] = {};
};

Bytes80 ToBytes(Extended x) {
    Bytes80 b;
    std::memcpy(b.bytes, &x.significand, 8);
    std::memcpy(b.bytes + 8, &x.signExponent, 2);
    return b;
}

Extended FromBytes(const Bytes80& b) {
    Extended x;
    std::memcpy(&x.significand, b.bytes, 8);
    std::memcpy(&x.signExponent, b.bytes + 8, 2);
    return x;
}

#define BRANKY_X87_BINARY(INSTRUCTION)                                                               \
    asm volatile("fnclex\n\t"                                                                          \
                 "fldt %[b]\n\t"                                                                       \
                 "fldt %[a]\n\t" INSTRUCTION " %%st(1), %%st\n\t"                                    \
                 "fstpt %[r]\n\t"                                                                      \
                 "fstp %%st(0)\n\t"                                                                    \
                 "fnstsw %[status]"                                                                    \
                 : [r] "=m"(out), [status] "=am"(status)                                               \
                 : [a] "m"(in1), [b] "m"(in2))

Result Hardware(Operation op, Extended a, Extended b) {
    const Bytes80 in1 = ToBytes(a);
    const Bytes80 in2 = ToBytes(b);
    Bytes80 out;
    std::uint16_t status = 0;
    switch (op) {
    case Operation::Add: BRANKY_X87_BINARY("fadd"); break;
    case Operation::Sub: BRANKY_X87_BINARY("fsub"); break;
    case Operation::Mul: BRANKY_X87_BINARY("fmul"); break;
    case Operation::Div: BRANKY_X87_BINARY("fdiv"); break;
    }
    return {FromBytes(out), static_cast<std::uint8_t>(status & 0x3F)};
}

DoubleResult HardwareToDouble(Extended x) {
    const Bytes80 in = ToBytes(x);
    double out = 0;
    std::uint16_t status = 0;
    asm volatile("fnclex\n\t"
                 "fldt %[x]\n\t"
                 "fstpl %[r]\n\t"
                 "fnstsw %[status]"
                 : [r] "=m"(out), [status] "=am"(status)
                 : [x] "m"(in));
    return {out, static_cast<std::uint8_t>(status & 0x3F)};
}

// Counts the differences, printing the first few.
class Differences {
public:
    void Check(Operation op, Extended a, Extended b) {
        const Result soft = Soft(op, a, b);
        const Result hard = Hardware(op, a, b);
        ++checked_;
        CountFlags(hard.flags);
        if (soft.value == hard.value && soft.flags == hard.flags) return;
        if (++count_ <= 20) {
            ADD_FAILURE() << Name(op) << "(" << Hex(a) << ", " << Hex(b) << "): soft " << Hex(soft.value) << " flags "
                          << int{soft.flags} << ", x87 " << Hex(hard.value) << " flags " << int{hard.flags};
        }
    }

    void CheckToDouble(Extended x) {
        const DoubleResult soft = calc::soft::ToDouble(x);
        const DoubleResult hard = HardwareToDouble(x);
        ++checked_;
        CountFlags(hard.flags);
        if (BitsOfDouble(soft.value) == BitsOfDouble(hard.value) &&
            soft.flags == hard.flags) {
            return;
        }
        if (++count_ <= 20) {
            ADD_FAILURE() << "ToDouble(" << Hex(x) << "): soft " << Hex(soft.value) << " flags " << int{soft.flags}
                          << ", x87 " << Hex(hard.value) << " flags " << int{hard.flags};
        }
    }

    std::uint64_t count() const { return count_; }
    std::uint64_t checked() const { return checked_; }

    // How often the x87 raised each flag (IE, DE, ZE, OE, UE, PE): the operands must reach each.
    std::string FlagCounts() const {
        std::string text;
        for (std::uint64_t n : flagCounts_) text += " " + std::to_string(n);
        return text;
    }
    bool Raised(std::uint8_t flags) const {
        for (int bit = 0; bit < 6; ++bit) {
            if ((flags >> bit & 1) != 0 && flagCounts_[bit] == 0) return false;
        }
        return true;
    }

private:
    void CountFlags(std::uint8_t flags) {
        for (int bit = 0; bit < 6; ++bit) flagCounts_[bit] += flags >> bit & 1;
    }

    std::uint64_t flagCounts_[6] = {};
    std::uint64_t count_ = 0;
    std::uint64_t checked_ = 0;
};

TEST(SoftExtendedX87, HardwareReferenceComputes) {
    // The reference's operand order: a - b and a / b.
    const Result r = Hardware(Operation::Sub, X(kBias + 1, 0xC000000000000000), X(kBias, kTop));
    EXPECT_EQ(Hex(r.value), Hex(X(kBias + 1, kTop)));
    EXPECT_EQ(Hex(Hardware(Operation::Div, X(kBias, kTop), X(kBias + 1, kTop)).value), Hex(X(kBias - 1, kTop)));
}

TEST(SoftExtendedX87, KnownResultsAreTheHardwares) {
    for (const KnownCase& c : KnownCases()) {
        const Result r = Hardware(c.op, c.a, c.b);
        EXPECT_EQ(Hex(r.value), Hex(c.expected)) << Name(c.op) << " " << Hex(c.a) << " " << Hex(c.b);
        EXPECT_EQ(r.flags, c.flags) << Name(c.op) << " " << Hex(c.a) << " " << Hex(c.b);
    }
}

TEST(SoftExtendedX87, EdgeOperandsInAllPairs) {
    const std::vector<Extended> values = EdgeValues();
    Differences differences;
    for (Operation op : kOperations) {
        for (Extended a : values) {
            for (Extended b : values) differences.Check(op, a, b);
        }
    }
    for (Extended x : values) differences.CheckToDouble(x);
    EXPECT_EQ(differences.count(), 0u) << "of " << differences.checked();
}

TEST(SoftExtendedX87, RandomOperands) {
    const std::uint64_t count = OperationCount();
    for (Operation op : kOperations) {
        Differences differences;
        OperandSource source(RandomSeed() * 16 + 1000 + static_cast<std::uint64_t>(op));
        for (std::uint64_t i = 0; i < count; ++i) {
            const auto [a, b] = source.Pair(op);
            differences.Check(op, a, b);
        }
        EXPECT_EQ(differences.count(), 0u) << Name(op) << " of " << differences.checked();
        // Additions are exact when tiny, so never underflow; only a division divides by zero.
        const std::uint8_t reached = op == Operation::Div ? 0x3F : op == Operation::Mul ? 0x3B : 0x2B;
        EXPECT_TRUE(differences.Raised(reached)) << Name(op) << differences.FlagCounts();
        std::printf("%s: %llu random operand pairs, %llu differences; flags IE DE ZE OE UE PE:%s\n", Name(op),
                    static_cast<unsigned long long>(differences.checked()),
                    static_cast<unsigned long long>(differences.count()), differences.FlagCounts().c_str());
    }
    Differences differences;
    OperandSource source(RandomSeed() * 16 + 2000);
    for (std::uint64_t i = 0; i < count; ++i) differences.CheckToDouble(source.ForDouble());
    EXPECT_EQ(differences.count(), 0u) << "ToDouble of " << differences.checked();
    EXPECT_TRUE(differences.Raised(kInvalid | kOverflow | kUnderflow | kInexact)) << differences.FlagCounts();
    std::printf("ToDouble: %llu random operands, %llu differences; flags IE DE ZE OE UE PE:%s\n",
                static_cast<unsigned long long>(differences.checked()),
                static_cast<unsigned long long>(differences.count()), differences.FlagCounts().c_str());
}

int HardwareCompare(Extended a, Extended b) {
    long double x = 0;
    long double y = 0;
    std::memcpy(&x, ToBytes(a).bytes, 10);
    std::memcpy(&y, ToBytes(b).bytes, 10);
    if (x != x || y != y) return 2;
    return x < y ? -1 : x > y ? 1 : 0;
}

TEST(SoftExtendedX87, CompareIsTheHardwares) {
    const std::vector<Extended> values = EdgeValues();
    for (Extended a : values) {
        for (Extended b : values) {
            ASSERT_EQ(calc::soft::Compare(a, b), HardwareCompare(a, b)) << Hex(a) << " " << Hex(b);
        }
    }
    OperandSource source(RandomSeed() * 16 + 3000);
    for (int i = 0; i < 100000; ++i) {
        const auto [a, b] = source.Pair(Operation::Sub);
        ASSERT_EQ(calc::soft::Compare(a, b), HardwareCompare(a, b)) << Hex(a) << " " << Hex(b);
    }
}

TEST(SoftExtendedX87, ChecksumIsTheHardwares) {
    EXPECT_EQ(Checksum(Hardware, HardwareToDouble), kX87Checksum);
}

#endif

#endif

}  // namespace
