// The circle through the bar tops of the circular arcs, in 64-bit reals (see plain_real.h for
// why): every quantity is formed without subtracting near-equal values.
#pragma once

#include <cstdint>

#include "gate.h"

namespace calc::detail {

/// The circle through (0, B), (w/2, B + D C), (w, B), w = A - t, for 0 < |C| <= w / 2.
struct CircleGeometry {
    double span = 0;            ///< w
    double rise = 0;            ///< |C|
    double radius = 0;          ///< R = (w^2/4 + C^2) / (2 |C|)
    double centreBelowTop = 0;  ///< R - |C| = (w/2 - |C|)(w/2 + |C|) / (2 |C|)
    double beyondHalfSpan = 0;  ///< R - w/2 = (w/2 - |C|)^2 / (2 |C|)

    /// Raises FloatingPointError (overflow) when R is beyond the 64-bit range.
    static CircleGeometry Of(double span, double rise);

    /// The height of bar i (0..N) of N gaps above the end bars: h(u_i), u_i = (2i - N) w / (2N).
    /// Bars i and N - i give the same bits; bar 0 gives 0 and the crown (2i = N) |C| exactly.
    double HeightAt(std::int64_t i, std::int64_t gaps) const;

    /// sqrt(R^2 - u_i^2) and |u_i| of bar i: the run and rise of its radius, for its cut angle.
    double CentreToTop(std::int64_t i, std::int64_t gaps) const;
    double FromCrown(std::int64_t i, std::int64_t gaps) const;

    /// The central angle of the arc over the span, 4 atan(2 |C| / w), in radians.
    double CentralAngle() const;
};

/// w = A - t as a 64-bit real.
double Span(const GateParameters& gate);

}  // namespace calc::detail
