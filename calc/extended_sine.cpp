#include "extended_sine.h"

#include <cmath>
#include <cstring>

extern "C" {
#include <quadmath.h>
}

namespace calc {
namespace {

// A value carried as an unevaluated sum hi + lo of two extended reals (about 128 bits).
struct Pair {
    long double hi, lo;
};

Pair TwoSum(long double a, long double b) {
    const long double s = a + b;
    const long double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// Splits into two halves of 32 bits each, so their products are exact.
Pair Split(long double a) {
    constexpr long double kSplitter = 4294967297.0L;  // 2^32 + 1
    const long double t = kSplitter * a;
    const long double hi = t - (t - a);
    return {hi, a - hi};
}

Pair TwoProduct(long double a, long double b) {
    const long double p = a * b;
    const Pair x = Split(a), y = Split(b);
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

Pair Add(Pair a, Pair b) {
    const Pair s = TwoSum(a.hi, b.hi);
    return TwoSum(s.hi, s.lo + a.lo + b.lo);
}

Pair Multiply(Pair a, Pair b) {
    const Pair p = TwoProduct(a.hi, b.hi);
    return TwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

// pi, pi/2 and the coefficients that need more than 64 bits, each as hi + lo.
constexpr Pair kPi{0xC90FDAA22168C235p-62L, -0xECE675D1FC8F8CBBp-128L};
constexpr Pair kHalfPi{0xC90FDAA22168C235p-63L, -0xECE675D1FC8F8CBBp-129L};
constexpr long double kQuarterPi = 0xC90FDAA22168C235p-64L;
constexpr Pair kMinusSixth{-0xAAAAAAAAAAAAAAABp-66L, 0xAAAAAAAAAAAAAAABp-131L};
constexpr Pair kOneOver120{0x8888888888888889p-70L, -0xEEEEEEEEEEEEEEEFp-135L};
constexpr Pair kOneOver24{0xAAAAAAAAAAAAAAABp-68L, -0xAAAAAAAAAAAAAAABp-133L};
constexpr Pair kMinusOneOver5040{-0xD00D00D00D00D00Dp-76L, -0xD00D00D00D00D00Dp-148L};
constexpr Pair kMinusOneOver720{-0xB60B60B60B60B60Bp-73L, -0xC16C16C16C16C16Cp-138L};

// Horner in plain extended over the small tail of a Taylor series: sum c[i] z^i.
template <std::size_t N>
long double Tail(const long double (&c)[N], long double z) {
    long double sum = c[N - 1];
    for (std::size_t i = N - 1; i-- > 0;) sum = c[i] + z * sum;
    return sum;
}

// 1/9!, -1/11!, ... for the sine; 1/8!, -1/10!, ... for the cosine.
constexpr long double kSineTail[] = {1.0L / 362880, -1.0L / 39916800, 1.0L / 6227020800,
                                     -1.0L / 1307674368000, 1.0L / 355687428096000, -1.0L / 121645100408832000,
                                     1.0L / 51090942171709440000.0L, -1.0L / 25852016738884976640000.0L,
                                     1.0L / 15511210043330985984000000.0L};
constexpr long double kCosineTail[] = {1.0L / 40320, -1.0L / 3628800, 1.0L / 479001600,
                                       -1.0L / 87178291200, 1.0L / 20922789888000, -1.0L / 6402373705728000,
                                       1.0L / 2432902008176640000.0L, -1.0L / 1124000727777607680000.0L,
                                       1.0L / 620448401733239439360000.0L};

// c + z t as a pair, where the product z t is small beside c.
Pair AddSmallProduct(Pair c, long double z, long double t) { return TwoSum(c.hi, c.lo + z * t); }

// sin(r) for |r| <= pi/4: r + r z (-1/3! + z (1/5! + z (-1/7! + z tail(z)))), z = r^2.
Pair SineNearZero(Pair r) {
    const Pair z = Multiply(r, r);
    const Pair seventh = AddSmallProduct(kMinusOneOver5040, z.hi, Tail(kSineTail, z.hi));
    const Pair inner = Add(kOneOver120, Multiply(z, seventh));
    const Pair q = Add(kMinusSixth, Multiply(z, inner));
    return Add(r, Multiply(Multiply(r, z), q));
}

// cos(u) for |u| <= pi/4: 1 + z (-1/2! + z (1/4! + z (-1/6! + z tail(z)))), z = u^2.
Pair CosineNearZero(Pair u) {
    const Pair z = Multiply(u, u);
    const Pair sixth = AddSmallProduct(kMinusOneOver720, z.hi, Tail(kCosineTail, z.hi));
    const Pair inner = Add(kOneOver24, Multiply(z, sixth));
    const Pair q = Add(Pair{-0.5L, 0.0L}, Multiply(z, inner));
    return Add(Pair{1.0L, 0.0L}, Multiply(z, q));
}

// The sine of 0 < x <= pi as hi + lo.
Pair SineUpToPi(long double x) {
    if (x <= kQuarterPi) return SineNearZero({x, 0.0L});
    // Both differences are exact (the operands are within a factor of two of each other).
    if (x <= 3 * kQuarterPi) return CosineNearZero(TwoSum(kHalfPi.hi - x, kHalfPi.lo));
    return SineNearZero(TwoSum(kPi.hi - x, kPi.lo));
}

// The rounding of hi + lo to extended, when an error of up to 2^-76 relative cannot change it
// (the series above are good to about 2^-85).
bool RoundsSafely(Pair value, long double& rounded) {
    const Pair s = TwoSum(value.hi, value.lo);
    const long double bound = std::fabs(s.hi) * 0x1p-76L;
    const long double toward = std::nextafter(s.hi, s.lo < 0 ? -INFINITY : INFINITY);
    const long double halfGap = std::fabs(toward - s.hi) / 2;
    rounded = s.hi;
    return std::fabs(s.lo) + bound < halfGap;
}

}  // namespace

long double ExtendedSine(long double x) {
    constexpr long double kLimit = 9223372036854775808.0L;  // 2^63
    if (std::isnan(x)) return x;
    if (std::fabs(x) >= kLimit) return 0.0L;
    if (x == 0) return x;
    const long double magnitude = std::fabs(x);
    // Within 2^-44 of pi the 128 bits of pi above are too few for the tiny sine.
    if (magnitude <= kPi.hi - 0x1p-44L) {
        long double rounded;
        if (RoundsSafely(SineUpToPi(magnitude), rounded)) return x < 0 ? -rounded : rounded;
    }
    // Rare: close to a rounding boundary, or beyond pi. Quad precision, rounded once more.
    return static_cast<long double>(sinq(static_cast<__float128>(x)));
}

Extended ExtendedSine(Extended x) {
    long double value = 0;
    std::memcpy(&value, &x.significand, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &x.signExponent, 2);
    const long double sine = ExtendedSine(value);
    Extended result;
    std::memcpy(&result.significand, &sine, 8);
    std::memcpy(&result.signExponent, reinterpret_cast<const unsigned char*>(&sine) + 8, 2);
    return result;
}

}  // namespace calc
