/*
 * Runs the compute command on five field texts and checks what it leaves in a ComputeState: stored
 * parameters, table lines, total, shape name and print button flag. Several tests run the command
 * twice on one state, because what survives from the earlier run is part of the contract. The last
 * test feeds such a state to the report builder, which must describe the computed table and not
 * later edits.
 */
#include <gtest/gtest.h>

#include "compute_command.h"
#include "float_env.h"
#include "report_lines.h"

namespace {

using calc::Field;
using calc::FieldTexts;
using calc::Shape;
using calc::ShapeFlags;

const FieldTexts kExample{"2000", "1000", "300", "20", "5"};
// Every field name carries its own leading and trailing space, so two neighbouring names are
// separated by two spaces in the expected messages.
const std::string kStart = "Byly španě zadány tyto ůdaje : ";

// Fixes the gap count at 10 and the separator at a point, so the line counts and totals below all
// rest on ten gaps. The state is the caller's and is changed in place.
calc::ComputeOutcome Compute(const FieldTexts& fields, calc::ComputeState& state, Shape shape = Shape::Arc) {
    return calc::RunComputeCommand(fields, ShapeFlags::Only(shape), 10, ".", state);
}

TEST(ComputeCommand, NamesEveryFailingFieldInReadOrder) {
    calc::ComputeState state;
    // Leftover lines put in by hand show that a failing run still empties the table.
    state.result.lines = {"   ", ""};
    const auto outcome = Compute({}, state);
    EXPECT_EQ(outcome.message, kStart + " ŠÍŘKA  VÝŠKA  PŘVÝŠENÍ  TLOUŠŤKA  PŘÍDAVKY ");
    EXPECT_TRUE(state.result.lines.empty());
    EXPECT_FALSE(state.printButtonShown);
    EXPECT_FALSE(state.total.shown);

    EXPECT_EQ(Compute({"1", "1", "1", "", ""}, state).message, kStart + " TLOUŠŤKA  PŘÍDAVKY ");
    EXPECT_EQ(Compute({"1", "1", "", "1", "1"}, state).message, kStart + " PŘVÝŠENÍ ");
    EXPECT_TRUE(Compute({".", ".", ".", ".", "."}, state).Passed());  // a lone point is 0
}

TEST(ComputeCommand, StoresEveryFieldEvenWhenSomeFail) {
    calc::ComputeState state;
    // A failing text stores what was read up to the error: "12.5x" gives 125 because the decimal
    // shift comes after the last digit, and "-3a" gives 3 because the sign is applied at the end.
    Compute({"12.5x", "", "7", "-3a", "1e2"}, state);
    EXPECT_EQ(state.parameters.gateWidth, 125);
    EXPECT_EQ(state.parameters.endHeight, 0);
    EXPECT_EQ(state.parameters.rise, 7);
    EXPECT_EQ(state.parameters.barThickness, 3);
    EXPECT_EQ(state.parameters.allowance, 100);
}

TEST(ComputeCommand, ValuesBeyondTheDoubleRangeFailAndKeepTheParameter) {
    // Unlike a malformed text, a value out of range leaves the old parameter alone. 1e400 and
    // -1e999 still fit the extended format and are too large only for a double; 1e5000 is too
    // large for both.
    for (const char* text : {"1e400", "1e9999", "1e5000", "-1e999"}) {
        calc::ComputeState state;
        state.parameters.rise = 42;
        FieldTexts fields = kExample;
        fields.rise = text;
        const auto outcome = Compute(fields, state);
        EXPECT_EQ(outcome.failedFields, std::vector<Field>{Field::Rise}) << text;
        EXPECT_EQ(outcome.message, kStart + " PŘVÝŠENÍ ");
        EXPECT_EQ(state.parameters.rise, 42);
    }
}

TEST(ComputeCommand, AFailedRunAfterAPassingOneHidesTotalAndPrintButton) {
    calc::ComputeState state;
    ASSERT_TRUE(Compute(kExample, state, Shape::Roof).Passed());
    EXPECT_TRUE(state.printButtonShown);
    EXPECT_TRUE(state.total.shown);
    EXPECT_EQ(state.shapeName, "STŘECHA");

    FieldTexts broken = kExample;
    broken.width = "";
    EXPECT_FALSE(Compute(broken, state).Passed());
    EXPECT_TRUE(state.result.lines.empty());
    EXPECT_FALSE(state.printButtonShown);
    EXPECT_FALSE(state.total.shown);
    // The total is hidden but its text stays. 12555 is eleven bars of 1000, plus 300 times 5 for
    // the slope (0, 0.2 ... 1 ... 0.2, 0), plus an allowance of 5 per bar.
    EXPECT_EQ(state.total.text, "Délka materiálu je: 12555");
    EXPECT_EQ(state.shapeName, "STŘECHA");
    EXPECT_EQ(state.computedParameters.gateWidth, 2000);  // the report still describes the last table
}

TEST(ComputeCommand, EachRunReplacesTheTable) {
    calc::ComputeState state;
    Compute(kExample, state);
    Compute(kExample, state, Shape::InvertedRoof);
    EXPECT_EQ(state.result.lines.size(), 12u);
    EXPECT_EQ(state.shapeName, "OBRÁCENÁ STŘECHA");
    // The inverted roof subtracts the same 1500 that the roof adds: 11000 - 1500 + 55 = 9555.
    EXPECT_EQ(state.total.text, "Délka materiálu je: 9555");
}

TEST(ComputeCommand, WithoutAWindowEveryCheckedShapeRunsInTurn) {
    calc::ComputeState state;
    ShapeFlags both{true, false, false, true};
    calc::RunComputeCommand(kExample, both, 10, ".", state);
    // The table is cleared once per run, not once per shape, so two shapes append 12 lines each
    // and the name left behind is that of the last one.
    EXPECT_EQ(state.result.lines.size(), 24u);
    EXPECT_EQ(state.shapeName, "OBRÁCENÁ STŘECHA");

    calc::ComputeState untouched;
    untouched.shapeName = "OBLOUK";
    calc::RunComputeCommand(kExample, ShapeFlags{false, false, false, false}, 10, ".", untouched);
    EXPECT_TRUE(untouched.result.lines.empty());
    EXPECT_EQ(untouched.shapeName, "OBLOUK");
    EXPECT_TRUE(untouched.printButtonShown);
}

TEST(ComputeCommand, AFloatingPointFailureKeepsWhatWasDone) {
    calc::ComputeState state;
    ASSERT_TRUE(Compute(kExample, state, Shape::Roof).Passed());
    FieldTexts huge = kExample;
    // One bar of 9e307 fits a double, but two add up to 1.8e308, just past the largest double, so
    // the failure comes in the middle of the table.
    huge.endHeight = "9e307";
    EXPECT_THROW(Compute(huge, state), calc::FloatingPointError);
    EXPECT_EQ(state.result.lines.size(), 2u);
    EXPECT_EQ(state.shapeName, "STŘECHA");
    EXPECT_EQ(state.total.text, "Délka materiálu je: 12555");
    EXPECT_EQ(state.parameters.endHeight, 9e307);
    // The new height is already stored, while the copy used for reports keeps the value of the
    // last completed run.
    EXPECT_EQ(state.computedParameters.endHeight, 1000);
}

TEST(ReportLines, DescribeTheLastPassingRun) {
    calc::ComputeState state;
    Compute({"2000", "1000", "12.5", "20", "5"}, state, Shape::InvertedArc);
    state.parameters.rise = 99;  // a field edited after computing
    // The rise comes out as 12,5000 and not 99, so the report reads the computed copy. The comma
    // applies to the parameters; the total line is taken over as the run wrote it.
    const auto lines = calc::ReportLines(state, {"Autor    a@example.org", "https://example.org"}, ",");
    const std::vector<std::string> expected = {
        "Provedení tvaru = OBRÁCENÝ OBLOUK",
        "Délka plotu = 2000,00mm",
        "Výška v kraji plotu = 1000,00mm",
        "Velikost převýšení = 12,5000mm",
        "Tloušťka tyčky = 20,0000mm",
        "Přídavky na obrábění = 5,00000mm",
        state.total.text,
        "",
        "Autor    a@example.org",
        "https://example.org",
    };
    EXPECT_EQ(lines, expected);
}

}  // namespace
