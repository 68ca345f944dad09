// The x87 extended arithmetic in 64- and 128-bit integers.
//
// A finite non-zero operand is unpacked to a sign, an unbiased exponent and a 64-bit
// significand with its top bit set (subnormals are normalized on the way in), so the four
// operations see only normal numbers. Each operation forms its exact result, or a 128-bit
// result whose lowest bit is "sticky" (set when anything non-zero was shifted out), and one
// routine rounds it to the destination: 64 bits for the extended format, 53 for a double,
// both with gradual underflow.
//
// Special operands follow the x87 (checked against it bit for bit, flags included): the
// denormal-operand flag is raised for a subnormal operand unless a NaN operand decides the
// result; NaN operands come back quietened, of two NaNs the one with the larger significand
// (the positive one on a tie); an invalid operation gives the "real indefinite" NaN.
//
// Non-canonical encodings (unnormals, pseudo-infinities and pseudo-NaNs: a non-zero
// exponent with the integer bit clear) are treated as the 387 and later treat them, as
// invalid operands giving the real indefinite. Pseudo-denormals (exponent zero, integer bit
// set) are taken at their value, the value of a subnormal of the same bits. The program
// never produces either kind.
#include "soft_extended.h"

#include "check.h"
#include "double_bits.h"
#include "uint128.h"

#include <bit>

namespace calc::soft {

namespace {


constexpr int kMinNormalExponent = 1 - Extended::kExponentBias;  // -16382
constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kIndefiniteSignificand = Extended::kIntegerBit | Extended::kQuietBit;
constexpr Extended kIndefinite = Extended::FromBits(Extended::kSignBit | Extended::kExponentMask, kIndefiniteSignificand);

// The x87 decides tininess (for the underflow flag) after rounding: a result that rounds,
// at the destination's precision with an unbounded exponent, to the smallest normal value
// or above is not tiny even though its exact value is.
constexpr bool kTininessAfterRounding = true;

// The flag if the condition holds, else none.
std::uint8_t FlagIf(bool condition, Flag flag) { return condition ? static_cast<std::uint8_t>(flag) : std::uint8_t{0}; }

enum class Kind { Zero, Finite, Infinity, QuietNaN, SignallingNaN, Unsupported };

struct Unpacked {
    Kind kind = Kind::Zero;
    bool negative = false;
    bool subnormal = false;  ///< a finite operand stored with exponent zero
    int exponent = 0;        ///< of the top significand bit: value = significand * 2^(exponent - 63)
    std::uint64_t significand = 0;
};

Unpacked Unpack(Extended x) {
    Unpacked u;
    u.negative = x.Negative();
    u.significand = x.significand;
    const int biased = x.BiasedExponent();
    const bool integerBit = (x.significand & Extended::kIntegerBit) != 0;
    if (biased == Extended::kExponentMask) {
        if (!integerBit) {
            u.kind = Kind::Unsupported;
        } else if (x.significand == Extended::kIntegerBit) {
            u.kind = Kind::Infinity;
        } else {
            u.kind = (x.significand & Extended::kQuietBit) != 0 ? Kind::QuietNaN : Kind::SignallingNaN;
        }
    } else if (biased == 0) {
        if (x.significand == 0) {
            u.kind = Kind::Zero;
        } else {
            u.kind = Kind::Finite;
            u.subnormal = true;
            const int shift = std::countl_zero(x.significand);
            u.significand = x.significand << shift;
            u.exponent = kMinNormalExponent - shift;
        }
    } else if (!integerBit) {
        u.kind = Kind::Unsupported;
    } else {
        u.kind = Kind::Finite;
        u.exponent = biased - Extended::kExponentBias;
    }
    return u;
}

bool IsNaN(const Unpacked& u) { return u.kind == Kind::QuietNaN || u.kind == Kind::SignallingNaN; }

Extended Signed(Extended magnitude, bool negative) {
    if (negative) magnitude.signExponent = static_cast<std::uint16_t>(magnitude.signExponent | Extended::kSignBit);
    return magnitude;
}

Extended Quietened(Extended nan) {
    nan.significand |= kIndefiniteSignificand;
    return nan;
}

// Either operand is a NaN or unsupported. Of two NaNs the x87 keeps the larger significand,
// a quiet one before a signalling one; the smaller sign-and-exponent (the positive) on a tie.
Result SpecialOperands(Extended a, const Unpacked& ua, Extended b, const Unpacked& ub) {
    if (ua.kind == Kind::Unsupported || ub.kind == Kind::Unsupported) return {kIndefinite, kInvalid};
    const std::uint8_t flags = FlagIf(ua.kind == Kind::SignallingNaN || ub.kind == Kind::SignallingNaN, kInvalid);
    if (!IsNaN(ua)) return {Quietened(b), flags};
    if (!IsNaN(ub)) return {Quietened(a), flags};
    if (ua.kind != ub.kind) return {Quietened(ua.kind == Kind::QuietNaN ? a : b), flags};
    const Extended qa = Quietened(a);
    const Extended qb = Quietened(b);
    if (qa.significand != qb.significand) return {qa.significand > qb.significand ? qa : qb, flags};
    return {qa.signExponent < qb.signExponent ? qa : qb, flags};
}

bool HasSpecialOperand(const Unpacked& ua, const Unpacked& ub) {
    return IsNaN(ua) || IsNaN(ub) || ua.kind == Kind::Unsupported || ub.kind == Kind::Unsupported;
}

std::uint8_t DenormalFlag(const Unpacked& ua, const Unpacked& ub) {
    return FlagIf(ua.subnormal || ub.subnormal, kDenormalOperand);
}

// Shifts right, or-ing every bit shifted out into the lowest bit.
UInt128 ShiftRightSticky(UInt128 x, int shift) {
    if (shift <= 0) return x;
    if (shift >= 128) return x != 0 ? 1 : 0;
    const UInt128 lost = x & ((UInt128{1} << shift) - 1);
    return (x >> shift) | (lost != 0 ? 1 : 0);
}

/// A destination format: its precision and its exponent range.
struct Format {
    int precision;    ///< significand bits, the integer bit included
    int minExponent;  ///< of the smallest normal value
    int maxExponent;  ///< of the largest finite value
};
constexpr Format kExtendedFormat{64, kMinNormalExponent, Extended::kExponentBias};
constexpr Format kDoubleFormat{DoubleFields::kFractionBits + 1, DoubleFields::kMinNormalExponent,
                                DoubleFields::kExponentBias};

/// A rounded result: the significand, right-aligned (the top of `precision` bits set for a
/// normal value, clear for a subnormal or zero), its exponent, or an overflow.
struct Rounded {
    std::uint64_t significand = 0;
    int exponent = 0;  ///< of bit precision-1 of the significand; minExponent for a subnormal
    bool overflow = false;
};

// Rounds significand * 2^(exponent - 127) (top bit set, lowest bit sticky) to nearest, ties
// to even, into `format`, adding the overflow, underflow and inexact flags.
Rounded RoundToFormat(UInt128 significand, int exponent, const Format& format, std::uint8_t& flags) {
    BRANKY_EXPECTS((significand >> 127) == 1);
    const int dropped = 128 - format.precision;
    const UInt128 half = UInt128{1} << (dropped - 1);
    const UInt128 dropMask = (UInt128{1} << dropped) - 1;
    const auto roundsUp = [&](UInt128 x) {
        const UInt128 rest = x & dropMask;
        return rest > half || (rest == half && ((x >> dropped) & 1) != 0);
    };
    Rounded r;
    if (exponent < format.minExponent) {
        const bool carriesToNormal = exponent == format.minExponent - 1 && roundsUp(significand) &&
                                     (significand >> dropped) == (UInt128{1} << format.precision) - 1;
        const bool tiny = !kTininessAfterRounding || !carriesToNormal;
        significand = ShiftRightSticky(significand, format.minExponent - exponent);
        exponent = format.minExponent;
        if ((significand & dropMask) != 0) flags = static_cast<std::uint8_t>(flags | kInexact | FlagIf(tiny, kUnderflow));
    } else if ((significand & dropMask) != 0) {
        flags |= kInexact;
    }
    UInt128 kept = significand >> dropped;
    if (roundsUp(significand)) {
        ++kept;
        if (kept >> format.precision != 0) {  // carried into a new top bit
            kept >>= 1;
            ++exponent;
        }
    }
    if (exponent > format.maxExponent) {
        flags |= kOverflow | kInexact;
        r.overflow = true;
        return r;
    }
    r.significand = static_cast<std::uint64_t>(kept);
    r.exponent = exponent;
    return r;
}

// The extended value nearest to significand * 2^(exponent - 127); significand is non-zero.
Extended RoundToExtended(bool negative, int exponent, UInt128 significand, std::uint8_t& flags) {
    BRANKY_EXPECTS(significand != 0);
    const int shift = std::countl_zero(static_cast<std::uint64_t>(significand >> 64)) +
                      (significand >> 64 == 0 ? std::countl_zero(static_cast<std::uint64_t>(significand)) : 0);
    significand <<= shift;
    exponent -= shift;
    const Rounded r = RoundToFormat(significand, exponent, kExtendedFormat, flags);
    if (r.overflow) return Signed(kExtendedInfinity, negative);
    const bool normal = (r.significand & kTopBit) != 0;
    const int biased = normal ? r.exponent + Extended::kExponentBias : 0;
    return Signed(Extended::FromBits(static_cast<std::uint16_t>(biased), r.significand), negative);
}

Result AddSigned(Extended a, Extended b, bool negateB) {
    const Unpacked ua = Unpack(a);
    Unpacked ub = Unpack(b);
    if (HasSpecialOperand(ua, ub)) return SpecialOperands(a, ua, b, ub);
    ub.negative = ub.negative != negateB;
    std::uint8_t flags = DenormalFlag(ua, ub);
    if (ua.kind == Kind::Infinity || ub.kind == Kind::Infinity) {
        if (ua.kind == ub.kind && ua.negative != ub.negative) return {kIndefinite, kInvalid};
        return {Signed(kExtendedInfinity, ua.kind == Kind::Infinity ? ua.negative : ub.negative), flags};
    }
    if (ua.kind == Kind::Zero && ub.kind == Kind::Zero) {
        return {Signed(kExtendedZero, ua.negative && ub.negative), flags};
    }
    if (ub.kind == Kind::Zero) return {RoundToExtended(ua.negative, ua.exponent, UInt128{ua.significand} << 64, flags), flags};
    if (ua.kind == Kind::Zero) return {RoundToExtended(ub.negative, ub.exponent, UInt128{ub.significand} << 64, flags), flags};

    // Both finite and non-zero: align the smaller to the larger, one bit of headroom for a carry.
    const bool aLarger = ua.exponent > ub.exponent || (ua.exponent == ub.exponent && ua.significand >= ub.significand);
    const Unpacked& large = aLarger ? ua : ub;
    const Unpacked& small = aLarger ? ub : ua;
    const UInt128 largeBits = UInt128{large.significand} << 63;
    const UInt128 smallBits = ShiftRightSticky(UInt128{small.significand} << 63, large.exponent - small.exponent);
    const int exponent = large.exponent + 1;
    if (large.negative == small.negative) {
        return {RoundToExtended(large.negative, exponent, largeBits + smallBits, flags), flags};
    }
    const UInt128 difference = largeBits - smallBits;
    if (difference == 0) return {kExtendedZero, flags};  // exact cancellation gives +0
    return {RoundToExtended(large.negative, exponent, difference, flags), flags};
}

}  // namespace

Result Add(Extended a, Extended b) { return AddSigned(a, b, false); }

Result Sub(Extended a, Extended b) { return AddSigned(a, b, true); }

Result Mul(Extended a, Extended b) {
    const Unpacked ua = Unpack(a), ub = Unpack(b);
    if (HasSpecialOperand(ua, ub)) return SpecialOperands(a, ua, b, ub);
    const bool negative = ua.negative != ub.negative;
    std::uint8_t flags = DenormalFlag(ua, ub);
    if (ua.kind == Kind::Infinity || ub.kind == Kind::Infinity) {
        if (ua.kind == Kind::Zero || ub.kind == Kind::Zero) return {kIndefinite, kInvalid};
        return {Signed(kExtendedInfinity, negative), flags};
    }
    if (ua.kind == Kind::Zero || ub.kind == Kind::Zero) return {Signed(kExtendedZero, negative), flags};
    const UInt128 product = UInt128{ua.significand} * ub.significand;  // exact, top bit 127 or 126
    return {RoundToExtended(negative, ua.exponent + ub.exponent + 1, product, flags), flags};
}

Result Div(Extended a, Extended b) {
    const Unpacked ua = Unpack(a), ub = Unpack(b);
    if (HasSpecialOperand(ua, ub)) return SpecialOperands(a, ua, b, ub);
    const bool negative = ua.negative != ub.negative;
    std::uint8_t flags = DenormalFlag(ua, ub);
    if (ua.kind == Kind::Infinity) {
        if (ub.kind == Kind::Infinity) return {kIndefinite, kInvalid};
        return {Signed(kExtendedInfinity, negative), flags};
    }
    if (ub.kind == Kind::Infinity) return {Signed(kExtendedZero, negative), flags};
    if (ub.kind == Kind::Zero) {
        if (ua.kind == Kind::Zero) return {kIndefinite, kInvalid};
        return {Signed(kExtendedInfinity, negative), kDivisionByZero};  // a subnormal dividend raises no DE
    }
    if (ua.kind == Kind::Zero) return {Signed(kExtendedZero, negative), flags};

    // One division gives 64 or 65 quotient bits of sigA * 2^64 / sigB. Rounding needs 65 and
    // whether anything is left: a 64-bit quotient takes one more bit from its remainder.
    const std::uint64_t divisor = ub.significand;
    const UInt128 dividend = UInt128{ua.significand} << 64;
    const UInt128 quotient = dividend / divisor;
    const std::uint64_t remainder = static_cast<std::uint64_t>(dividend - quotient * divisor);
    if (quotient >> 64 != 0) {
        const UInt128 bits = (quotient << 63) | (remainder != 0 ? 1 : 0);
        return {RoundToExtended(negative, ua.exponent - ub.exponent, bits, flags), flags};
    }
    const UInt128 twiceRemainder = UInt128{remainder} << 1;
    const bool nextBit = twiceRemainder >= divisor;
    const bool rest = twiceRemainder != (nextBit ? UInt128{divisor} : UInt128{0});
    const UInt128 bits = (quotient << 64) | (UInt128{nextBit} << 63) | (rest ? 1 : 0);
    return {RoundToExtended(negative, ua.exponent - ub.exponent - 1, bits, flags), flags};
}

// A double's fraction sits this many bits below the extended significand's integer bit.
constexpr int kDoubleFractionShift = 63 - DoubleFields::kFractionBits;

DoubleResult ToDouble(Extended x) {
    using D = DoubleFields;
    const Unpacked u = Unpack(x);
    const std::uint64_t sign = u.negative ? D::kSignBit : 0;
    switch (u.kind) {
    case Kind::Zero:
        return {DoubleFromBits(sign), 0};
    case Kind::Infinity:
        return {DoubleFromBits(sign | D::kExponentMask), 0};
    case Kind::Unsupported:
        return {DoubleFromBits(D::kSignBit | D::kExponentMask | D::kQuietBit), kInvalid};
    case Kind::QuietNaN:
    case Kind::SignallingNaN: {
        const std::uint64_t fraction =
            ((x.significand | Extended::kQuietBit) & ~Extended::kIntegerBit) >> kDoubleFractionShift;
        return {DoubleFromBits(sign | D::kExponentMask | fraction), FlagIf(u.kind == Kind::SignallingNaN, kInvalid)};
    }
    case Kind::Finite:
        break;
    }
    std::uint8_t flags = 0;
    const Rounded r = RoundToFormat(UInt128{u.significand} << 64, u.exponent, kDoubleFormat, flags);
    if (r.overflow) return {DoubleFromBits(sign | D::kExponentMask), flags};
    const bool normal = (r.significand & D::kHiddenBit) != 0;
    const std::uint64_t biased = normal ? static_cast<std::uint64_t>(r.exponent + D::kExponentBias) : 0;
    return {DoubleFromBits(sign | biased << D::kFractionBits | (r.significand & D::kFractionMask)), flags};
}

Extended FromDouble(double x) {
    using D = DoubleFields;
    const std::uint64_t bits = BitsOfDouble(x);
    const bool negative = (bits & D::kSignBit) != 0;
    const int biased = D::BiasedExponent(bits);
    const std::uint64_t fraction = bits & D::kFractionMask;
    if (biased == D::kExponentAllOnes) {
        if (fraction == 0) return Signed(kExtendedInfinity, negative);
        // A NaN keeps its payload and comes in quietened, as the x87 loads it.
        return Signed(Extended::FromBits(Extended::kExponentMask, kIndefiniteSignificand | fraction << kDoubleFractionShift),
                      negative);
    }
    if (biased == 0) {
        if (fraction == 0) return Signed(kExtendedZero, negative);
        const int shift = std::countl_zero(fraction);  // at least 12
        const int exponent = D::kMinNormalExponent - (shift - kDoubleFractionShift);
        return Signed(Extended::FromBits(static_cast<std::uint16_t>(exponent + Extended::kExponentBias), fraction << shift),
                      negative);
    }
    return Signed(Extended::FromBits(static_cast<std::uint16_t>(biased - D::kExponentBias + Extended::kExponentBias),
                                     kTopBit | fraction << kDoubleFractionShift),
                  negative);
}

Extended FromInteger(std::int64_t n) {
    if (n == 0) return kExtendedZero;
    const bool negative = n < 0;
    const std::uint64_t magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    const int shift = std::countl_zero(magnitude);
    return Signed(Extended::FromBits(static_cast<std::uint16_t>(63 - shift + Extended::kExponentBias), magnitude << shift),
                  negative);
}

int Compare(Extended a, Extended b) {
    const Unpacked ua = Unpack(a), ub = Unpack(b);
    if (HasSpecialOperand(ua, ub)) return 2;
    const auto rank = [](const Unpacked& u) { return u.kind == Kind::Zero ? 0 : u.kind == Kind::Finite ? 1 : 2; };
    const auto compareMagnitudes = [&]() {
        if (rank(ua) != rank(ub)) return rank(ua) < rank(ub) ? -1 : 1;
        if (ua.kind != Kind::Finite) return 0;
        if (ua.exponent != ub.exponent) return ua.exponent < ub.exponent ? -1 : 1;
        if (ua.significand != ub.significand) return ua.significand < ub.significand ? -1 : 1;
        return 0;
    };
    if (ua.kind == Kind::Zero && ub.kind == Kind::Zero) return 0;
    if (ua.negative != ub.negative) return ua.negative ? -1 : 1;
    const int magnitude = compareMagnitudes();
    return ua.negative ? -magnitude : magnitude;
}

}  // namespace calc::soft
