#include "circle_geometry.h"

#include <cmath>

#include "float_env.h"
#include "plain_real.h"

namespace calc::detail {
namespace {

// A value that must be finite: beyond the 64-bit range is an overflow, as everywhere in calc.
double Finite(double x) {
    if (!std::isfinite(x)) throw FloatingPointError(FloatFailure::Overflow);
    return x;
}

std::int64_t Nearer(std::int64_t i, std::int64_t gaps) { return i < gaps - i ? i : gaps - i; }

}  // namespace

double Span(const GateParameters& gate) { return Finite(gate.gateWidth - gate.barThickness); }

CircleGeometry CircleGeometry::Of(double span, double rise) {
    CircleGeometry circle;
    circle.span = span;
    circle.rise = std::fabs(rise);
    const double half = span / 2, c = circle.rise;
    circle.radius = Finite((half * half + c * c) / (2 * c));
    circle.centreBelowTop = Finite((half - c) * (half + c) / (2 * c));
    circle.beyondHalfSpan = Finite((half - c) * (half - c) / (2 * c));
    return circle;
}

double CircleGeometry::FromCrown(std::int64_t i, std::int64_t gaps) const {
    const std::int64_t k = Nearer(i, gaps);
    return (static_cast<double>(gaps - 2 * k) * span) / static_cast<double>(2 * gaps);
}

double CircleGeometry::CentreToTop(std::int64_t i, std::int64_t gaps) const {
    // R^2 - u^2 = (R - |u|)(R + |u|), and R - |u| = (R - w/2) + (w/2 - |u|), both parts >= 0.
    const std::int64_t k = Nearer(i, gaps);
    const double fromEnd = (static_cast<double>(k) * span) / static_cast<double>(gaps);  // w/2 - |u|
    const double u = FromCrown(i, gaps);
    return Finite(std::sqrt((beyondHalfSpan + fromEnd) * (radius + u)));
}

double CircleGeometry::HeightAt(std::int64_t i, std::int64_t gaps) const {
    const std::int64_t k = Nearer(i, gaps);
    if (k == 0) return 0;  // the end bars stand at the circle's ends
    const double u = FromCrown(i, gaps);
    const double root = CentreToTop(i, gaps);
    if (4 * k >= gaps) {
        // Inner half, |u| <= w/4: h = |C| - u^2 / (R + sqrt(R^2 - u^2)); the crown gets |C|.
        return Finite(rise - (u * u) / (radius + root));
    }
    // Outer half: h = (w^2/4 - u^2) / (sqrt(R^2 - u^2) + R - |C|), the numerator as
    // (w/2 - |u|)(w/2 + |u|) = (k w / N)((N - k) w / N).
    const double fromEnd = (static_cast<double>(k) * span) / static_cast<double>(gaps);
    const double fromOtherEnd = (static_cast<double>(gaps - k) * span) / static_cast<double>(gaps);
    return Finite((fromEnd * fromOtherEnd) / (root + centreBelowTop));
}

double CircleGeometry::CentralAngle() const { return 4 * plain::Atan((2 * rise) / span); }

}  // namespace calc::detail
