// gate-bars end to end: CSV, JSON, the SVG drawing and the stock cutting plan.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "bar_table.h"
#include "number_text.h"
#include "run_gate_bars.h"

namespace {

// The names as --shape takes them; the JSON gives the same name back.
const std::vector<std::string> kShapes = {"arc",  "inverted-arc", "roof", "inverted-roof", "circular-arc",
                                          "inverted-circular-arc"};

// Reads the whole text or records a failure: std::from_chars ignores the locale and takes neither
// a leading space nor a plus sign, and the end check catches anything left over. If nothing can be
// read x stays NaN, which equals no number, so later comparisons fail as well. EXPECT is used
// because ASSERT cannot return from a function with a result.
double Number(std::string_view text) {
    double x = NAN;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), x);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << "not a number: '" << text << "'";
    return x;
}

// Without a precision std::to_chars writes the fewest digits that read back to the same double. It
// adds no terminating zero, so the string is built from the start and end pointers.
std::string Shortest(double x) {
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, x).ptr);
}

// Keeps empty parts, so "a,b," gives "a", "b" and "", and a text without the separator gives one
// part. ParseCsv and the line counts rely on that last empty part to see how the text ended. The
// separator must not be empty, or start would never move on.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size()) {
        parts.push_back(text.substr(start, at - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

struct CsvRow {
    int bar = 0;
    double length = 0, centre = 0, cut = 0;
    // No value means an empty field, which is not the same as an angle of 0.
    std::optional<double> cutAngle;
};

// Parses gate-bars' CSV strictly: CRLF after every record, the fixed header, four numbers a row
// and a cut angle, empty where a bar has none.
std::vector<CsvRow> ParseCsv(const std::string& csv) {
    std::vector<std::string> records = Split(csv, "\r\n");
    EXPECT_EQ(records.back(), "") << "the last record must end in CRLF";
    // What follows the final CRLF is not a record; without this the loop would take it for a row
    // with too few fields.
    records.pop_back();
    // Output without any record makes at() throw, which fails the test instead of reading past the
    // end.
    EXPECT_EQ(records.at(0), "bar,length,centre_distance,cut_length,cut_angle");
    std::vector<CsvRow> rows;
    for (std::size_t i = 1; i < records.size(); ++i) {
        // The text was split at CRLF, so a "\n" still inside a record is a line that ended without
        // its CR.
        EXPECT_EQ(records[i].find('\n'), std::string::npos);
        const auto fields = Split(records[i], ",");
        EXPECT_EQ(fields.size(), 5u) << records[i];
        // The failure is already recorded; the row is skipped because the code below reads five
        // fields.
        if (fields.size() != 5) continue;
        // field refers into the vector, so its address tells which column it is. An empty field
        // passes in the fifth column alone; elsewhere it goes to Number and fails there. Writing
        // the number again must give the same text, so "10.0" or "1e1" for 10 would be caught.
        for (const auto& field : fields)
            if (!field.empty() || &field != &fields[4]) EXPECT_EQ(Shortest(Number(field)), field) << "not the shortest form";
        rows.push_back({static_cast<int>(Number(fields[0])), Number(fields[1]), Number(fields[2]), Number(fields[3]),
                        fields[4].empty() ? std::nullopt : std::optional<double>(Number(fields[4]))});
    }
    return rows;
}

std::vector<std::string> WithShapeAndGaps(const std::string& shape, const std::string& gaps,
                                          std::vector<std::string> more) {
    // more is the caller's list by value, so appending to it leaves the original alone.
    more.insert(more.end(), {"--shape", shape, "--gaps", gaps});
    return WorkedExample(more);
}

TEST(GateBarsCsv, RowsReadBackToTheTable) {
    for (const auto& shape : kShapes) {
        // An even and an odd count, then the smallest and the largest.
        for (const std::string gaps : {"10", "9", "1", "22"}) {
            SCOPED_TRACE(shape + " --gaps " + gaps);
            const GateBarsRun csv = RunGateBars(WithShapeAndGaps(shape, gaps, {"--format", "csv"}));
            // The text table is asked for a point as separator so that its lines can be compared
            // with RowLine's, which is called with "." below.
            const GateBarsRun text = RunGateBars(WithShapeAndGaps(shape, gaps, {"--decimal-separator", "."}));
            ASSERT_EQ(csv.exitCode, 0);
            ASSERT_EQ(csv.err, "");
            const auto rows = ParseCsv(csv.out);
            const auto lines = Split(text.out, "\n");
            ASSERT_EQ(lines.size(), rows.size() + 3);  // header, rows, total, nothing after the last "\n"
            for (std::size_t i = 0; i < rows.size(); ++i) {
                EXPECT_EQ(rows[i].bar, static_cast<int>(i + 1));
                // The table's fields are made from exactly these 64-bit values.
                EXPECT_EQ(calc::RowLine(rows[i].bar, rows[i].length, rows[i].centre, "."), lines[i + 1]);
                // 5 is the allowance of the worked example. The sum is compared exactly, so the
                // column must come from the full length and not from the two decimals of the
                // table.
                EXPECT_EQ(rows[i].cut, rows[i].length + 5);
            }
        }
    }
}

TEST(GateBarsCsv, WorkedExampleValuesAndNoLocaleInfluence) {
    const GateBarsRun csv = RunGateBars(WorkedExample({"--format", "csv"}));
    EXPECT_TRUE(csv.out.starts_with("bar,length,centre_distance,cut_length,cut_angle\r\n1,1000,10,1005,")) << csv.out;
    const auto rows = ParseCsv(csv.out);
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[5].length, 1300);
    // Unlike the circular arc, the sine does not come back to exactly 1000 at the far end. The
    // tolerance is finer than the difference of 9.4e-9, so a value tidied to 1000 would fail.
    EXPECT_NEAR(rows[10].length, 1000.0000000094, 1e-10);
    // The bars are 1980 / 10 = 198 apart, so the second centre is at 10 + 198 less a tiny
    // remainder, which the tolerance again keeps visible.
    EXPECT_NEAR(rows[1].centre, 207.9999999980, 1e-10);
    // 1000 + 300 * sin(18 degrees), as the second of eleven bars is a tenth of the way along the
    // half wave.
    EXPECT_NEAR(rows[1].length, 1092.705098, 1e-6);
    // A comma as decimal mark would split one CSV number into two fields, so the option must leave
    // this format alone. The middle dot is more than one byte in UTF-8.
    for (const std::string separator : {",", "·"}) {
        EXPECT_EQ(RunGateBars(WorkedExample({"--format", "csv", "--decimal-separator", separator})).out, csv.out);
    }
    EXPECT_EQ(RunGateBars(WorkedExample({"--format", "csv"}), {"LC_ALL=C.utf8"}).out, csv.out);
}

TEST(GateBarsJson, ValidatesAndRoundTrips) {
    for (const auto& shape : kShapes) {
        SCOPED_TRACE(shape);
        // The comma is asked for on purpose: in JSON it would separate values, so it must not
        // reach the numbers.
        const GateBarsRun run = RunGateBars(WithShapeAndGaps(shape, "9", {"--format", "json", "--decimal-separator", ","}));
        ASSERT_EQ(run.exitCode, 0);
        const auto document = nlohmann::json::parse(run.out);  // throws unless valid JSON
        EXPECT_EQ(nlohmann::json::parse(document.dump()), document);

        // The CSV rows serve as the reference here; another test ties them to the printed table.
        const auto rows = ParseCsv(RunGateBars(WithShapeAndGaps(shape, "9", {"--format", "csv"})).out);
        EXPECT_EQ(document.at("shape"), shape);
        EXPECT_EQ(document.at("gapCount"), 9);
        const auto& bars = document.at("bars");
        ASSERT_EQ(bars.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(bars[i].at("number"), rows[i].bar);
            EXPECT_EQ(bars[i].at("length").get<double>(), rows[i].length);
            EXPECT_EQ(bars[i].at("centreDistance").get<double>(), rows[i].centre);
            if (rows[i].cutAngle) {
                EXPECT_EQ(bars[i].at("cutAngle").get<double>(), *rows[i].cutAngle);
            } else {
                // The key is there with null for a bar without an angle, so a reader finds the
                // same keys in each bar.
                EXPECT_TRUE(bars[i].at("cutAngle").is_null());
            }
            // Parsed values cannot show how a number was written, so the shortest form is looked
            // for in the raw output.
            EXPECT_NE(run.out.find("\"length\": " + Shortest(rows[i].length) + ","), std::string::npos);
        }
        // The total is the one the text's total line shows.
        const GateBarsRun text = RunGateBars(WithShapeAndGaps(shape, "9", {"--decimal-separator", "."}));
        const double total = document.at("total").get<double>();
        EXPECT_NE(text.out.find("Délka materiálu je: " + calc::FloatText(total, ".") + "\n"), std::string::npos);
        // The line break straight after the number means that no comma follows: without a stock
        // plan, total is the last member.
        EXPECT_NE(run.out.find("\"total\": " + Shortest(total) + "\n"), std::string::npos);
    }
}

TEST(GateBarsJson, HoldsTheComputedParametersAndTheClampedGapCount) {
    // The numbers are spelled in unusual ways, with a leading space, a bare point and exponents.
    // The JSON must hold what was computed with, 2000, 1000 and 300, and not the text as typed.
    const GateBarsRun run = RunGateBars({"--shape", "inverted-roof", "--width", " 2e3", "--end-height", "1000.",
                                         "--rise", ".3e3", "--thickness", "20", "--allowance", "2.5", "--gaps", "50",
                                         "--format=json"});
    ASSERT_EQ(run.exitCode, 0);
    const auto document = nlohmann::json::parse(run.out);
    EXPECT_EQ(document.at("shapeName"), "OBRÁCENÁ STŘECHA");
    // The JSON library compares an integer and a floating-point number by value, so 2000 here
    // would match 2000.0 as well; the raw text is searched below for that reason.
    EXPECT_EQ(document.at("parameters"),
              nlohmann::json({{"width", 2000}, {"endHeight", 1000}, {"rise", 300}, {"thickness", 20}, {"allowance", 2.5}}));
    // 50 gaps are clamped to 22, which makes 23 bars.
    EXPECT_EQ(document.at("gapCount"), 22);
    EXPECT_EQ(document.at("bars").size(), 23u);
    // The plan is left out altogether unless --stock asks for it.
    EXPECT_FALSE(document.contains("stockPlan"));
    EXPECT_TRUE(run.out.find("\"width\": 2000,") != std::string::npos) << "numbers in their shortest form";
}

// The worked arc cut with a 3 mm kerf from 6 m stock bars. Cut lengths (length + 5):
// 6: 1305, 5 and 7: 1290.317, 4 and 8: 1247.705, 3 and 9: 1181.336, 2 and 10: 1097.705,
// 11: 1005.00000001, 1: 1005. Each bar after the middle one is a few nanometres longer than
// its mirror image before it, so it comes first. First fit decreasing:
//   stock bar 1: 6, 7, 5, 8        -> 5142.339 with three kerfs, a fifth piece does not fit
//   stock bar 2: 4, 9, 3, 10, 2    -> 5817.787 with four kerfs
//   stock bar 3: 11, 1             -> 2013
// The waste is 3 x 6000 minus the cut lengths, whose sum is the material total 12949.125.
TEST(GateBarsStock, PlanOfTheWorkedExample) {
    const GateBarsRun json = RunGateBars(WorkedExample({"--format", "json", "--stock", "6000", "--kerf", "3"}));
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const auto plan = nlohmann::json::parse(json.out).at("stockPlan");
    EXPECT_EQ(plan.at("stockLength"), 6000);
    EXPECT_EQ(plan.at("kerf"), 3);
    EXPECT_EQ(plan.at("stockBarCount"), 3);
    // Piece numbers in cutting order, one list per stock bar, so both the grouping and the order
    // are compared.
    std::vector<std::vector<int>> layout;
    for (const auto& bar : plan.at("stockBars")) {
        layout.emplace_back();
        for (const auto& piece : bar.at("pieces")) layout.back().push_back(piece.at("bar"));
    }
    EXPECT_EQ(layout, (std::vector<std::vector<int>>{{6, 7, 5, 8}, {4, 9, 3, 10, 2}, {11, 1}}));
    // Parting the last piece from the offcut costs one more kerf, hence the extra 3. The figures
    // worked by hand have three decimals, which sets the tolerance.
    EXPECT_NEAR(plan.at("stockBars")[0].at("offcut").get<double>(), 6000 - 5142.339 - 3, 1e-3);
    EXPECT_NEAR(plan.at("stockBars")[1].at("offcut").get<double>(), 6000 - 5817.787 - 3, 1e-3);
    EXPECT_NEAR(plan.at("stockBars")[2].at("offcut").get<double>(), 6000 - 2013 - 3, 1e-6);
    // The waste is offcuts plus saw cuts: 854.66 + 179.21 + 3984.00 = 5017.87, and eleven cuts of
    // 3 make 33 more, together 5050.87.
    EXPECT_NEAR(plan.at("totalWaste").get<double>(), 18000 - 12949.1254544265, 1e-9);

    // The kerf is given as --kerf=3 here and as two arguments above; both spellings must lead to
    // the same plan.
    const GateBarsRun text = RunGateBars(WorkedExample({"--stock", "6000", "--kerf=3", "--decimal-separator", "."}));
    EXPECT_EQ(text.exitCode, 0);
    // A run without --stock gives the table by itself, so the comparison shows that the plan is
    // added after an empty line and changes nothing before it.
    const std::string table = RunGateBars(WorkedExample({"--decimal-separator", "."})).out;
    EXPECT_EQ(text.out, table + "\n" +
        "Cutting plan: stock bars of 6000 mm, kerf 3 mm\n"
        "Stock bar 1: bar 6 = 1305.00, bar 7 = 1290.32, bar 5 = 1290.32, bar 8 = 1247.71, offcut 854.66\n"
        "Stock bar 2: bar 4 = 1247.71, bar 9 = 1181.34, bar 3 = 1181.34, bar 10 = 1097.71, bar 2 = 1097.71,"
        " offcut 179.21\n"
        "Stock bar 3: bar 11 = 1005.00, bar 1 = 1005.00, offcut 3984.00\n"
        "Stock bars needed: 3\n"
        "Total waste: 5050.87 mm (offcuts and saw cuts)\n");
}

TEST(GateBarsStock, HandCheckedPlansThroughTheCommandLine) {
    // With no rise every bar is exactly B long: eleven pieces of 1005 mm.
    const GateBarsRun exact = RunGateBars(WorkedExample({"--shape", "roof", "--rise", "0", "--stock", "1005", "--kerf", "3"}));
    EXPECT_EQ(exact.exitCode, 0);
    // A piece as long as the stock needs no cut, so the kerf of 3 is not charged and the waste is
    // exactly 0.
    EXPECT_NE(exact.out.find("Stock bar 11: bar 11 = 1005.00, offcut 0.00\nStock bars needed: 11\n"
                             "Total waste: 0.00 mm"), std::string::npos) << exact.out;

    // Two bars of 1000 mm on 2000 mm stock: one stock bar, unless the cut between them costs material.
    const auto twoBars = [](std::vector<std::string> more) {
        // One gap means two bars, and without rise or allowance each is exactly 1000 long.
        std::vector<std::string> args{"--rise", "0", "--allowance", "0", "--gaps", "1", "--stock", "2000"};
        args.insert(args.end(), more.begin(), more.end());
        return RunGateBars(WorkedExample(args));
    };
    // Without --kerf the cut takes nothing and 1000 + 1000 just fits; a kerf of 0.5 needs 2000.5
    // and a second stock bar.
    EXPECT_NE(twoBars({}).out.find("Stock bars needed: 1\n"), std::string::npos);
    EXPECT_NE(twoBars({"--kerf", "0.5"}).out.find("Stock bars needed: 2\n"), std::string::npos);
}

TEST(GateBarsStock, HugeStockFiguresStayReadable) {
    // In fixed notation 1e300 would be a number of 301 digits.
    const GateBarsRun run = RunGateBars(WorkedExample({"--stock", "1e300", "--kerf", "1e290", "--decimal-separator", "."}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Cutting plan: stock bars of 1E300 mm, kerf 1E290 mm\n"), std::string::npos) << run.out;
    // The pieces come to about 13000, which disappears next to 1e300 in a double, so the waste
    // reads the same as the stock length.
    EXPECT_NE(run.out.find("Total waste: 1E300 mm"), std::string::npos) << run.out;
    std::size_t longestDigitRun = 0, digitRun = 0;
    // Counts digits in a row and starts again at any other character. The cast matters because the
    // output holds UTF-8 letters, whose bytes can be negative as char, and std::isdigit is not
    // defined for those.
    for (const char c : run.out) {
        digitRun = std::isdigit(static_cast<unsigned char>(c)) ? digitRun + 1 : 0;
        longestDigitRun = std::max(longestDigitRun, digitRun);
    }
    EXPECT_LE(longestDigitRun, 16u);
}

TEST(GateBarsStock, APieceLongerThanTheStockIsAnError) {
    // The stock equals the longest bar's length of 1300, so the allowance of 5 alone makes it too
    // short.
    const GateBarsRun run = RunGateBars(WorkedExample({"--stock", "1300", "--format", "json"}));
    EXPECT_EQ(run.exitCode, 2);
    // The plan is refused before any JSON is printed, so no half document is left on stdout.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "gate-bars: bar 6 needs 1305 mm (length plus allowance), longer than the stock length 1300 mm\n");

    // Lengths below 0 (a drop deeper than the end height) cannot be cut either.
    const GateBarsRun negative = RunGateBars(WorkedExample(
        {"--shape", "inverted-arc", "--end-height", "100", "--gaps", "4", "--stock", "6000", "--decimal-separator", "."}));
    EXPECT_EQ(negative.exitCode, 2);
    EXPECT_EQ(negative.out, "");
    // The second of five bars hangs 300 * sin(45 degrees) = 212.13 below the end height: 100 -
    // 212.13 + 5 = -107.13.
    EXPECT_TRUE(negative.err.starts_with("gate-bars: bar 2 would be cut at -107.13")) << negative.err;
}

// --- SVG --------------------------------------------------------------------------------

std::string Attribute(xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

// Gathers descendants depth first, in document order, and leaves out node itself. The tests pair
// the i-th bar found with the i-th row, so this order matters. The pointers belong to the document
// and are good until it is freed.
void Collect(xmlNode* node, const std::string& element, std::vector<xmlNode*>& found) {
    for (xmlNode* child = node->children; child != nullptr; child = child->next) {
        if (child->type != XML_ELEMENT_NODE) continue;
        if (element == reinterpret_cast<const char*>(child->name)) found.push_back(child);
        Collect(child, element, found);
    }
}

// Like xmlGetProp, this call hands over a buffer to free, so the text is copied out first.
std::string Content(xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = reinterpret_cast<const char*>(content);
    xmlFree(content);
    return text;
}

struct SvgCase {
    std::string shape, gaps;
    // The dimension check reads more[0] as the option and more[1] as its value, so a case that
    // changes the width or end height must put that option first.
    std::vector<std::string> more;
};

TEST(GateBarsSvg, WellFormedAndItsBarsAreTheTable) {
    const std::vector<SvgCase> cases = {
        {"arc", "10", {}}, {"inverted-arc", "10", {}}, {"roof", "9", {}}, {"inverted-roof", "22", {}},
        {"arc", "1", {}}, {"roof", "22", {}},
        {"inverted-arc", "4", {"--end-height", "100"}},  // lengths below 0 hang under the base line
        {"arc", "4", {"--width", "10"}},                 // bars wider than the gate
        {"roof", "10", {"--decimal-separator", ","}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape + " --gaps " + c.gaps);
        const std::string path = TemporaryPath(".svg");
        std::vector<std::string> more = c.more;
        // Table and drawing come from one run, the CSV on stdout and the drawing in the file, so
        // the same computation stands behind both.
        more.insert(more.end(), {"--format", "csv", "--svg", path});
        const GateBarsRun run = RunGateBars(WithShapeAndGaps(c.shape, c.gaps, more));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto rows = ParseCsv(run.out);

        // Gives null for a file that is not well-formed. The flags forbid network access and keep
        // the parser's own messages out of the test output.
        xmlDoc* doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        ASSERT_NE(doc, nullptr) << "not well-formed XML";
        xmlNode* svg = xmlDocGetRootElement(doc);
        EXPECT_STREQ(reinterpret_cast<const char*>(svg->name), "svg");
        const std::string width = Attribute(svg, "width"), height = Attribute(svg, "height");
        ASSERT_TRUE(width.ends_with("mm") && height.ends_with("mm")) << width << " " << height;
        const auto viewBox = Split(Attribute(svg, "viewBox"), " ");
        ASSERT_EQ(viewBox.size(), 4u);
        EXPECT_EQ(viewBox[2] + "mm", width);  // one unit is one millimetre
        EXPECT_EQ(viewBox[3] + "mm", height);
        // The viewBox holds left, top, width and height; the far edges follow by addition.
        const double left = Number(viewBox[0]), top = Number(viewBox[1]);
        const double right = left + Number(viewBox[2]), bottom = top + Number(viewBox[3]);

        std::vector<xmlNode*> rects, texts;
        Collect(svg, "rect", rects);
        Collect(svg, "text", texts);
        std::vector<xmlNode*> bars;
        for (xmlNode* rect : rects) {
            // The class picks out the bars, so any other rectangle in the drawing is not counted
            // as one.
            if (Attribute(rect, "class") == "bar") bars.push_back(rect);
        }
        ASSERT_EQ(bars.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const double x = Number(Attribute(bars[i], "x")), y = Number(Attribute(bars[i], "y"));
            const double w = Number(Attribute(bars[i], "width")), h = Number(Attribute(bars[i], "height"));
            EXPECT_EQ(Attribute(bars[i], "id"), "bar-" + std::to_string(rows[i].bar));
            EXPECT_EQ(w, 20);
            // A rectangle cannot have a negative height, so a bar below the base line has its size
            // here and its direction in y.
            EXPECT_EQ(h, std::fabs(rows[i].length));
            // The base line is y = 0. A bar of 1300 starts at -1300 and reaches down to it; a bar
            // of -112 starts at 0 and hangs below.
            EXPECT_EQ(y, -std::max(rows[i].length, 0.0));  // SVG's y runs down: the top edge
            // x is the bar's left edge, so getting back to the centre rounds once more. The
            // tolerance grows with the centre's size but never drops below 1e-9.
            EXPECT_NEAR(x + w / 2, rows[i].centre, 1e-9 * std::max(1.0, std::fabs(rows[i].centre)));
            EXPECT_TRUE(x >= left && x + w <= right && y >= top && y + h <= bottom) << "bar " << i + 1 << " cut off";
        }

        std::vector<std::string> numbers, dimensions;
        for (xmlNode* text : texts) {
            const double x = Number(Attribute(text, "x")), y = Number(Attribute(text, "y"));
            // This is the point where the text is anchored, not its whole extent.
            EXPECT_TRUE(x > left && x < right && y > top && y < bottom) << Content(text) << " outside the page";
            if (Attribute(text, "class") == "bar-number") numbers.push_back(Content(text));
            if (Attribute(text, "class") == "dimension") dimensions.push_back(Content(text));
        }
        ASSERT_EQ(numbers.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(numbers[i], std::to_string(i + 1));
        // The expected labels use the value a case passes and otherwise the worked example's; the
        // size check keeps the indexes within the list. No case changes the rise, so C stays 300.
        const std::string a = c.more.size() > 1 && c.more[0] == "--width" ? c.more[1] : "2000";
        const std::string b = c.more.size() > 1 && c.more[0] == "--end-height" ? c.more[1] : "1000";
        EXPECT_EQ(dimensions, (std::vector<std::string>{"A = " + a, "B = " + b, "C = 300"}));
        // svg, rects, bars and texts all point into the document, so it is freed after their last
        // use.
        xmlFreeDoc(doc);
        std::filesystem::remove(path);
    }
}

TEST(GateBarsSvg, NotWrittenWhenTheRunFailsAndAnUnwritableFileIsAnError) {
    const std::string path = TemporaryPath(".svg");
    // The width is not a number, so the run stops before there is anything to draw.
    const GateBarsRun failed = RunGateBars({"--width", "x", "--end-height", "1000", "--rise", "300", "--thickness", "20",
                                            "--allowance", "5", "--svg", path});
    EXPECT_EQ(failed.exitCode, 2);
    EXPECT_FALSE(std::filesystem::exists(path));

    const GateBarsRun unwritable = RunGateBars(WorkedExample({"--svg", "/nonexistent-directory/gate.svg"}));
    EXPECT_EQ(unwritable.exitCode, 73);
    // The table itself could be computed, yet it is held back: a run that cannot deliver the
    // drawing prints no result.
    EXPECT_EQ(unwritable.out, "");
    EXPECT_EQ(unwritable.err, "gate-bars: cannot write /nonexistent-directory/gate.svg: No such file or directory\n");
}

// A directory is listed in no fixed order, so the names are sorted before they are compared.
std::vector<std::string> FolderListing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// A write that fails part way (here a file size limit, as a full disk would) must not touch
// the drawing already there nor leave a temporary file behind.
TEST(GateBarsSvg, AFailedWriteKeepsTheOldDrawing) {
    // The drawing gets a folder of its own, so that a leftover temporary file would show in the
    // listing.
    const std::filesystem::path folder = TemporaryPath(".dir");
    std::filesystem::create_directory(folder);
    const std::string path = folder / "gate.svg";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // program runs.
    std::ofstream(path) << "the old drawing";
    // A mode set by hand shows below whether the file's permissions are carried over when its
    // content is replaced.
    std::filesystem::permissions(path, std::filesystem::perms(0640));

    RunSetup limited;
    limited.fileSizeLimit = 2048;  // the drawing of 23 bars is far longer
    const GateBarsRun failed = RunGateBars(WorkedExample({"--gaps", "22", "--svg", path}), limited);
    // By default the signal sent at the file size limit ends a process, so a normal exit with a
    // message shows that the failed write was handled as an error.
    EXPECT_EQ(failed.exitCode, 73);
    EXPECT_EQ(failed.out, "");
    EXPECT_EQ(failed.err, "gate-bars: cannot write " + path + ": File too large\n");
    EXPECT_EQ(ReadWholeFile(path), "the old drawing");
    EXPECT_EQ(FolderListing(folder), std::vector<std::string>{"gate.svg"});

    // Written whole, through a link to it: the link stays a link, the file keeps its mode.
    const std::string link = folder / "link.svg";
    // The target is relative and is looked up from the link's own folder, not from where the test
    // runs.
    std::filesystem::create_symlink("gate.svg", link);
    const GateBarsRun written = RunGateBars(WorkedExample({"--gaps", "22", "--svg", link}));
    EXPECT_EQ(written.exitCode, 0) << written.err;
    // The closing tag is the last thing in the drawing, so finding it at the end shows that the
    // file is complete.
    EXPECT_TRUE(ReadWholeFile(path).ends_with("</svg>\n"));
    // Renaming a new file onto the given path would replace the link and leave gate.svg as it was;
    // the write has to go to the file behind the link.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
    EXPECT_EQ(FolderListing(folder), (std::vector<std::string>{"gate.svg", "link.svg"}));
    std::filesystem::remove_all(folder);
}

TEST(GateBarsSvg, DashWritesTheDrawingAloneToStdout) {
    const std::string path = TemporaryPath(".svg");
    const GateBarsRun toFile = RunGateBars(WorkedExample({"--shape", "roof", "--svg", path}));
    // No --format is given, so stdout is free for the drawing and the table gives way.
    const GateBarsRun toStdout = RunGateBars(WorkedExample({"--shape", "roof", "--svg", "-"}));
    EXPECT_EQ(toStdout.exitCode, 0);
    EXPECT_EQ(toStdout.err, "");
    EXPECT_EQ(toStdout.out, ReadWholeFile(path));  // the drawing and nothing else
    EXPECT_FALSE(std::filesystem::exists("-"));
    std::filesystem::remove("-");  // what a wrong run would have left in the build folder
    std::filesystem::remove(path);

    // An explicit --format wants stdout as well, so the two requests clash and the run is refused
    // without printing either.
    const GateBarsRun withTable = RunGateBars(WorkedExample({"--svg", "-", "--format", "csv"}));
    EXPECT_EQ(withTable.exitCode, 64);
    EXPECT_EQ(withTable.out, "");
}

}  // namespace
