// gate-bars --job end to end: a gate and its fence panels in every format, every plan checked
// piece by piece, and every kind of bad file refused with its place named and nothing printed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "run_gate_bars.h"

namespace {

using Json = nlohmann::json;

// The job shared by the text, JSON, CSV and drawing tests; their expected figures follow from
// these values and must change with them. Ten gaps give the first panel 11 bars, one at each end
// included. Some numbers are texts and some are JSON numbers, and both forms are accepted.
const std::string kJob = R"({
  "profiles": {
    "20x20": {"stockLength": 6000, "kerf": 3, "massPerMetre": 3.14, "pricePerMetre": 52.5,
              "leftovers": [2500, 1800, 1800]}
  },
  "panels": [
    {"name": "brána", "quantity": 1, "profile": "20x20", "shape": "circular-arc",
     "width": "2000", "endHeight": "1000", "rise": "300", "thickness": "20", "allowance": "5", "gaps": "10"},
    {"name": "plot", "quantity": 6, "profile": "20x20", "shape": "inverted-arc",
     "width": "1800", "endHeight": "900", "rise": "150", "thickness": "20", "allowance": "5", "maxGap": "100"}
  ]
})";

// Stores the content byte for byte, so it may be broken JSON or invalid UTF-8. The temporary
// stream closes the file before the path is returned.
std::string WriteJob(const std::string& content) {
    const std::string path = TemporaryPath(".json");
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// Takes the job as text, not as a JSON value, so a test controls the order of the keys and the way
// numbers are written. A test that needs the path for its message calls WriteJob itself.
GateBarsRun RunJob(const std::string& content, std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--job", WriteJob(content)};
    args.insert(args.end(), more.begin(), more.end());
    return RunGateBars(args);
}

// Every piece of every panel exactly once (quantity times), every bar within its length with a
// kerf between pieces, the counts and the proof as the plan says.
void ExpectSoundPlans(const Json& document) {
    // Keyed by panel name and bar number, so the panels of a job must have different names or
    // their bars would be counted together.
    std::map<std::pair<std::string, int>, int> expected, cut;
    for (const Json& panel : document.at("panels")) {
        // One bar number stands for as many pieces as there are panels: bar 1 of plot is expected
        // 6 times.
        for (const Json& bar : panel.at("bars")) expected[{panel.at("name"), bar.at("number")}] += panel.at("quantity").get<int>();
    }
    for (const auto& [profile, plan] : document.at("plans").items()) {
        int newBars = 0, leftovers = 0;
        for (const Json& bar : plan.at("stockBars")) {
            long double used = 0;  // exact: few doubles of one magnitude
            for (std::size_t i = 0; i < bar.at("pieces").size(); ++i) {
                const Json& piece = bar.at("pieces")[i];
                // The kerf counts only between pieces, so n pieces take n - 1 cuts: six pieces of
                // 905 with kerf 3 use 5430 + 15 = 5445 mm.
                used += piece.at("cutLength").get<double>() + (i > 0 ? plan.at("kerf").get<double>() : 0.0);
                ++cut[{piece.at("panel"), piece.at("bar")}];
            }
            // A bar used to its very end is still sound, hence "at most" and not "less than".
            EXPECT_LE(used, bar.at("length").get<double>()) << profile;
            (bar.at("leftover").get<bool>() ? leftovers : newBars) += 1;
        }
        // Leftovers are counted apart: only bars bought new enter the count that the lower bound
        // is compared with.
        EXPECT_EQ(plan.at("newStockBarCount"), newBars);
        EXPECT_EQ(plan.at("leftoversUsed"), leftovers);
        EXPECT_LE(plan.at("lowerBound"), plan.at("newStockBarCount"));
        // The plan may call itself proven exactly when its count of new bars meets the lower
        // bound, since no plan can then do with fewer.
        EXPECT_EQ(plan.at("proven"), plan.at("lowerBound") == plan.at("newStockBarCount"));
    }
    // Comparing the whole maps also catches pieces on a bar that belong to no panel.
    EXPECT_EQ(cut, expected);
}

// Checks the text output against runs of the program for single panels, then against figures
// worked out from kJob. The decimal separator is given each time so that the outputs can be
// compared as they stand.
TEST(GateBarsJob, TextShowsEachPanelsTableTheCutListAndTheProvenPlan) {
    const GateBarsRun run = RunJob(kJob, {"--decimal-separator", "."});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Each panel's table is the single table's, byte for byte.
    const GateBarsRun gate = RunGateBars(WorkedExample({"--shape", "circular-arc", "--decimal-separator", "."}));
    // Heading, table and the next heading are joined into one string, so anything printed between
    // them fails the test as well.
    EXPECT_NE(run.out.find("Panel brána, quantity 1, profile 20x20\n" + gate.out + "\nPanel plot, quantity 6"), std::string::npos)
        << run.out;
    // These options repeat the second panel of kJob and must be kept equal to it.
    const GateBarsRun fence = RunGateBars({"--shape", "inverted-arc", "--width", "1800", "--end-height", "900", "--rise", "150",
                                           "--thickness", "20", "--allowance", "5", "--max-gap", "100", "--decimal-separator", "."});
    EXPECT_NE(run.out.find("Panel plot, quantity 6, profile 20x20\n" + fence.out + "\nCut list, profile 20x20"), std::string::npos);
    // The longest piece is the middle bar, 1000 + 300 + 5 = 1305. Bars 1 and 16 of plot stand at
    // the ends, 900 + 5 = 905, twice in each of 6 panels, so 12. The 15 new bars are 90 m, which
    // gives 90 * 3.14 = 282.60 kg and 90 * 52.5 = 4725.00; the three leftovers add neither mass
    // nor price.
    for (const char* line : {"\nCut list, profile 20x20 (length plus allowance):\n1305.00 mm x 1: brána bar 6\n",
                             "\n1293.98 mm x 2: brána bars 5, 7\n", "\n905.00 mm x 12: plot (6x) bars 1, 16\n",
                             "\nCutting plan, profile 20x20: stock bars of 6000 mm, kerf 3 mm, leftovers 2500, 1800, 1800 mm\n",
                             "\nNew stock bars: 15 (the fewest possible)\nLeftovers used: 3 of 3\nTotal waste: ",
                             "\nMass of the new stock bars: 282.60 kg\nPrice of the new stock bars: 4725.00\n"}) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line;
    }
    // --workshop adds each panel's block after its total; the plan is the same.
    const GateBarsRun workshop = RunJob(kJob, {"--decimal-separator", ".", "--workshop"});
    // The arc spans the centres of the end bars, 2000 - 20 = 1980, and not the full width: (990 *
    // 990 + 300 * 300) / (2 * 300) = 1783.5.
    EXPECT_NE(workshop.out.find("Poloměr oblouku = 1783.5mm"), std::string::npos);
    // Everything from the first cut list to the end must be the same, so the workshop block may
    // only stand before it.
    EXPECT_EQ(workshop.out.substr(workshop.out.find("\nCut list")), run.out.substr(run.out.find("\nCut list")));
}

TEST(GateBarsJob, JsonHoldsTablesCutListAndSoundPlans) {
    const GateBarsRun run = RunJob(kJob, {"--format", "json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json document = Json::parse(run.out);
    ASSERT_EQ(document.at("panels").size(), 2u);
    EXPECT_EQ(document.at("panels")[0].at("name"), "brána");
    EXPECT_EQ(document.at("panels")[1].at("quantity"), 6);
    // Fourteen gaps would be (1800 - 15 * 20) / 14 = 107.14 wide, above 100; fifteen are (1800 -
    // 16 * 20) / 15 = 98.67.
    EXPECT_EQ(document.at("panels")[1].at("gapCount"), 15);  // from maxGap 100
    EXPECT_EQ(document.at("panels")[0].at("shapeName"), "KRUHOVÝ OBLOUK");
    const Json& plan = document.at("plans").at("20x20");
    EXPECT_EQ(plan.at("proven"), true);
    EXPECT_EQ(plan.at("mass"), 282.6);
    int pieces = 0;
    for (const Json& entry : document.at("cutList").at("20x20")) pieces += entry.at("count").get<int>();
    // A panel has one bar more than it has gaps: 10 gaps give 11 bars and 15 give 16, the latter
    // in 6 panels.
    EXPECT_EQ(pieces, 11 + 6 * 16);
    ExpectSoundPlans(document);

    // CSV: the cut list, one row per length and panel design.
    const GateBarsRun csv = RunJob(kJob, {"--format", "csv"});
    ASSERT_EQ(csv.exitCode, 0);
    // CSV rows end in CRLF, lengths drop trailing zeros (1305, not 1305.00), and bar numbers are
    // parted by spaces so that they stay in one field.
    EXPECT_TRUE(csv.out.starts_with("profile,cut_length,count,panel,bars\r\n20x20,1305,1,brána,6\r\n20x20,1293.98,2,brána,5 7\r\n"))
        << csv.out;
    EXPECT_NE(csv.out.find("\r\n20x20,905,12,plot,1 16\r\n"), std::string::npos);
}

TEST(GateBarsJob, SeveralProfilesNumbersAsJsonNumbersAndStandardInput) {
    // The first panel gives its numbers as JSON numbers in several notations, the second as texts.
    // Neither has a name, and the second leaves out the gaps, so the defaults are tested too.
    const std::string job = R"({"profiles": {"20x20": {"stockLength": 6000}, "16x16": {"stockLength": "3000", "kerf": 2.5}},
      "panels": [{"profile": "16x16", "width": 2000, "endHeight": 1e3, "rise": 300.0, "thickness": 20, "allowance": 5, "gaps": 4},
                 {"profile": "20x20", "shape": "roof", "width": "2000", "endHeight": "1000", "rise": "300", "thickness": "20",
                  "allowance": "5", "quantity": 2}]})";
    const GateBarsRun run = RunJob(job, {"--format", "json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The ordered type keeps the keys as printed. Plain nlohmann::json sorts them, which would put
    // 16x16 before 20x20 and hide the order checked below.
    const auto document = nlohmann::ordered_json::parse(run.out);
    // Panels without a name are numbered from 1, although the array index starts at 0.
    EXPECT_EQ(document.at("panels")[0].at("name"), "panel 1");
    EXPECT_EQ(document.at("panels")[0].at("parameters").at("endHeight"), 1000);
    EXPECT_EQ(document.at("panels")[0].at("gapCount"), 4);
    // Without gaps or maxGap a panel gets 10 gaps.
    EXPECT_EQ(document.at("panels")[1].at("gapCount"), 10);
    // The plans in the order of the profiles in the file.
    std::vector<std::string> profiles;
    for (const auto& [name, plan] : document.at("plans").items()) profiles.push_back(name);
    EXPECT_EQ(profiles, (std::vector<std::string>{"20x20", "16x16"}));
    EXPECT_EQ(document.at("plans").at("16x16").at("kerf"), 2.5);
    // Parsed a second time because ExpectSoundPlans takes the plain Json type.
    ExpectSoundPlans(Json::parse(run.out));

    // The same from standard input.
    const std::string path = WriteJob(job), output = TemporaryPath(".out");
    // The shell feeds the file to standard input, which "--job -" reads. The single quotes keep
    // paths with spaces whole.
    const std::string command = std::string("'") + GATE_BARS_PATH + "' --job - --format json < '" + path + "' > '" + output + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadWholeFile(output), run.out);
}

// Syntax errors are named by line and column, errors of content by the path to the value, such as
// panels[2].width. Both kinds end with status 65.
TEST(GateBarsJob, BadFilesAreRefusedWithThePlaceNamedAndNothingPrinted) {
    // Has no braces around it, so that a case can put further members before it or cut some off.
    const std::string panel = R"("width": "2000", "endHeight": "1000", "rise": "300", "thickness": "20", "allowance": "5")";
    const std::string profile = R"({"20x20": {"stockLength": 6000}})";
    // Wraps the panels in a job; an empty second argument stands for the one good profile above.
    auto job = [&](const std::string& panels, const std::string& profiles = "") {
        return R"({"profiles": )" + (profiles.empty() ? profile : profiles) + R"(, "panels": [)" + panels + "]}";
    };
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"profiles\": {\n  \"a\": 1,,\n}", "line 2, column 10: JSON syntax error: expected a name in quotes"},
        {"", "line 1, column 1: JSON syntax error: unexpected end of input; expected a value"},
        {"{\"profiles\": {},\n \"panels\": [1,]}", "line 2, column 15: JSON syntax error: expected a value"},
        {"{\"název\": \"ž\" \"x\"}", "line 1, column 15: JSON syntax error: expected ',' or '}'"},  // columns count characters
        {"{\"a\": 01}", "line 1, column 8: JSON syntax error: a number may not begin with 0"},
        {"{\"a\": 1, \"a\": 2}", "line 1, column 10: JSON syntax error: the name \"a\" is given twice"},
        {"{\"a\": \"\xC3\x28\"}", "line 1, column 8: JSON syntax error: the text is not UTF-8"},
        {"{\"a\": \"\\ud800\"}", "line 1, column 14: JSON syntax error: a lone surrogate"},
        {"{\"a\": \"tab\there\"}", "line 1, column 11: JSON syntax error: a control character in a string"},
        {std::string(300, '[') + std::string(300, ']'), "line 1, column 202: JSON syntax error: nested too deep"},
        {"{} x", "line 1, column 4: JSON syntax error: unexpected text after the end of the document"},
        {"[1, 2]", "job: must be an object, not an array"},
        {job("{" + panel + "}, {" + panel + "}, {\"width\": \"12a\", " + panel.substr(panel.find("\"end")) + "}"),
         "panels[2].width: not a number: \"12a\""},
        {job("{\"profile\": \"30x30\", " + panel + "}"), "panels[0].profile: no profile \"30x30\""},
        {job("{" + panel + "}", R"({"20x20": {"stockLength": 0}})"), "profiles.20x20.stockLength: must be above 0"},
        {job("{" + panel + "}", R"({"20x20": {"stockLength": "6 m"}})"), "profiles.20x20.stockLength: not a number: \"6 m\""},
        {job("{" + panel + "}", R"({"20x20": {"stockLength": 6000, "kerf": 6000}})"),
         "profiles.20x20.kerf: must be smaller than stockLength"},
        {job("{" + panel + "}", R"({"20x20": {"stockLength": 6000, "leftovers": [100, -1]}})"),
         "profiles.20x20.leftovers[1]: must be above 0"},
        {job("{" + panel + "}", R"({"20x20": {"stockLength": 6000, "stock": 1}})"), "profiles.20x20.stock: unknown key"},
        {job("{" + panel + "}", R"({"a": {"stockLength": 6000}, "b": {"stockLength": 6000}})"),
         "panels[0].profile: missing (the job has 2 profiles)"},
        {job("{" + panel + "}", "{}"), "profiles: no profile given"},
        {job(""), "panels: no panel given"},
        {R"({"profiles": )" + profile + "}", "panels: missing"},
        {job("{\"quantity\": 0, " + panel + "}"), "panels[0].quantity: must be a whole number from 1 to 1000, not 0"},
        {job("{\"quantity\": 1.5, " + panel + "}"), "panels[0].quantity: must be a whole number"},
        {job("{\"quantity\": \"2\", " + panel + "}"), "panels[0].quantity: must be a whole number from 1 to 1000, not a string"},
        {job("{\"shape\": \"dome\", " + panel + "}"), "panels[0].shape: no shape \"dome\" (arc, inverted-arc, roof"},
        {job("{\"widht\": 5, " + panel + "}"), "panels[0].widht: unknown key"},
        {job(R"({"width": "2000", "endHeight": "1000", "rise": "300", "thickness": "20"})"), "panels[0].allowance: missing"},
        {job("{\"name\": \"a\\nb\", " + panel + "}"), "panels[0].name: must not hold a line break"},
        {job("{\"rise\": true, " + panel.substr(panel.find("\"thickness")) + ", \"width\": 1, \"endHeight\": 1}"),
         "panels[0].rise: must be a number or a text, not true or false"},
        {job("{\"gaps\": 4, \"maxGap\": 100, " + panel + "}"), "panels[0].maxGap: chooses the number of gaps"},
        {job("{\"railHeight\": 20, " + panel + "}"), "panels[0].railHeight: goes only with the shapes circular-arc"},
        {"{\"profiles\": {}, \"panels\": [], \"x\": 1}", "job.x: unknown key"},
    };
    for (const auto& [content, message] : cases) {
        SCOPED_TRACE(message);
        // Written here and not through RunJob, since the expected message begins with the path.
        const std::string path = WriteJob(content);
        const GateBarsRun run = RunGateBars({"--job", path, "--format", "json"});
        EXPECT_EQ(run.exitCode, 65);
        EXPECT_EQ(run.out, "");
        // Only the start is compared, so a message may go on, as the list of known shapes does.
        EXPECT_TRUE(run.err.starts_with("gate-bars: " + path + ": " + message)) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
    }
}

TEST(GateBarsJob, DrawingOfEveryPanelAndNoneForARefusedJob) {
    const std::string drawing = TemporaryPath(".svg");
    // The drawing goes to a file, which leaves standard output free for the JSON.
    const GateBarsRun run = RunJob(kJob, {"--svg", drawing, "--format", "json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string svg = ReadWholeFile(drawing);
    EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=")) << svg.substr(0, 200);
    EXPECT_NE(svg.find(">brána (1x)</text>"), std::string::npos);
    EXPECT_NE(svg.find(">plot (6x)</text>"), std::string::npos);
    // Searching from position 1 skips the declaration at the start; a second one would mean that
    // each panel had been written as a document of its own.
    EXPECT_EQ(svg.find("<?xml", 1), std::string::npos);
    const GateBarsRun toStdout = RunJob(kJob, {"--svg", "-"});
    EXPECT_EQ(toStdout.exitCode, 0);
    // The drawing takes the place of the text output and is the same as in the file, byte for
    // byte.
    EXPECT_EQ(toStdout.out, svg);
    // A refused job leaves the drawing as it was.
    const GateBarsRun refused = RunJob(R"({"profiles": {}})", {"--svg", drawing});
    EXPECT_EQ(refused.exitCode, 65);
    EXPECT_EQ(refused.out, "");
    // The refused run was given the same path, so a file emptied or rewritten before the job was
    // checked would show here.
    EXPECT_EQ(ReadWholeFile(drawing), svg);
}

TEST(GateBarsJob, OtherFailures) {
    // A file that cannot be read.
    const GateBarsRun missing = RunGateBars({"--job", "/nonexistent/job.json"});
    // A file that cannot be read has its own status, apart from the 65 for a file that is read and
    // found faulty.
    EXPECT_EQ(missing.exitCode, 66);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "gate-bars: cannot read /nonexistent/job.json: No such file or directory\n");
    // A piece longer than its stock, and a panel its shape refuses: status 2, the panel named.
    const std::string tooShort = R"({"profiles": {"p": {"stockLength": 1200}}, "panels": [{"name": "brána",
        "width": "2000", "endHeight": "1000", "rise": "300", "thickness": "20", "allowance": "5"}]})";
    // The default arc follows a sine: bar 4 of 11 stands at 3/10 of the span, so it needs 1000 +
    // 300 * sin(54°) + 5 = 1247.705 mm. Bar 3 needs about 1181.3 and still fits in 1200, which
    // makes bar 4 the first to be named.
    const GateBarsRun longer = RunJob(tooShort);
    EXPECT_EQ(longer.exitCode, 2);
    EXPECT_EQ(longer.out, "");
    EXPECT_EQ(longer.err, "gate-bars: panel \"brána\": bar 4 needs 1247.70509831082 mm (length plus allowance), longer than "
                          "the stock length 1200 mm of profile \"p\"\n");
    // With the arc spanning 1980 between the centres of the end bars, half of it is 990, and a
    // rise of 1000 is more than that.
    const GateBarsRun semicircle = RunJob(R"({"profiles": {"p": {"stockLength": 6000}}, "panels": [{"shape": "circular-arc",
        "width": "2000", "endHeight": "1000", "rise": "1000", "thickness": "20", "allowance": "5"}]})");
    EXPECT_EQ(semicircle.exitCode, 2);
    EXPECT_TRUE(semicircle.err.starts_with("gate-bars: panel \"panel 1\": a circular arc can rise at most half")) << semicircle.err;
    // Options that describe a panel do not go with --job.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--job", "x.json", "--width", "5"},
                                                 {"--job", "x.json", "--stock", "6000"}, {"--job", ""},
                                                 {"--job", "x.json", "--svg", "-", "--format", "json"},
                                                 {"--job", "x.json", "--report", "--format", "csv"}}) {
        // The test writes no x.json, so status 64 and not 66 shows that the options are checked
        // before the file is opened.
        const GateBarsRun run = RunGateBars(args);
        EXPECT_EQ(run.exitCode, 64) << args[2];
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
