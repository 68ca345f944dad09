/*
 * Checks the layout of a gate of one or two leaves, from the opening down to single pickets, rail
 * holes and cut angles. The tests start from one worked input and change a few of its values;
 * ComputeWholeGate then returns either the finished gate or the reason for a refusal. In a
 * two-leaf gate the right leaf must be the left one read backwards, with lengths, holes and angles
 * equal to the last bit. The refusals sit at or just past their limits, and separate tests show
 * inputs that are still accepted.
 */
#include "whole_gate.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "shapes.h"

namespace calc {
namespace {

// Stricter than == on doubles: 0.0 and -0.0 differ here, so a lost sign in a mirrored angle shows.
std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// The worked gate: an opening of 3000 between the posts, two leaves, hinge gaps 10, centre gap 15.
GateInput WorkedGate(Shape shape) {
    // The numbers the tests expect follow from these: the span is 3000 - 2 * 10 = 2980, a leaf is
    // (2980 - 15) / 2 = 1482.5 wide, and the field between its stiles is 1482.5 - 2 * 40 = 1402.5.
    GateInput in;
    in.opening = 3000;
    in.leaves = 2;
    in.hingeGap = 10;
    in.closingGap = 15;
    in.height = 1500;
    in.shape = shape;
    in.rise = 250;
    in.face = 40;
    in.picketThickness = 20;
    in.allowance = 3;
    in.maxGap = 110;
    in.middleRails = {400};
    return in;
}

// k is the number of pickets in a leaf. Pickets count from 1, so a hole and its mirror image add
// up to k + 1, as 1 and 10 do for ten pickets. A failed ASSERT ends just this helper; the calling
// test runs on.
void ExpectMirroredRail(const GateRailPiece& left, const GateRailPiece& right, std::size_t k) {
    EXPECT_EQ(Bits(left.length), Bits(right.length));
    ASSERT_EQ(left.holes.size(), right.holes.size());
    for (std::size_t i = 0; i < left.holes.size(); ++i) {
        const GateHole& a = left.holes[i];
        const GateHole& b = right.holes[right.holes.size() - 1 - i];
        EXPECT_EQ(static_cast<std::size_t>(a.picket + b.picket), k + 1);
        // the same hole measured from the other end of the same bar
        EXPECT_EQ(Bits(b.position), Bits(left.length - a.position));
        EXPECT_EQ(Bits(a.slotLength), Bits(b.slotLength));
    }
}

TEST(WholeGate, WorkedGateLeavesMirrorBitForBitInEveryShape) {
    for (const Shape shape : kShapeTestOrder) {
        SCOPED_TRACE(ShapeKeyword(shape));
        const auto computed = ComputeWholeGate(WorkedGate(shape));
        ASSERT_TRUE(std::holds_alternative<WholeGate>(computed));
        const WholeGate& gate = std::get<WholeGate>(computed);
        EXPECT_EQ(gate.span, 2980.0);
        EXPECT_EQ(gate.leafWidth, 1482.5);
        ASSERT_EQ(gate.leaves.size(), 2u);
        const GateLeaf& left = gate.leaves[0];
        const GateLeaf& right = gate.leaves[1];
        // The left leaf ends at 10 + 1482.5, the right one starts 15 further on and ends 10 short
        // of 3000.
        EXPECT_EQ(left.from, 10.0);
        EXPECT_EQ(left.to, 1492.5);
        EXPECT_EQ(right.from, 1507.5);
        EXPECT_EQ(right.to, 2990.0);
        EXPECT_EQ(Bits(left.clearGap), Bits(right.clearGap));
        const std::size_t k = left.pickets.size();
        ASSERT_EQ(k, right.pickets.size());
        // Nine pickets would leave gaps of 122.25; ten leave about 109.3.
        EXPECT_EQ(k, 10u);  // (1402.5 - 20 k) / (k + 1) <= 110 first at k = 10
        for (std::size_t i = 0; i < k; ++i) {
            const GatePicket& a = left.pickets[i];
            const GatePicket& b = right.pickets[k - 1 - i];
            EXPECT_EQ(Bits(a.length), Bits(b.length));
            EXPECT_EQ(Bits(a.cutLength), Bits(b.cutLength));
            ASSERT_EQ(a.cutAngle.has_value(), b.cutAngle.has_value());
            // Mirrored cuts lean the other way, so the angles differ in sign alone.
            if (a.cutAngle) {
                EXPECT_EQ(Bits(*a.cutAngle), Bits(-*b.cutAngle));
            }
            // x runs across the whole opening, so the two sides round differently; their distances
            // from the hinge ends agree closely but need not agree in each bit.
            EXPECT_NEAR(a.x - 10, 2990 - b.x, 1e-12);
        }
        ASSERT_EQ(left.stiles.size(), 2u);
        ASSERT_EQ(right.stiles.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            // Mirroring swaps the two stiles of a leaf and also the two edges of a stile.
            const GateStile& a = left.stiles[i];
            const GateStile& b = right.stiles[1 - i];
            EXPECT_EQ(Bits(a.leftEdge), Bits(b.rightEdge));
            EXPECT_EQ(Bits(a.rightEdge), Bits(b.leftEdge));
            EXPECT_EQ(Bits(a.cutAngle), Bits(-b.cutAngle));
        }
        // At the hinge side the outline has not begun to rise or drop, so the outer edge is
        // exactly the height.
        EXPECT_EQ(left.stiles[0].leftEdge, 1500.0);
        EXPECT_EQ(right.stiles[1].rightEdge, 1500.0);
        ASSERT_TRUE(left.bottomRail && right.bottomRail);
        EXPECT_EQ(left.bottomRail->length, 1402.5);
        ExpectMirroredRail(*left.bottomRail, *right.bottomRail, k);
        ASSERT_EQ(left.middleRails.size(), 1u);
        ExpectMirroredRail(left.middleRails[0].rail, right.middleRails[0].rail, k);
        ASSERT_EQ(left.topRail.size(), 1u);  // the ridge lies in the centre gap, not in a leaf
        ASSERT_EQ(right.topRail.size(), 1u);
        ExpectMirroredRail(left.topRail[0], right.topRail[0], k);
    }
}

TEST(WholeGate, RoofSingleLeafHasTwoTopRailPiecesMitredAtTheRidge) {
    GateInput in = WorkedGate(Shape::Roof);
    in.leaves = 1;
    // The count is given directly, so the gap limit that would otherwise choose it is taken out.
    // An odd count puts the middle picket right under the ridge, where the slope changes sides;
    // its hole goes to the first piece, hence 6 + 5.
    in.pickets = 11;
    in.maxGap.reset();
    const auto computed = ComputeWholeGate(in);
    ASSERT_TRUE(std::holds_alternative<WholeGate>(computed));
    const GateLeaf& leaf = std::get<WholeGate>(computed).leaves.at(0);
    ASSERT_EQ(leaf.topRail.size(), 2u);
    EXPECT_EQ(leaf.topRail[0].holes.size(), 6u);  // picket 6 stands under the ridge
    EXPECT_EQ(leaf.topRail[1].holes.size(), 5u);
    EXPECT_FALSE(leaf.pickets[5].cutAngle.has_value());
}

TEST(WholeGate, FramelessPanelHasNoStilesOrRailsAndPicketsStandFromTheGround) {
    GateInput in = WorkedGate(Shape::CircularArc);
    in.face = 0;
    in.middleRails.clear();
    const auto computed = ComputeWholeGate(in);
    ASSERT_TRUE(std::holds_alternative<WholeGate>(computed));
    // The loop refers into computed, which is why the result has a name: before C++23, looping
    // over a member of the temporary would leave a dangling reference.
    for (const GateLeaf& leaf : std::get<WholeGate>(computed).leaves) {
        EXPECT_TRUE(leaf.stiles.empty());
        EXPECT_FALSE(leaf.bottomRail);
        EXPECT_TRUE(leaf.topRail.empty());
        // Inside the span the arc is above 1500, so a picket that starts at the ground must be
        // longer than that.
        for (const GatePicket& picket : leaf.pickets) EXPECT_GT(picket.length, 1500);
    }
}

TEST(WholeGate, Refusals) {
    struct Case {
        const char* what;
        // A lambda without captures converts to this plain pointer, so a case can work on nothing
        // but its GateInput.
        void (*change)(GateInput&);
        GateRefusal reason;
    };
    // Several cases leave exactly nothing, which is refused like a negative size: 2980 - 2980 for
    // the leaves, 3000 - 2 * 1500 for the span, 1482.5 - 2 * 741.25 for the field. The 71 pickets
    // need 1420 of 1402.5. In {600, 59.9} the bad rail comes second, so checking the first alone
    // would not do.
    const Case cases[] = {
        {"centre gap takes the span", [](GateInput& in) { in.closingGap = 2980; }, GateRefusal::LeafCannotStand},
        {"hinge gaps take the opening", [](GateInput& in) { in.hingeGap = 1500; }, GateRefusal::NoSpan},
        {"frame fills the leaf", [](GateInput& in) { in.face = 741.25; }, GateRefusal::NoField},
        // the sine's smallest radius of curvature, S^2 / (pi^2 C), equal to f
        {"sine underside folds", [](GateInput& in) { in.rise = 2980.0 * 2980.0 / (9.8696044010893586 * 40); }, GateRefusal::UndersideFolds},
        // (a circle's underside cannot fold: R >= S / 2 >= W / 2 > f whenever the field is there)
        {"frame of a semicircle fills the leaf", [](GateInput& in) { in.shape = Shape::CircularArc; in.rise = 1490; in.face = 1490; }, GateRefusal::NoField},
        {"circle beyond a semicircle", [](GateInput& in) { in.shape = Shape::CircularArc; in.rise = 1490.5; }, GateRefusal::CircleTooHigh},
        {"pickets do not fit", [](GateInput& in) { in.maxGap.reset(); in.pickets = 71; }, GateRefusal::PicketsDoNotFit},
        // the frame is 40 wide: a middle rail's centre line lies from 60 up to 20 below the top rail's underside
        {"middle rail on the bottom rail", [](GateInput& in) { in.middleRails = {600, 59.9}; }, GateRefusal::MiddleRailOutside},
        {"middle rail through the arch's top rail at the stiles", [](GateInput& in) { in.middleRails = {in.height - 20}; }, GateRefusal::MiddleRailOutside},
        // under the stiles' top rail (about 1460), through it where the leaves meet (about 1160)
        {"middle rail through an inverted arch's dip",
         [](GateInput& in) { in.shape = Shape::InvertedArc; in.rise = 300; in.middleRails = {1170}; }, GateRefusal::MiddleRailOutside},
        {"middle rail through a single inverted roof's dip",
         [](GateInput& in) { in.leaves = 1; in.shape = Shape::InvertedRoof; in.rise = 300; in.middleRails = {1170}; }, GateRefusal::MiddleRailOutside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GateInput in = WorkedGate(Shape::Arc);
        c.change(in);
        const auto computed = ComputeWholeGate(in);
        ASSERT_TRUE(std::holds_alternative<GateRefused>(computed));
        EXPECT_EQ(std::get<GateRefused>(computed).reason, c.reason);
    }
}

TEST(WholeGate, MiddleRailMayRestOnTheBottomRailAndSitUnderTheTopRail) {
    GateInput in = WorkedGate(Shape::InvertedArc);
    in.rise = 300;
    // With its centre at 60 a rail 40 wide has its lower edge at 40, on top of the bottom rail. At
    // 1100 its upper edge is 1120, under the dip's underside at about 1160.
    in.middleRails = {60, 1100};
    EXPECT_TRUE(std::holds_alternative<WholeGate>(ComputeWholeGate(in)));
    // a semicircle's underside meets the stiles level with its centre, at H
    in = WorkedGate(Shape::CircularArc);
    in.leaves = 1;
    in.rise = 1487.5;  // S / 2
    in.middleRails = {in.height - 20};
    EXPECT_TRUE(std::holds_alternative<WholeGate>(ComputeWholeGate(in)));
    // Half the rail is 20, so its upper edge is now 0.1 above the height instead of level with it.
    in.middleRails = {in.height - 19.9};
    const auto refused = ComputeWholeGate(in);
    ASSERT_TRUE(std::holds_alternative<GateRefused>(refused));
    EXPECT_EQ(std::get<GateRefused>(refused).reason, GateRefusal::MiddleRailOutside);
}

TEST(WholeGate, SeventyPicketsFillTheFieldExactly) {
    GateInput in = WorkedGate(Shape::Arc);
    in.maxGap.reset();
    in.pickets = 70;  // 70 * 20 = 1400 <= 1402.5
    const auto computed = ComputeWholeGate(in);
    ASSERT_TRUE(std::holds_alternative<WholeGate>(computed));
    // The 2.5 left over is shared by 71 gaps, one more than there are pickets.
    EXPECT_NEAR(std::get<WholeGate>(computed).leaves[0].clearGap, 2.5 / 71, 1e-15);
}

}  // namespace
}  // namespace calc
