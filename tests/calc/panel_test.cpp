// One panel from its texts: each refusal comes back as a value naming its reason and field, and
// a panel that passes carries its table, figures and pieces.
#include <gtest/gtest.h>

#include "max_gap.h"
#include "panel.h"

namespace {

using Reason = calc::PanelRefusalReason;

// The worked example: A 2000, B 1000, C 300, t 20, p 5.
calc::PanelInput Worked(calc::Shape shape = calc::Shape::Arc) {
    // Fields not set here keep their defaults, so each test adds just the option it is about.
    calc::PanelInput input;
    input.fields = {"2000", "1000", "300", "20", "5"};
    input.shape = shape;
    return input;
}

TEST(Panel, EachRefusalNamesItsReasonAndField) {
    struct Case {
        const char* what;
        calc::PanelInput input;
        Reason reason;
        calc::PanelField field;
        // The offending input and the limit it is measured against; both stay 0 for refusals that
        // carry no numbers.
        double given, figure;
    };
    std::vector<Case> cases;
    {
        calc::PanelInput in = Worked();
        in.fields.thickness = "2x";
        cases.push_back({"a field that is no number", in, Reason::FieldsFail, calc::PanelField::Thickness, 0, 0});
    }
    {
        calc::PanelInput in = Worked(calc::Shape::CircularArc);
        // The span is the width less one bar thickness, so 20 - 20 leaves nothing to divide.
        in.fields.width = "20";
        cases.push_back({"no span", in, Reason::NoSpan, calc::PanelField::Width, 0, 0});
    }
    {
        calc::PanelInput in = Worked(calc::Shape::InvertedCircularArc);
        // Half the span is (2000 - 20) / 2 = 990, and a rise equal to it would be an exact
        // semicircle, so 991 is the first whole number beyond.
        in.fields.rise = "991";  // half the span is 990
        cases.push_back({"more than a semicircle", in, Reason::MoreThanSemicircle, calc::PanelField::Rise, 0, 0});
    }
    {
        calc::PanelInput in = Worked();
        // Even 22 gaps leave 1980 / 22 - 20 = 70 between bars, still above 50. The refusal reports
        // that gap as its figure.
        in.maxGap = 50;
        cases.push_back({"no gap count keeps the gap", in, Reason::NoGapCountKeepsMaxGap, calc::PanelField::MaxGap, 50,
                         calc::ClearGap(2000, 20, 22)});
    }
    {
        calc::PanelInput in = Worked(calc::Shape::InvertedCircularArc);
        // From half the span and the rise: (990² + 300²) / (2 · 300) = 1783.5. A rail exactly at
        // the radius is already refused.
        in.railHeight = 1783.5;  // the radius
        cases.push_back({"a rail as high as the radius", in, Reason::RailNotBelowRadius, calc::PanelField::RailHeight,
                         1783.5, 1783.5});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto computed = calc::ComputePanel(c.input, ".");
        // Checked before std::get, which would throw on the other alternative and hide which case
        // went wrong.
        ASSERT_TRUE(std::holds_alternative<calc::PanelRefusal>(computed));
        const calc::PanelRefusal& refusal = std::get<calc::PanelRefusal>(computed);
        EXPECT_EQ(refusal.reason, c.reason);
        EXPECT_EQ(refusal.field, c.field);
        EXPECT_EQ(refusal.given, c.given);
        EXPECT_EQ(refusal.figure, c.figure);
        // Only failing fields bring a ready message; for the other reasons it is empty, and a
        // caller has to build its text from reason, field and numbers.
        EXPECT_EQ(refusal.message.empty(), c.reason != Reason::FieldsFail);
    }
}

TEST(Panel, APassingPanelCarriesItsTableFiguresAndPieces) {
    calc::PanelInput input = Worked(calc::Shape::CircularArc);
    input.gapCount = 4;
    input.railHeight = 40;
    input.massPerMetre = 2;
    const auto computed = calc::ComputePanel(input, ".");
    ASSERT_TRUE(std::holds_alternative<calc::Panel>(computed));
    const calc::Panel& panel = std::get<calc::Panel>(computed);
    EXPECT_EQ(panel.gapCount, 4);
    // Pieces and table rows run in parallel by index, so the sizes must agree before the loop
    // reads both.
    ASSERT_EQ(panel.pieces.size(), panel.state.result.rows.size());
    for (std::size_t i = 0; i < panel.pieces.size(); ++i) {
        EXPECT_EQ(panel.pieces[i].bar, panel.state.result.rows[i].number);
        // The cut length is the row's length plus the allowance of 5 from the worked example.
        EXPECT_EQ(panel.pieces[i].cutLength, panel.state.result.rows[i].length + 5);
    }
    EXPECT_EQ(panel.figures.data.topLine.radius, 1783.5);
    ASSERT_TRUE(panel.figures.rail);
    EXPECT_EQ(panel.figures.mass, calc::PerMetre(panel.state.computedTotal, 2));
    // No price was given, so the figure is absent and not zero.
    EXPECT_FALSE(panel.figures.price);
    // The page's stage after its own table gives the same figures.
    calc::PanelFigures figures;
    // A false result means there was no refusal. The gap count is passed separately, since this
    // stage works from a finished table's state; equal results keep both routes in step.
    EXPECT_FALSE(calc::FillPanelFigures(input, panel.state, 4, figures));
    EXPECT_EQ(figures.data.cutAngles, panel.figures.data.cutAngles);
    EXPECT_EQ(figures.rail->centreLength, panel.figures.rail->centreLength);
    EXPECT_EQ(figures.mass, panel.figures.mass);
}

TEST(Panel, TheMaxGapChoosesTheGapCount) {
    calc::PanelInput input = Worked();
    // Ten gaps leave 1980 / 10 - 20 = 178, a hundredth too wide, so the count moves on to eleven,
    // which leaves 160.
    input.maxGap = 177.99;
    const auto computed = calc::ComputePanel(input, ".");
    ASSERT_TRUE(std::holds_alternative<calc::Panel>(computed));
    EXPECT_EQ(std::get<calc::Panel>(computed).gapCount, 11);
}

}  // namespace
