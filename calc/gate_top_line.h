// The top line of a whole gate and the curves parallel to it below: the top rail's underside
// (at the frame's face width f along the downward normal) and its centre line (at f / 2).
//
// A point is given by its distance e from the top line's left end x_a, so that nothing is lost
// to a large x. A point of a parallel curve is found by its parameter: the top line's point whose
// normal passes through it (for a circle, the normal's angle from the vertical). Points of two
// parallel curves on one normal share their parameter, so a hole's mark on the centre line is the
// length between parameters. Figures are 64-bit reals formed as plain_real.h says.
#pragma once

#include <optional>
#include <vector>

#include "circle_geometry.h"
#include "shapes.h"

namespace calc {

class GateTopLine {
public:
    /// The top line over a span S > 0 from height H at both ends to H + D C at the centre. A
    /// circular arc needs |C| <= S / 2 (the caller refuses more).
    GateTopLine(Shape shape, double span, double height, double rise);

    /// The top line's height at e.
    double Height(double e) const { return height_ + RiseAt(e); }

    /// Height(to) - Height(from), without the cancellation of subtracting the two.
    double HeightDifference(double from, double to) const;

    /// The least distance below the top line at which a parallel curve folds (the smallest
    /// radius of curvature on the lower side); none where it never folds.
    std::optional<double> FoldingDistance() const;

    /// Where the curve at distance d below meets the vertical at e. For a roof, leftOfRidge names
    /// the side whose straight line (extended) is meant; other shapes ignore it.
    struct Point {
        double height = 0;
        double slopeAngle = 0;  ///< degrees, positive where the curve rises to the right
        double parameter = 0;
    };
    Point Below(double e, double d, bool leftOfRidge) const;

    /// The length along the curve at distance d below between the points of two parameters.
    double LengthBelow(double d, double from, double to, bool leftOfRidge) const;

    /// The lengths from the point of parameter `from` to each of the points of the parameters
    /// `to` (ascending): one pass along the curve, however many points.
    std::vector<double> LengthsBelow(double d, double from, const std::vector<double>& to, bool leftOfRidge) const;

    bool IsRoof() const { return kind_ == Kind::Roof; }
    double Span() const { return span_; }

private:
    enum class Kind { Flat, Sine, Roof, Circle };

    double RiseAt(double e) const;
    double RoofRise(double e, bool leftOfRidge) const;
    double CircleRoot(double e, double d) const;  ///< sqrt(R_d^2 - u^2) of the circle d below
    double SineParameter(double e, double d) const;
    double SineSlope(double s) const;
    double SineLength(double from, double to) const;

    Kind kind_ = Kind::Flat;
    double span_ = 0, height_ = 0;
    double rise_ = 0;       ///< |C|
    double sense_ = 1;      ///< +1 where the line bulges up (D C > 0), -1 down
    double roofSlope_ = 0;  ///< 2 |C| / S
    double wave_ = 0;       ///< pi / S
    detail::CircleGeometry circle_;
};

}  // namespace calc
