#include "whole_gate.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "circle_geometry.h"
#include "exact_sum.h"
#include "gate_top_line.h"
#include "plain_real.h"
#include "punch_schedule.h"

namespace calc {
namespace {

using detail::Finite;

// The field between a leaf's stiles as a sum of the given values, so that the refusals and the
// picket count are decided exactly on them: F = O - g_h - g_l - 2 f for one leaf, and for two
// 2 F = O - 2 g_h - g_c - 4 f (scaled by 2 to stay whole).
class ExactField {
public:
    explicit ExactField(const GateInput& in) : in_(in), scale_(in.leaves == 2 ? 2 : 1) {}

    /// Two leaves: S - g_c <= 0, no room for the leaves beside the centre gap.
    bool NoRoomForLeaves() const { return ExactSumAtMostZero({{1, in_.opening}, {-scale_, in_.hingeGap}, {-1, in_.closingGap}}); }
    bool NoField() const { return AtMostZero(0, {}); }
    /// k t > F
    bool TooNarrowFor(std::int64_t k) const {
        return !ExactSumAtMostZero({{-1, in_.opening}, {scale_, in_.hingeGap}, {1, in_.closingGap}, {2 * scale_, in_.face},
                                    {scale_ * k, in_.picketThickness}});
    }
    /// (F - k t) / (k + 1) <= G
    bool KeepsGap(std::int64_t k, double gap) const { return AtMostZero(k, {-scale_ * (k + 1), gap}); }

private:
    // scale (F - k t) + extra <= 0
    bool AtMostZero(std::int64_t k, ExactTerm extra) const {
        return ExactSumAtMostZero({{1, in_.opening}, {-scale_, in_.hingeGap}, {-1, in_.closingGap}, {-2 * scale_, in_.face},
                                   {-scale_ * k, in_.picketThickness}, extra});
    }

    const GateInput& in_;
    std::int64_t scale_;
};

// The span between the posts less the gaps: S <= 0.
bool NoSpan(const GateInput& in) {
    if (in.leaves == 2) {
        return ExactSumAtMostZero({{1, in.opening}, {-2, in.hingeGap}});
    }
    return ExactSumAtMostZero({{1, in.opening}, {-1, in.hingeGap}, {-1, in.closingGap}});
}

// The smallest k >= 0 whose gaps stay within G; none beyond kMostPicketsPerLeaf.
std::optional<std::int64_t> PicketCountForGap(const ExactField& field, double fieldWidth, double thickness, double gap) {
    // A first guess from the rounded figures, then the exact test settles it.
    double guess = std::floor((fieldWidth - gap) / (thickness + gap));
    if (!(guess >= 0)) guess = 0;
    if (guess > kMostPicketsPerLeaf) guess = kMostPicketsPerLeaf;
    auto k = static_cast<std::int64_t>(guess);
    while (k > 0 && field.KeepsGap(k - 1, gap)) --k;
    while (!field.KeepsGap(k, gap)) {
        if (++k > kMostPicketsPerLeaf) return std::nullopt;
    }
    return k;
}

// Picket i's centre line from the field's left end (the stile's inner face): i g + (i - 1/2) t.
double FromField(std::int64_t i, double gap, double thickness) {
    return static_cast<double>(i) * gap + (static_cast<double>(i) - 0.5) * thickness;
}

// The stiles' outer faces from the leaf's outer edge: 0 and W - f.
std::array<double, 2> StileFaces(double width, double f) { return {0.0, width - f}; }

// The lowest point of the top rail's underside over the field of the left leaf (or the only
// one). The underside rises or falls evenly on each side of the gate's centre, so its lowest
// point lies at an end of the field or, for a single leaf (whose ends are alike), at the centre.
double LowestUnderside(const GateTopLine& line, double width, double f, bool single) {
    const double inner = single ? width / 2 : width - f;
    return std::min(line.Below(f, f, true).height, line.Below(inner, f, true).height);
}

// A middle rail (f wide about its centre line) that overlaps the bottom rail or reaches past
// the top rail's underside could not be fitted, whatever the cut list said.
std::optional<double> MiddleRailOutside(const GateInput& in, const GateTopLine& line, double width) {
    if (in.face == 0 || in.middleRails.empty()) return std::nullopt;
    const double half = in.face / 2;
    const double lowest = LowestUnderside(line, width, in.face, in.leaves == 1);
    for (const double height : in.middleRails) {
        if (!(height - half >= in.face && height + half <= lowest)) return height;
    }
    return std::nullopt;
}

double SlopeDegrees(double rise, double run) { return plain::Degrees(plain::Atan(rise / run)); }

// The left leaf (or the only one), from e = 0 to e = W along the top line.
GateLeaf LeftLeaf(const GateInput& in, const GateTopLine& line, double xa, double width, std::int64_t k, double gap) {
    // Which pickets stand left of the gate's centre, or on it, is counted rather than measured,
    // so that rounding cannot move the one under a single leaf's ridge: all of a left leaf's, and
    // a single leaf's first half.
    const bool single = in.leaves == 1;
    const auto leftOfCentre = [&](std::int64_t i) { return !single || 2 * i <= k + 1; };
    const double f = in.face, t = in.picketThickness;
    GateLeaf leaf;
    leaf.from = xa;
    leaf.to = xa + width;
    leaf.clearGap = gap;
    LeafField field{f, width - f, f, t, {}, {}, {}};
    for (std::int64_t i = 1; i <= k; ++i) {
        const double fromField = Finite(FromField(i, gap, t));
        const double e = f + fromField;
        field.pickets.push_back(e);
        field.holes.push_back(fromField);
        field.leftOfCentre.push_back(leftOfCentre(i));
        const GateTopLine::Point underside = line.Below(e, f, leftOfCentre(i));
        GatePicket& picket = leaf.pickets.emplace_back();
        picket.number = static_cast<std::int32_t>(i);
        picket.x = xa + e;
        picket.length = Finite(underside.height - f);
        picket.cutLength = Finite(picket.length + in.allowance);
        if (!(line.IsRoof() && single && 2 * i == k + 1)) picket.cutAngle = underside.slopeAngle;
    }
    if (f == 0) return leaf;  // a frameless panel
    for (const double left : StileFaces(width, f)) {
        GateStile& stile = leaf.stiles.emplace_back();
        stile.x = xa + left;
        stile.leftEdge = Finite(line.Height(left));
        stile.rightEdge = Finite(line.Height(left + f));
        stile.cutAngle = SlopeDegrees(line.HeightDifference(left, left + f), f);
    }
    leaf.bottomRail = StraightRail(field);
    for (const double height : in.middleRails) leaf.middleRails.push_back({height, StraightRail(field)});
    leaf.topRail = TopRail(line, field);
    return leaf;
}

// A rail piece seen from the other side: its holes measured from the other end.
GateRailPiece Mirrored(const GateRailPiece& piece, std::int64_t k) {
    GateRailPiece mirrored{piece.length, {}};
    for (auto hole = piece.holes.rbegin(); hole != piece.holes.rend(); ++hole) {
        mirrored.holes.push_back({static_cast<std::int32_t>(k + 1 - hole->picket), piece.length - hole->position, hole->slotLength});
    }
    return mirrored;
}

// The right leaf of a double gate: the left one mirrored about the gate's centre.
GateLeaf RightLeaf(const GateLeaf& left, const GateInput& in, double xb, double width, std::int64_t k) {
    const double f = in.face;
    GateLeaf leaf;
    leaf.from = xb - width;
    leaf.to = xb;
    leaf.clearGap = left.clearGap;
    for (auto picket = left.pickets.rbegin(); picket != left.pickets.rend(); ++picket) {
        GatePicket mirrored = *picket;
        mirrored.number = static_cast<std::int32_t>(k + 1 - picket->number);
        mirrored.x = xb - (f + FromField(picket->number, left.clearGap, in.picketThickness));
        if (mirrored.cutAngle) mirrored.cutAngle = -*mirrored.cutAngle;
        leaf.pickets.push_back(mirrored);
    }
    for (std::size_t i = left.stiles.size(); i-- > 0;) {
        const GateStile& stile = left.stiles[i];
        leaf.stiles.push_back({xb - (StileFaces(width, f)[i] + f), stile.rightEdge, stile.leftEdge, -stile.cutAngle});
    }
    if (left.bottomRail) leaf.bottomRail = Mirrored(*left.bottomRail, k);
    for (const GateMiddleRail& rail : left.middleRails) leaf.middleRails.push_back({rail.height, Mirrored(rail.rail, k)});
    for (auto piece = left.topRail.rbegin(); piece != left.topRail.rend(); ++piece) leaf.topRail.push_back(Mirrored(*piece, k));
    return leaf;
}

}  // namespace

std::variant<WholeGate, GateRefused> ComputeWholeGate(const GateInput& in) {
    const bool two = in.leaves == 2;
    const ExactField exact(in);
    if (NoSpan(in)) return GateRefused{GateRefusal::NoSpan, 0};
    if (two && exact.NoRoomForLeaves()) return GateRefused{GateRefusal::LeafCannotStand, 0};
    const double xa = in.hingeGap;
    const double xb = Finite(in.opening - (two ? in.hingeGap : in.closingGap));
    WholeGate gate;
    gate.span = Finite(xb - xa);
    gate.leafWidth = two ? (gate.span - in.closingGap) / 2 : gate.span;
    const double field = gate.leafWidth - 2 * in.face;
    if (exact.NoField()) return GateRefused{GateRefusal::NoField, field};
    if (RoutineOf(in.shape) == BarRoutine::Circle && 2 * std::fabs(in.rise) > gate.span) {
        return GateRefused{GateRefusal::CircleTooHigh, gate.span / 2};
    }
    const GateTopLine line(in.shape, gate.span, in.height, in.rise);
    if (const auto folding = line.FoldingDistance(); folding && in.face > 0 && !(in.face < *folding)) {
        return GateRefused{GateRefusal::UndersideFolds, *folding};
    }
    if (const auto rail = MiddleRailOutside(in, line, gate.leafWidth)) return GateRefused{GateRefusal::MiddleRailOutside, *rail};
    std::int64_t k = in.pickets.value_or(0);
    if (in.maxGap) {
        const auto count = PicketCountForGap(exact, field, in.picketThickness, *in.maxGap);
        if (!count) return GateRefused{GateRefusal::NoPicketCountKeepsGap, field};
        k = *count;
        if (exact.TooNarrowFor(k)) return GateRefused{GateRefusal::NoPicketCountKeepsGap, field};  // pickets wider than G
    } else if (exact.TooNarrowFor(k)) {
        return GateRefused{GateRefusal::PicketsDoNotFit, field};
    }
    const double gap = (field - static_cast<double>(k) * in.picketThickness) / static_cast<double>(k + 1);
    gate.leaves.push_back(LeftLeaf(in, line, xa, gate.leafWidth, k, gap));
    if (two) gate.leaves.push_back(RightLeaf(gate.leaves.front(), in, xb, gate.leafWidth, k));
    return gate;
}

}  // namespace calc
