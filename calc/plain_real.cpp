#include "plain_real.h"

#include <cmath>

namespace calc::plain {

double Atan(double x) {
    if (std::isnan(x)) return x;
    const bool negative = x < 0;
    double y = negative ? -x : x;
    const bool complement = y > 1;  // atan(y) = pi/2 - atan(1/y)
    if (complement) y = 1 / y;
    // Three halvings, atan(y) = 2 atan(y / (1 + sqrt(1 + y^2))), bring y below tan(pi/32) < 0.099,
    // where thirteen terms of the series leave less than 1e-26.
    for (int i = 0; i < 3; ++i) y = y / (1 + std::sqrt(1 + y * y));
    const double y2 = y * y;
    double series = 0;
    for (int k = 12; k >= 0; --k) series = series * y2 + (k % 2 == 0 ? 1.0 : -1.0) / (2 * k + 1);
    double angle = 8 * (y * series);
    if (complement) angle = kHalfPi - angle;
    return negative ? -angle : angle;
}

double AtanOfQuadrant(double y, double x) {
    if (y <= x) return Atan(y / x);
    return kHalfPi - Atan(x / y);
}

double Hypot(double a, double b) {
    a = std::fabs(a);
    b = std::fabs(b);
    const double larger = a > b ? a : b, smaller = a > b ? b : a;
    if (larger == 0) return 0;
    const double ratio = smaller / larger;
    return larger * std::sqrt(1 + ratio * ratio);
}

double SineHalfWaveLength(double width, double rise) {
    // With s = pi x / w and a = pi |c| / w the length is (w / pi) * 2 * Q, where Q is the
    // quarter perimeter of the ellipse with semi-axes alpha = sqrt(1 + a^2) and 1:
    // Q = pi / (2 M) * ((alpha^2 + 1) / 2 - sum over n >= 1 of 2^(n-1) c_n^2), M the AGM of
    // alpha and 1, c_0^2 = a^2 and c_(n+1) = c_n^2 / (4 a_(n+1)) (no difference of near values).
    // So the length is w * S / M with S the bracket.
    const double a = kPi * std::fabs(rise) / width;
    if (a == 0) return width;
    const double a2 = a * a;
    double am = std::sqrt(1 + a2), bm = 1, c2 = a2;  // c2 holds c_n^2
    double sum = 0, weight = 0.5;                     // weight = 2^(n-1)
    for (int n = 0; n < 40; ++n) {
        const double next = (am + bm) / 2;
        bm = std::sqrt(am) * std::sqrt(bm);
        am = next;
        c2 = (c2 * c2) / (16 * am * am);
        weight *= 2;
        const double term = weight * c2;
        sum += term;
        if (term <= sum * 0x1.0p-60 || am == bm) break;
    }
    const double bracket = (1 + a2 / 2) - sum;
    return width * (bracket / am);
}

}  // namespace calc::plain
