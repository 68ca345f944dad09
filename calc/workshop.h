// What a gate maker otherwise works out by hand from the table: the clear gap, the top line
// (length, radius, angle), each bar's cut angle, the rail to roll for a circular arc, and mass
// and price. Computed once here; every front shows these values.
//
// The bars stand for these figures at x_i = i w / N from bar 1's centre line, w = A - t (the
// seed shapes' own tables keep their own step). Figures are 64-bit reals formed as
// plain_real.h says. A figure of the table's data that would go beyond the 64-bit range (only
// with inputs near its limits) is left undefined rather than stopping the table; the rail, mass
// and price, asked for by the user, raise FloatingPointError (overflow) instead.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "gate.h"
#include "shapes.h"

namespace calc {

/// The line through the bar tops between the end bars' centre lines.
struct TopLine {
    std::optional<double> length;  ///< mm; none when w <= 0
    std::optional<double> radius;  ///< mm, the circular arcs' R; none for other shapes and a flat top
    std::optional<double> angle;   ///< degrees: the circle's central angle, the roof's pitch; none for the sine arcs
};

struct WorkshopData {
    std::optional<double> clearGap;  ///< w / N - t, the free space between neighbouring bars
    TopLine topLine;
    /// Per bar, in bar order: the signed angle of the top line's slope at the bar's centre line,
    /// degrees, positive where the line rises towards larger centre distances. None for a roof
    /// bar under the ridge or in the valley (it has two) and where w <= 0.
    std::vector<std::optional<double>> cutAngles;
};

/// gapCount 1..22 (the spin field's range). The circular arcs must not be refused (CircleRefusal).
WorkshopData ComputeWorkshop(Shape shape, const GateParameters& gate, std::int32_t gapCount);

/// The rail rolled along a circular arc, of the given height in the bending plane.
struct Rail {
    double height = 0;
    std::optional<double> insideRadius, centreRadius, outsideRadius;  ///< none for a flat top (C = 0)
    double centreLength = 0;  ///< along its centre line over the span: the length to cut before rolling
};

enum class RailRefusal {
    NotACircle,        ///< only the circular arcs are rolled
    HigherThanRadius,  ///< a concave rail as high as the radius or higher cannot be rolled
};

/// Convex top line (it bends down from a crown): radii R, R + H/2, R + H; concave: R - H, R - H/2, R.
std::variant<Rail, RailRefusal> ComputeRail(Shape shape, const GateParameters& gate, double height);

/// The mass or price of a length in millimetres at a figure per metre: mm / 1000 * perMetre.
double PerMetre(double millimetres, double perMetre);

/// The mass or price of `bars` stock bars of a length in millimetres at a figure per metre.
double StockPerMetre(std::int64_t bars, double length, double perMetre);

}  // namespace calc
