#include "plain_sine.h"

#include "check.h"

namespace calc::plain {
namespace {

// pi/2 in three parts of 33, 33 and 53 bits: q times each of the first two is exact for the
// small q met here, so x - q pi/2 loses nothing where x lies near a multiple of pi/2.
constexpr double kHalfPi1 = 0x1.921fb54400000p+0;
constexpr double kHalfPi2 = 0x1.0b4611a600000p-34;
constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;

// 1/(2n+1)! and 1/(2n)! with the series' signs, n = 0..11 (rounded once or twice: the terms
// they scale are far below the last place).
struct Coefficients {
    double odd[12];
    double even[12];
};
constexpr Coefficients kCoefficients = [] {
    Coefficients c{};
    double factorial = 1;  // (2n)!
    for (int n = 0; n < 12; ++n) {
        if (n > 0) factorial *= (2 * n - 1) * (2 * n);
        const double sign = n % 2 == 0 ? 1.0 : -1.0;
        c.even[n] = sign / factorial;
        c.odd[n] = sign / (factorial * (2 * n + 1));
    }
    return c;
}();

// sin r and cos r for |r| <= pi/4 (plus a little): Taylor's series to r^23 and r^22, what is
// left out below 1e-22.
SineCosine Reduced(double r) {
    const double z = r * r;
    double sine = 0, cosine = 0;
    for (int n = 11; n >= 0; --n) {
        sine = sine * z + kCoefficients.odd[n];
        cosine = cosine * z + kCoefficients.even[n];
    }
    return {r * sine, cosine};
}

}  // namespace

SineCosine SineAndCosine(double x) {
    BRANKY_EXPECTS(x > -0x1p20 && x < 0x1p20);  // q below 2^20 keeps q times each part of pi/2 exact
    // q: the nearest multiple of pi/2 (ties do not matter: either quadrant's series holds there)
    const double quotient = x * (1 / kHalfPi1);
    const double q = static_cast<double>(static_cast<long long>(quotient + (quotient < 0 ? -0.5 : 0.5)));
    const double r = ((x - q * kHalfPi1) - q * kHalfPi2) - q * kHalfPi3;
    const SineCosine reduced = Reduced(r);
    switch (static_cast<long long>(q) & 3) {
        case 0: return reduced;
        case 1: return {reduced.cosine, -reduced.sine};
        case 2: return {-reduced.sine, -reduced.cosine};
        default: return {-reduced.cosine, reduced.sine};
    }
}

}  // namespace calc::plain
