// The whole gate: from the opening between the posts to every piece of one or two leaves, their
// frame (stiles, bottom, middle and top rails) and pickets, and the holes to punch in each rail.
//
// x runs along the opening from the left post's face (0) to the right post's face (O); heights
// are from the leaves' bottom edge. The leaves span [x_a, x_b], x_a = g_h, x_b = O - g_h (two
// leaves) or O - g_l (one leaf hinged on the left post), S = x_b - x_a; two leaves are each
// W = (S - g_c) / 2 wide. One top line runs over the whole span; the right leaf of a double gate
// is the mirror image of the left one, figure for figure. Figures are 64-bit reals formed as
// plain_real.h says, the same bits on every processor.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "shapes.h"

namespace calc {

struct GateInput {
    double opening = 0;          ///< O
    std::int32_t leaves = 1;     ///< 1 or 2
    double hingeGap = 0;         ///< g_h
    double closingGap = 0;       ///< the latch gap g_l (one leaf) or the centre gap g_c (two)
    double height = 0;           ///< H: the frame's height at the outer edges
    Shape shape = Shape::Arc;
    double rise = 0;             ///< C at the gate's centre
    double face = 0;             ///< f: the frame's face width; 0 for a frameless panel
    double picketThickness = 0;  ///< t, above 0
    double allowance = 0;        ///< p, added to each picket's cut length
    std::optional<std::int32_t> pickets;  ///< k per leaf, or
    std::optional<double> maxGap;         ///< G, the largest clear gap (above 0)
    std::vector<double> middleRails;      ///< heights of their centre lines
};

/// A hole punched for a picket: its centre's mark from the rail piece's left end along the
/// rail's centre line, as marked on the flat bar, and the slot's length along that line.
struct GateHole {
    std::int32_t picket = 0;
    double position = 0;
    double slotLength = 0;
};

/// A rail piece: its length along its centre line (before it is rolled or bent) and its holes.
struct GateRailPiece {
    double length = 0;
    std::vector<GateHole> holes;
};

struct GateMiddleRail {
    double height = 0;
    GateRailPiece rail;
};

struct GatePicket {
    std::int32_t number = 0;  ///< 1..k from left to right in its leaf
    double x = 0;             ///< its centre line
    double length = 0;        ///< from the bottom rail to the top rail's underside
    double cutLength = 0;     ///< length plus allowance
    std::optional<double> cutAngle;  ///< degrees; none under a roof's ridge or in its valley
};

struct GateStile {
    double x = 0;          ///< its left face
    double leftEdge = 0;   ///< the top line's height at its left face
    double rightEdge = 0;  ///< and at its right face
    double cutAngle = 0;   ///< degrees of the straight top cut, atan((right - left) / f)
};

struct GateLeaf {
    double from = 0, to = 0;
    double clearGap = 0;
    std::vector<GatePicket> pickets;
    std::vector<GateStile> stiles;              ///< none for a frameless panel (f = 0)
    std::optional<GateRailPiece> bottomRail;    ///< none for a frameless panel
    std::vector<GateMiddleRail> middleRails;
    std::vector<GateRailPiece> topRail;         ///< two pieces mitred at a roof's ridge inside the leaf
};

struct WholeGate {
    double span = 0;       ///< S
    double leafWidth = 0;  ///< W
    std::vector<GateLeaf> leaves;  ///< left to right
};

enum class GateRefusal {
    NoSpan,               ///< the gaps leave no span between the posts
    LeafCannotStand,      ///< two leaves with S <= g_c
    NoField,              ///< F = W - 2f <= 0
    CircleTooHigh,        ///< a circular arc rising more than S / 2
    UndersideFolds,       ///< f not below the smallest radius of curvature on the lower side
    PicketsDoNotFit,      ///< the given k with k t > F
    MiddleRailOutside,    ///< a middle rail not between the bottom rail and the top rail's underside
    NoPicketCountKeepsGap ///< more than kMostPickets would be needed
};

struct GateRefused {
    GateRefusal reason = GateRefusal::NoSpan;
    double figure = 0;  ///< the folding radius, the field width, a rail's height: what the message names
};

inline constexpr std::int32_t kMostPicketsPerLeaf = 1000;

/// The gate, or why it cannot be made. The inputs are finite; face, gaps and allowance >= 0.
/// A figure beyond the 64-bit range raises FloatingPointError (overflow).
std::variant<WholeGate, GateRefused> ComputeWholeGate(const GateInput& input);

}  // namespace calc
