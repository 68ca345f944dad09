// gate-bars end to end: the circular arcs, the workshop block and its options, their errors.
// The figures themselves are checked against mpmath in tests/reference/workshop_reference.py.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "panel.h"
#include "run_gate_bars.h"

namespace {

std::vector<std::string> Circle(std::vector<std::string> more = {}) {
    // The base options go in front, so an option the caller repeats comes later and wins. The
    // workshop test relies on this when it passes a decimal comma after the point set here.
    more.insert(more.begin(), {"--shape", "circular-arc", "--gaps", "4", "--decimal-separator", "."});
    return WorkedExample(more);
}

// The end bars' centres are 1980 mm apart and the rise is 300, so the radius is (990^2 + 300^2) /
// 600 = 1783.5. Bar 2 stands 495 mm from the middle, where the circle is 229.93 above the ends,
// which gives 1229.93. The total also includes the 5 mm allowance for each of the five bars.
TEST(GateBarsCircle, TheWorkedExampleAsACircle) {
    const GateBarsRun run = RunGateBars(Circle());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "č.tyčky        délka             od kraje na střed\n"
              "   1.          1000.00             10.0000\n"
              "   2.          1229.93             505.000\n"
              "   3.          1300.00             1000.00\n"
              "   4.          1229.93             1495.00\n"
              "   5.          1000.00             1990.00\n"
              "Délka materiálu je: 5784.86285106364\n");
    const GateBarsRun inverted = RunGateBars(WorkedExample({"--shape", "inverted-circular-arc", "--gaps", "4",
                                                            "--decimal-separator", ".", "--report"}));
    // The same 229.93 is now taken away from 1000 instead of added. Only the start of the row is
    // matched, without its position column.
    EXPECT_NE(inverted.out.find("   2.          770.068"), std::string::npos) << inverted.out;
    EXPECT_NE(inverted.out.find("Provedení tvaru = OBRÁCENÝ KRUHOVÝ OBLOUK\n"), std::string::npos);
}

// The workshop block may only be appended: what came before it must stay byte for byte the same.
TEST(GateBarsWorkshop, TheBlockFollowsTheTotalAndTheReportAndNothingElseChanges) {
    const GateBarsRun plain = RunGateBars(Circle({"--report"}));
    const GateBarsRun run = RunGateBars(Circle({"--report", "--workshop", "--rail-height", "40", "--mass-per-metre",
                                                "0.785", "--price-per-metre", "30", "--decimal-separator", ","}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The baseline needs the same decimal comma as the run under test, since the plain run above
    // prints points and could not be a prefix of it.
    const std::string commaPlain = RunGateBars(Circle({"--report", "--decimal-separator", ","})).out;
    // Asserted because the substr below is meaningful, and certain not to throw, only when the
    // output really starts with this text.
    ASSERT_TRUE(run.out.starts_with(commaPlain));
    // The clear gap is 1980 / 4 - 20 = 475. The rail's radii are the arc's 1783.5 plus 0, 20 and
    // 40, and its length before bending is taken on the middle one. Cut angles change sign past
    // the middle bar. The mass is 5.78486 m * 0.785 = 4.54 and the price 5.78486 * 30 = 173.55.
    EXPECT_EQ(run.out.substr(commaPlain.size()),
              "\n"
              "Dílenské údaje:\n"
              "Světlá mezera mezi tyčkami = 475,0mm\n"
              "Délka horní linie = 2099,1mm\n"
              "Poloměr oblouku = 1783,5mm\n"
              "Středový úhel oblouku = 67,4°\n"
              "Výška madla = 40,0mm\n"
              "Poloměr madla: vnitřní = 1783,5mm, střední = 1803,5mm, vnější = 1823,5mm\n"
              "Délka madla před ohnutím (střednice) = 2122,6mm\n"
              "Úhly řezu horních konců:\n"
              "   1.          33,7°\n"
              "   2.          16,1°\n"
              "   3.          0,0°\n"
              "   4.          -16,1°\n"
              "   5.          -33,7°\n"
              "Hmotnost materiálu = 4,54kg\n"
              "Cena materiálu = 173,55\n");
    EXPECT_NE(plain.out, run.out);
    // A roof bar under the ridge has the angles of both slopes.
    const GateBarsRun roof = RunGateBars(WorkedExample({"--shape", "roof", "--gaps", "2", "--workshop"}));
    // The slope is the angle whose tangent is 300 / 990, about 16.9 degrees. With two gaps the
    // second bar stands exactly under the ridge, hence the plus-minus sign on its row.
    EXPECT_NE(roof.out.find("Sklon střechy = 16.9°\n"), std::string::npos) << roof.out;
    EXPECT_NE(roof.out.find("   2.          ±16.9°\n"), std::string::npos) << roof.out;
}

// JSON tells two cases apart: a figure that the shape does not define is present as null, while a
// figure nobody asked for has no key.
TEST(GateBarsWorkshop, JsonHoldsTheFiguresWithNullWhereUndefined) {
    const auto arc = nlohmann::json::parse(RunGateBars(WorkedExample({"--format", "json", "--gaps", "2"})).out);
    // 1980 / 2 - 20 = 970.
    EXPECT_EQ(arc.at("clearGap"), 970);
    // The default arc is a sine curve, which has no single radius or central angle.
    EXPECT_TRUE(arc.at("topLine").at("radius").is_null());
    EXPECT_TRUE(arc.at("topLine").at("angle").is_null());
    // No rail height, mass or price option was passed, so these keys must be absent, not null.
    EXPECT_FALSE(arc.contains("rail") || arc.contains("mass") || arc.contains("price"));
    const auto roof = nlohmann::json::parse(RunGateBars(WorkedExample({"--format", "json", "--gaps", "2",
                                                                       "--shape", "inverted-roof"})).out);
    // Index 1 is the middle of three bars. Two slopes meet above it, so no single number fits; the
    // text form shows a plus-minus angle there instead.
    EXPECT_TRUE(roof.at("bars").at(1).at("cutAngle").is_null());
    EXPECT_TRUE(roof.at("topLine").at("radius").is_null());
    const auto circle = nlohmann::json::parse(RunGateBars(Circle({"--format", "json", "--stock", "6000", "--kerf", "3",
                                                                  "--mass-per-metre", "2", "--price-per-metre", "10"})).out);
    EXPECT_EQ(circle.at("topLine").at("radius"), 1783.5);
    // The stock plan counts the whole 6 m bar, 6 * 2 = 12 and 6 * 10 = 60, although the pieces
    // need only about 5.8 m of it.
    EXPECT_EQ(circle.at("stockPlan").at("mass"), 12);
    EXPECT_EQ(circle.at("stockPlan").at("price"), 60);
    const auto flat = nlohmann::json::parse(RunGateBars(WorkedExample({"--format", "json", "--shape", "circular-arc",
                                                                       "--rise", "0", "--rail-height", "40"})).out);
    // With no rise the circular arc is a straight line. Its radius is undefined, but the lengths
    // still are: both equal the 1980 mm between the outer bar centres.
    EXPECT_TRUE(flat.at("rail").at("centreRadius").is_null());
    EXPECT_EQ(flat.at("rail").at("centreLength"), 1980);
    EXPECT_EQ(flat.at("topLine").at("length"), 1980);
}

TEST(GateBarsWorkshop, FiguresBeyondTheRangeAreNullAndTheTableStands) {
    // The sine's top line at C = 9e251 would need (pi C / w)^2: no such 64-bit number.
    const GateBarsRun run = RunGateBars(WorkedExample({"--format", "json", "--rise", "9e251", "--thickness", "39.51"}));
    // A figure that overflows must not fail the run: squaring 9e251 gives about 8e503, far beyond
    // the largest double, near 1.8e308.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto document = nlohmann::json::parse(run.out);
    EXPECT_TRUE(document.at("topLine").at("length").is_null());
    EXPECT_TRUE(document.at("bars").at(0).at("cutAngle").is_null());
    // The first bar stands where the top line starts, so its length is the end height, whatever
    // the rise.
    EXPECT_EQ(document.at("bars").at(0).at("length"), 1000);
}

TEST(GateBarsMaxGap, ChoosesTheGapCountAndSaysWhenNoneKeepsTheGap) {
    // Exit status is not checked here, but a refused run prints nothing to stdout, and parsing
    // that throws, which fails the test.
    const auto gapCount = [](const std::string& maxGap) {
        const GateBarsRun run = RunGateBars(WorkedExample({"--format", "json", "--max-gap", maxGap}));
        return nlohmann::json::parse(run.out).at("gapCount").get<int>();
    };
    // The limit is inclusive: ten gaps leave exactly 1980 / 10 - 20 = 178, and that is accepted.
    // At 177.99 ten no longer fit, so the next count, eleven with 160 each, is chosen.
    EXPECT_EQ(gapCount("178"), 10);
    EXPECT_EQ(gapCount("177.99"), 11);
    // A limit wider than the gate still gives one gap, never zero.
    EXPECT_EQ(gapCount("1e9"), 1);
    const GateBarsRun none = RunGateBars(WorkedExample({"--max-gap", "50"}));
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_EQ(none.out, "");
    // At 22 gaps the clear gap is 1980 / 22 - 20 = 70, still above 50, so the run is refused and
    // names the narrowest gap it could reach.
    EXPECT_EQ(none.err, "gate-bars: even 22 gaps leave a clear gap of 70 mm, more than --max-gap 50 mm\n");
    // A field that is no number is reported as always, whatever --max-gap asks.
    const GateBarsRun bad = RunGateBars({"--width", "", "--end-height", "1000", "--rise", "300", "--thickness", "20",
                                         "--allowance", "5", "--max-gap", "100"});
    EXPECT_EQ(bad.exitCode, 2);
    // Both refusals exit with 2, so it is the field's name in stderr that shows which one
    // happened.
    EXPECT_NE(bad.err.find("ŠÍŘKA"), std::string::npos);
}

TEST(GateBarsWorkshop, RefusalsAndUsageErrors) {
    struct Case {
        std::vector<std::string> args;
        // 2 when the options are well formed but the gate cannot be made, 64 when the command line
        // itself is wrong.
        int status;
        std::string err;  // the start of the first line of stderr
    };
    // Several rows sit right at a limit. The rise may be at most half of 1980, so 990.0001 is just
    // too much. A rail height equal to the 1783.5 radius is refused because inside a concave arc
    // the rail's inner radius would shrink to zero. The rows with --workshop or --format json
    // supply an output that shows the figure, so the refusal tested is the intended one.
    const std::vector<Case> cases = {
        {WorkedExample({"--shape", "circular-arc", "--rise", "990.0001"}), 2, "gate-bars: a circular arc can rise at most half"},
        {WorkedExample({"--shape", "inverted-circular-arc", "--rise", "-991"}), 2, "gate-bars: a circular arc can rise"},
        {WorkedExample({"--shape", "circular-arc", "--thickness", "2000"}), 2, "gate-bars: a circular arc needs room"},
        {WorkedExample({"--shape", "inverted-circular-arc", "--rail-height", "1783.5", "--format", "json"}), 2,
         "gate-bars: --rail-height 1783.5 mm is not below the radius of the concave arc, 1783.5 mm"},
        {WorkedExample({"--rail-height", "40", "--workshop"}), 64, "gate-bars: --rail-height goes only with --shape circular-arc"},
        {WorkedExample({"--shape", "circular-arc", "--rail-height", "0", "--workshop"}), 64, "gate-bars: --rail-height must be"},
        {WorkedExample({"--max-gap", "100", "--gaps", "4"}), 64, "gate-bars: --max-gap chooses the number of gaps"},
        {WorkedExample({"--max-gap", "0"}), 64, "gate-bars: --max-gap must be a number of millimetres above 0"},
        {WorkedExample({"--max-gap", "abc"}), 64, "gate-bars: --max-gap must be"},
        {WorkedExample({"--mass-per-metre", "-1", "--workshop"}), 64, "gate-bars: --mass-per-metre must be"},
        {WorkedExample({"--price-per-metre", "x", "--workshop"}), 64, "gate-bars: --price-per-metre must be"},
        {WorkedExample({"--mass-per-metre", "1"}), 64, "gate-bars: --rail-height, --mass-per-metre and --price-per-metre are shown"},
        {WorkedExample({"--workshop", "--format", "csv"}), 64, "gate-bars: --workshop goes only with --format text"},
        {WorkedExample({"--workshop", "--svg", "-"}), 64, "gate-bars: --svg - puts only the drawing"},
        {WorkedExample({"--workshop=1"}), 64, "gate-bars: option '--workshop' takes no value"},
        {WorkedExample({"--shape", "circle"}), 64, "gate-bars: --shape must be arc, inverted-arc, roof, inverted-roof, circular-arc or inverted-circular-arc"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        // Adds the command line to the message of a failure in this pass of the loop, as the
        // checks below do not say which row they belong to.
        SCOPED_TRACE(line);
        const GateBarsRun run = RunGateBars(c.args);
        EXPECT_EQ(run.exitCode, c.status);
        // A refusal leaves stdout empty, so a script reading the table or JSON never gets half a
        // result.
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
        // The usage text is required only after a command line error; for status 2 nothing is
        // asserted about it.
        if (c.status == 64) {
            EXPECT_NE(run.err.find("Usage: gate-bars"), std::string::npos);
        }
    }
}

TEST(GateBarsCircle, TheDrawingShowsTheTopLineAsACircle) {
    const std::string svg = TemporaryPath(".svg");
    ASSERT_EQ(RunGateBars(Circle({"--svg", svg})).exitCode, 0);
    // The path runs between the centres of the end bars, x = 10 to 1990. Heights are negative
    // because y grows downwards in SVG. The flags 0,1 choose the short arc that bulges upwards.
    EXPECT_NE(ReadWholeFile(svg).find("<path class=\"top-line\" d=\"M 10,-1000 A 1783.5,1783.5 0 0,1 1990,-1000\""),
              std::string::npos);
    // Writes to the same path, so the check below reads the second drawing in place of the first.
    ASSERT_EQ(RunGateBars(WorkedExample({"--shape", "inverted-circular-arc", "--svg", svg})).exitCode, 0);
    EXPECT_NE(ReadWholeFile(svg).find(" 0 0,0 1990,-1000\""), std::string::npos);  // bulging down
}


// gate-bars shows the figures of the one panel function, bit for bit.
TEST(GateBarsWorkshop, TheFiguresAreThePanelFunctions) {
    const auto shown = nlohmann::json::parse(RunGateBars(Circle({"--format", "json", "--rail-height", "40",
                                                                 "--mass-per-metre", "2.7"})).out);
    // The members are filled by position, so their order must follow the struct. The lengths are
    // passed as text, and 4, 40 and 2.7 repeat the --gaps, --rail-height and --mass-per-metre of
    // the run above; if the two sets drift apart, the comparison fails.
    const calc::PanelInput input{{"2000", "1000", "300", "20", "5"}, calc::Shape::CircularArc, 4, std::nullopt, 40,
                                 2.7, std::nullopt, true};
    const auto computed = calc::ComputePanel(input, ".");
    // ComputePanel returns a variant, and std::get below would throw if it held something other
    // than a panel.
    ASSERT_TRUE(std::holds_alternative<calc::Panel>(computed));
    const calc::Panel& panel = std::get<calc::Panel>(computed);
    // EXPECT_EQ on doubles allows no tolerance, so the JSON must carry enough digits to give back
    // the same bits when parsed.
    EXPECT_EQ(shown.at("clearGap").get<double>(), *panel.figures.data.clearGap);
    EXPECT_EQ(shown.at("topLine").at("length").get<double>(), *panel.figures.data.topLine.length);
    EXPECT_EQ(shown.at("rail").at("centreLength").get<double>(), panel.figures.rail->centreLength);
    EXPECT_EQ(shown.at("mass").get<double>(), *panel.figures.mass);
    // Asserted so that the loop cannot index past the bars in the JSON.
    ASSERT_EQ(shown.at("bars").size(), panel.pieces.size());
    for (std::size_t i = 0; i < panel.pieces.size(); ++i) {
        // Takes the length from the result rows and not from the pieces, so rows and pieces must
        // share one order and count.
        EXPECT_EQ(shown.at("bars").at(i).at("length").get<double>(), panel.state.result.rows[i].length);
    }
}

}  // namespace
