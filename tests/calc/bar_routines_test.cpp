/*
 * Pins the arc and roof bar routines and their text lines to worked examples. Arc and Roof run a
 * routine and pass its result through Written, which gathers rows, lines, total and label for the
 * checks. Wide tolerances compare with rounded decimals, while the tight ones and the exact totals
 * hold the routines to their own floating-point residue. The failure test calls the routines
 * directly, because Table doesn't carry the failure.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bar_table.h"
#include "float_env.h"
#include "number_text.h"

namespace {

using calc::GateParameters;

struct Table {
    calc::ResultArea area;
    calc::TotalLabel label;
    double total = 0;
};

// After a failure the label stays at its defaults, though the rows and lines made so far are still
// copied.
Table Written(const calc::BarTable& computed) {
    Table table;
    table.area.lines = calc::TableLines(computed, ".");
    table.area.rows = computed.rows;
    table.total = computed.total;
    if (!computed.failure) table.label = {calc::TotalLine(computed.total, "."), true};
    return table;
}

Table Arc(const GateParameters& gate, int gaps, int direction = +1) {
    return Written(calc::ArcBars(direction, gate, gaps));
}

Table Roof(const GateParameters& gate, int gaps, int direction = +1) {
    return Written(calc::RoofBars(direction, gate, gaps));
}

// In order: A, the length of the end bars, C, t, and an amount added per bar in the total alone.
// That is why equal bars of 1000 sum to 1005 each below.
const GateParameters kExample{2000, 1000, 300, 20, 5};

// Compares the held values to the decimals the worked examples give.
void ExpectLengths(const Table& table, const std::vector<double>& lengths, double tolerance = 5e-7) {
    // Stops this helper before it indexes past the rows; the calling test carries on.
    ASSERT_EQ(table.area.rows.size(), lengths.size());
    for (std::size_t i = 0; i < lengths.size(); ++i)
        EXPECT_NEAR(table.area.rows[i].length, lengths[i], tolerance) << "bar " << i + 1;
}

TEST(BarTable, LinesHaveTheirFixedWidths) {
    EXPECT_EQ(calc::CharacterCount(calc::HeaderLine()), 50u);
    EXPECT_EQ(calc::RowLine(9, 1000, 10, "."), "   9.          1000.00             10.0000");
    // From bar 10 the number takes one character more but the gap after it shrinks by two, so the
    // line is one shorter: 41 instead of 42.
    EXPECT_EQ(calc::RowLine(10, 1000, 10, "."), "   10.        1000.00             10.0000");
    EXPECT_EQ(calc::RowLine(9, 1, 1, ".").size(), 42u);
    EXPECT_EQ(calc::RowLine(10, 1, 1, ".").size(), 41u);
    EXPECT_EQ(calc::TotalLine(12555, ","), "Délka materiálu je: 12555");
}

TEST(ArcBars, WorkedExampleBothDirections) {
    const Table arc = Arc(kExample, 10);
    ExpectLengths(arc, {1000, 1092.705098, 1176.335576, 1242.705098, 1285.316955, 1300, 1285.316955, 1242.705098,
                        1176.335576, 1092.705098, 1000});
    // The last bar isn't exactly 1000: the residue of 9.4e-9 is far above the tolerance, so a
    // routine that returned a clean 1000 would fail.
    EXPECT_NEAR(arc.area.rows[10].length, 1000.0000000094, 5e-11);
    EXPECT_NEAR(arc.area.rows[1].centreDistance, 207.9999999980, 5e-11);
    EXPECT_EQ(arc.label.text, "Délka materiálu je: 12949.1254544265");
    EXPECT_TRUE(arc.label.shown);
    // Digits are cut off, not rounded: 1092.705098 shows as 1092.70 and 207.999999998 as 207.999,
    // where rounding would give 1092.71 and 208.000.
    EXPECT_EQ(arc.area.lines[2], "   2.          1092.70             207.999");
    EXPECT_EQ(arc.area.lines.size(), 12u);

    const Table inverted = Arc(kExample, 10, -1);
    ExpectLengths(inverted, {1000, 907.294902, 823.664424, 757.294902, 714.683045, 700, 714.683045, 757.294902,
                             823.664424, 907.294902, 1000});
    EXPECT_EQ(inverted.label.text, "Délka materiálu je: 9160.87454557351");
}

TEST(ArcBars, DegenerateInputsGiveWhatTheFormulasGive) {
    const Table one = Arc(kExample, 1);
    EXPECT_NEAR(one.area.rows[1].length, 1000.0000000943, 5e-11);
    EXPECT_NEAR(one.area.rows[1].centreDistance, 1989.999999802, 5e-10);
    EXPECT_NEAR(one.total, 2010.00000009425, 5e-12);

    const Table equal = Arc({20, 1000, 300, 20, 5}, 10);  // t = A: every bar is an end bar
    for (const auto& row : equal.area.rows) {
        EXPECT_EQ(row.length, 1000);
        EXPECT_EQ(row.centreDistance, 10);
    }
    EXPECT_EQ(equal.total, 11 * 1005);

    EXPECT_EQ(Arc({2000, 1000, 0, 20, 5}, 10).total, 11 * 1005);  // C = 0
    EXPECT_EQ(Arc(kExample, 0).total, 1005);

    // With -1 gaps there are no bars, but the header and a total of 0 still appear.
    const Table none = Arc(kExample, -1);
    EXPECT_EQ(none.area.lines.size(), 1u);
    EXPECT_EQ(none.label.text, "Délka materiálu je: 0");

    // Lengths below 0 aren't refused here: the middle bar is 100 - 300 = -200, and the total adds
    // the negative lengths as they are.
    ExpectLengths(Arc({2000, 100, 300, 20, 5}, 4, -1), {100, -112.132034, -200, -112.132034, 100});
    EXPECT_NEAR(Arc({2000, 100, 300, 20, 5}, 4, -1).total, -199.2640687438, 5e-11);

    // The step is (10 - 20) / 4 = -2.5, so the centres run 10, 7.5, 5, 2.5 and about 0.
    const Table wide = Arc({10, 1000, 300, 20, 5}, 4);  // t > A: the step is negative
    ExpectLengths(wide, {1000, 1212.132034, 1300, 1212.132034, 1000});
    EXPECT_NEAR(wide.area.rows[3].centreDistance, 2.5, 5e-7);
    EXPECT_NEAR(wide.area.rows[4].centreDistance, 2.5e-10, 1e-11);
}

TEST(RoofBars, WorkedExamplesEvenAndOdd) {
    const Table even = Roof(kExample, 10);
    // Each gap rises by 300 / 5 = 60 up to the one middle bar at 1300.
    ExpectLengths(even, {1000, 1060, 1120, 1180, 1240, 1300, 1240, 1180, 1120, 1060, 1000});
    EXPECT_NEAR(even.area.rows[1].length, 1059.9999999994, 5e-11);
    EXPECT_NEAR(even.area.rows[5].length, 1299.9999999970, 5e-11);
    EXPECT_NEAR(even.area.rows[6].length, 1240.0000000006, 5e-11);
    EXPECT_NEAR(even.area.rows[10].length, 1000.0000000030, 5e-11);
    // 12500 of bars plus 11 times 5, compared exactly although single bars carry a residue.
    EXPECT_EQ(even.total, 12555);

    const Table odd = Roof(kExample, 9);
    // Nine gaps put the peak between bars 5 and 6. Each gap rises by 300 / 4.5 = 66.67, so both
    // stop at 1266.67 and no bar reaches 1300.
    ExpectLengths(odd, {1000, 1066.666667, 1133.333333, 1200, 1266.666667, 1266.666667, 1200, 1133.333333,
                        1066.666667, 1000});
    EXPECT_EQ(odd.area.rows[4].length, odd.area.rows[5].length);
    EXPECT_EQ(odd.area.rows[9].length, 1000);
    EXPECT_EQ(odd.label.text, "Délka materiálu je: 11383.3333333185");

    EXPECT_EQ(Roof(kExample, 10, -1).label.text, "Délka materiálu je: 9555");
    ExpectLengths(Roof(kExample, 9, -1), {1000, 933.333333, 866.666667, 800, 733.333333, 733.333333, 800,
                                          866.666667, 933.333333, 1000});
    EXPECT_EQ(Roof(kExample, 9, -1).label.text, "Délka materiálu je: 8716.66666668149");
}

TEST(RoofBars, DegenerateInputs) {
    const Table one = Roof(kExample, 1);
    // The tolerance of 0 asks for exactly 1000: with one gap both bars are end bars and have no
    // rise.
    ExpectLengths(one, {1000, 1000}, 0);
    EXPECT_EQ(one.total, 2010);
    EXPECT_EQ(Roof({20, 1000, 300, 20, 5}, 10).total, 11 * 1005);  // t = A
    EXPECT_EQ(Roof({2000, 1000, 0, 20, 5}, 9).total, 10 * 1005);   // C = 0
    EXPECT_EQ(Roof(kExample, -3).area.lines.size(), 1u);
    // t > A, N even: the bars come falling first, then rising.
    ExpectLengths(Roof({10, 1000, 300, 20, 5}, 4), {1150, 1000, 850, 1450, 1600});
    const Table odd = Roof(kExample, 9);
    EXPECT_EQ(odd.area.lines[9].substr(0, 15), "   9.          ");
    EXPECT_EQ(odd.area.lines[10].substr(0, 15), "   10.        1");
}

TEST(BarRoutines, AFailureStopsWhereItHappensAndKeepsTheRowsBeforeIt) {
    // The total of bars of 9e307 passes the largest double at the second bar.
    const GateParameters huge{2000, 9e307, 300, 20, 5};
    const calc::BarTable arc = calc::ArcBars(+1, huge, 10);
    EXPECT_EQ(arc.failure, calc::FloatFailure::Overflow);
    EXPECT_EQ(calc::TableLines(arc, ".").size(), 2u);  // header and bar 1; bar 2's total overflowed before its row

    const calc::BarTable roof = calc::RoofBars(+1, huge, 10);
    EXPECT_EQ(roof.failure, calc::FloatFailure::Overflow);
    EXPECT_EQ(calc::TableLines(roof, ".").size(), 3u);  // the roof writes a row before adding it to the total

    // A - t is 3.4e308, beyond the largest double. It fails before the table starts, so not even
    // the header is written.
    const calc::BarTable step = calc::ArcBars(+1, {1.7e308, 1, 1, -1.7e308, 1}, 1);  // the step overflows
    EXPECT_EQ(step.failure, calc::FloatFailure::Overflow);
    EXPECT_FALSE(step.started);
    EXPECT_TRUE(calc::TableLines(step, ".").empty());
    // The same call with ordinary numbers reports no failure.
    EXPECT_FALSE(calc::ArcBars(+1, {2000, 1000, 300, 20, 5}, 10).failure);
}

}  // namespace
