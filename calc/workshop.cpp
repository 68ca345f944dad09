/*
 * Works out a gate's clear gap, top line and cut angles, and separately a rolled rail and
 * per-metre amounts. ComputeWorkshop checks the span, then hands one WorkshopData to the routine
 * for the shape, which fills in the top line first and then one angle per bar, gaps + 1 in all.
 * SineArc and Roof append their angles, so the list must reach them empty. A FloatingPointError is
 * absorbed in ComputeWorkshop but passes through ComputeRail and PerMetre to the caller.
 */
#include "workshop.h"

#include <cmath>

#include "bar_table.h"
#include "circle_geometry.h"
#include "extended_constants.h"
#include "extended_sine.h"
#include "float_env.h"
#include "max_gap.h"
#include "plain_real.h"

namespace calc {

using namespace detail;

namespace {

double AngleOfSlope(double slope) { return plain::Degrees(plain::Atan(slope)); }

// cos(pi i / N) = sin(pi (N - 2i) / (2N)), from the correctly rounded extended sine.
double CosineOfBar(std::int64_t i, std::int64_t gaps) {
    // Taking the sine of |m| and restoring the sign makes bars i and N - i exact opposites. For N
    // = 4, i = 1 gives m = 2 and sin(pi/4), i = 3 gives m = -2 and its negative, and the middle
    // bar gives 0.
    const std::int64_t m = gaps - 2 * i;
    const Extended argument = Div(Mul(kPi, FromInteger(m < 0 ? -m : m)), FromInteger(2 * gaps));
    const double sine = HoldAsDouble(ExtendedSine(argument));
    return m < 0 ? -sine : sine;
}

void SineArc(std::int32_t direction, const GateParameters& gate, std::int32_t gaps, double span, WorkshopData& data) {
    data.topLine.length = Finite(plain::SineHalfWaveLength(span, gate.rise));
    // y' = D C (pi / w) cos(pi x / w)
    const double amplitude = Finite(direction * (plain::kPi * gate.rise / span));
    // With span 1000, rise 100 and direction 1 the amplitude is about 0.314, so the end bars get
    // about 17.4 and -17.4 degrees.
    for (std::int64_t i = 0; i <= gaps; ++i) data.cutAngles.push_back(AngleOfSlope(amplitude * CosineOfBar(i, gaps)));
}

void Roof(std::int32_t direction, const GateParameters& gate, std::int32_t gaps, double span, WorkshopData& data) {
    // Two equal straight sides: span 800 and rise 300 give 2 * 500 = 1000, with a pitch of
    // atan(600 / 800), about 36.9 degrees.
    data.topLine.length = Finite(2 * plain::Hypot(span / 2, gate.rise));
    const double pitch = plain::Degrees(plain::Atan(Finite(2 * std::fabs(gate.rise) / span)));
    data.topLine.angle = pitch;
    const double rising = (direction > 0) == (gate.rise > 0) ? pitch : -pitch;  // left of the centre
    for (std::int64_t i = 0; i <= gaps; ++i) {
        // Tested before the position, so that the middle bar of a flat roof gets 0 instead of no
        // angle.
        if (gate.rise == 0) data.cutAngles.push_back(0.0);
        else if (2 * i < gaps) data.cutAngles.push_back(rising);
        else if (2 * i > gaps) data.cutAngles.push_back(-rising);
        else data.cutAngles.push_back(std::nullopt);  // under the ridge or in the valley
    }
}

void Circle(std::int32_t direction, const GateParameters& gate, std::int32_t gaps, double span, WorkshopData& data) {
    // A flat top has no finite radius, so the radius stays empty and CircleGeometry is not used.
    if (gate.rise == 0) {
        data.topLine.length = span;
        data.topLine.angle = 0.0;
        data.cutAngles.assign(static_cast<std::size_t>(gaps) + 1, 0.0);
        return;
    }
    const CircleGeometry circle = CircleGeometry::Of(span, gate.rise);
    const double theta = circle.CentralAngle();
    data.topLine.radius = circle.radius;
    data.topLine.angle = plain::Degrees(theta);
    data.topLine.length = Finite(circle.radius * theta);
    // The slope at u is -u / sqrt(R^2 - u^2) for a crown; left of the crown (u < 0) it rises.
    const bool upwards = (direction > 0) == (gate.rise > 0);
    for (std::int64_t i = 0; i <= gaps; ++i) {
        const double angle = plain::Degrees(plain::AtanOfQuadrant(circle.FromCrown(i, gaps), circle.CentreToTop(i, gaps)));
        const bool leftOfCrown = 2 * i < gaps;
        // The sign comes from the bar's index, not from rounded distances. On a concave line the
        // left bars fall and the right ones rise; the middle bar is set to 0 outright, since
        // leftOfCrown would count it as right.
        data.cutAngles.push_back(2 * i == gaps ? 0.0 : (leftOfCrown == upwards ? angle : -angle));
    }
}

}  // namespace

WorkshopData ComputeWorkshop(Shape shape, const GateParameters& gate, std::int32_t gapCount) {
    WorkshopData data;
    const auto undefinedAngles = [&] {
        // Keeps one entry per bar even when nothing can be computed; a negative count gives an
        // empty list instead of a huge size after the cast.
        data.cutAngles.assign(gapCount < 0 ? 0 : static_cast<std::size_t>(gapCount) + 1, std::nullopt);
    };
    if (gapCount < 1) {
        undefinedAngles();
        return data;
    }
    // Has its own try so that a failure here empties the clear gap alone and the top line is still
    // attempted.
    try {
        data.clearGap = ClearGap(gate.gateWidth, gate.barThickness, gapCount);
    } catch (const FloatingPointError&) {
    }
    const double span = gate.gateWidth - gate.barThickness;
    const bool refusedCircle = RoutineOf(shape) == BarRoutine::Circle && CircleRefusal(gate);
    // Written as !(span > 0) so that NaN is turned away too. The clear gap stored above is kept.
    if (!(span > 0) || !std::isfinite(span) || refusedCircle) {
        undefinedAngles();
        return data;
    }
    const std::int32_t direction = DirectionOf(shape);
    try {
        switch (RoutineOf(shape)) {
            case BarRoutine::Arc: SineArc(direction, gate, gapCount, span, data); break;
            case BarRoutine::Roof: Roof(direction, gate, gapCount, span, data); break;
            case BarRoutine::Circle: Circle(direction, gate, gapCount, span, data); break;
        }
    } catch (const FloatingPointError&) {
        // A routine may throw after storing a length or some angles, so the partial results are
        // replaced as a whole.
        data.topLine = {};
        undefinedAngles();
    }
    return data;
}

std::variant<Rail, RailRefusal> ComputeRail(Shape shape, const GateParameters& gate, double height) {
    if (RoutineOf(shape) != BarRoutine::Circle) return RailRefusal::NotACircle;
    Rail rail;
    rail.height = height;
    const double span = Span(gate);
    if (gate.rise == 0) {
        rail.centreLength = span;  // a straight rail
        return rail;
    }
    const CircleGeometry circle = CircleGeometry::Of(span, gate.rise);
    const double r = circle.radius;
    const bool convex = (DirectionOf(shape) > 0) == (gate.rise > 0);
    // On a convex line the arc is the rail's inner edge and the height is added outwards; on a
    // concave one it is the outer edge. For r = 1000 and height 40 the centre radius is 1020 or
    // 980.
    if (convex) {
        rail.insideRadius = r;
        rail.centreRadius = Finite(r + height / 2);
        rail.outsideRadius = Finite(r + height);
    } else {
        // Equality is refused as well, as it would leave an inside radius of 0.
        if (!(height < r)) return RailRefusal::HigherThanRadius;
        rail.insideRadius = r - height;
        rail.centreRadius = r - height / 2;
        rail.outsideRadius = r;
    }
    // Concentric arcs share the central angle, so only the radius changes: 0.5 rad at 1020 gives
    // 510, against 500 along the top line.
    rail.centreLength = Finite(*rail.centreRadius * circle.CentralAngle());
    return rail;
}

double PerMetre(double millimetres, double perMetre) { return Finite(millimetres / 1000 * perMetre); }

double StockPerMetre(std::int64_t bars, double length, double perMetre) {
    // The count is converted before multiplying, so the product cannot overflow an integer: 3 bars
    // of 6000 at 2.5 give 18 * 2.5 = 45.
    return PerMetre(static_cast<double>(bars) * length, perMetre);
}

}  // namespace calc
