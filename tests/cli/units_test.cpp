// gate-bars end to end in the gate maker's language and units: the worked example in inches in
// every language against its expected text, the locale's choice, the machine-readable forms.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "run_gate_bars.h"

namespace {

// The worked example as a shop measuring in inches writes it.
std::vector<std::string> InInches(std::vector<std::string> more = {}) {
    // In millimetres these are 2000.25, 1000.125, 300.0375, 19.05 and 4.7625 (78 3/4 × 25.4 =
    // 2000.25), close to the gate of WorkedExample but not equal to it, so the two gates' numbers
    // can't be compared. The unit stands after the lengths it governs, so these runs also need
    // --units to reach back to earlier options.
    std::vector<std::string> args = {"--width", "78 3/4", "--end-height", "39 3/8", "--rise", "11 13/16",
                                     "--thickness", "3/4", "--allowance", "3/16", "--units", "in"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(GateBarsUnits, TheWorkedExampleInInchesInEveryLanguage) {
    // Each expected file is paired with the options that differ for it. The feet case also refines
    // the step to 1/32, so it needs a text of its own beside the plain English one.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"worked_example_in.cs.txt", {"--language", "cs"}},
        {"worked_example_in.en.txt", {"--language", "en"}},
        {"worked_example_in.de.txt", {"--language", "de"}},
        {"worked_example_in.pl.txt", {"--language", "pl"}},
        {"worked_example_in_feet.en.txt", {"--language", "en", "--feet", "--fraction", "32"}},
    };
    for (const auto& [file, options] : cases) {
        std::vector<std::string> more = options;
        // The price is per foot because the lengths are in inches: a price per metre is refused
        // with that unit, as StockAndKerfInInchesAndThePricePerFoot checks. The mass stays per
        // metre and is accepted.
        more.insert(more.end(), {"--report", "--workshop", "--mass-per-metre", "1.5", "--price-per-foot", "1.25"});
        const GateBarsRun run = RunGateBars(InInches(more));
        // A failed run ends the whole test here and prints its error text, while a differing text
        // below is reported by file name and the remaining languages still run.
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, ReadWholeFile(std::string(EXPECTED_DIR) + "/" + file)) << file;
    }
}

TEST(GateBarsUnits, TheLocaleChoosesTheLanguageAndTheCLocaleKeepsTheWindowsTable) {
    for (const std::string shape : {"arc", "inverted-arc", "roof", "inverted-roof"}) {
        // The decimal mark is fixed so that the runs below can differ by language alone; otherwise
        // a German or Polish one would bring its own mark.
        const std::vector<std::string> example =
            WorkedExample({"--shape", shape, "--decimal-separator", ".", "--report", "--workshop"});
        // This run is the reference for the five below. Its header is asserted first, since
        // otherwise runs that all came out in the same wrong language would still equal each
        // other.
        const std::string czech = RunGateBars(example, {"LC_ALL=C"}).out;
        ASSERT_EQ(czech.substr(0, czech.find('\n')), "č.tyčky        délka             od kraje na střed");
        // LANGUAGE has no say while the locale is C, so German is not chosen here.
        EXPECT_EQ(RunGateBars(example, {"LANG=C", "LANGUAGE=de"}).out, czech);
        EXPECT_EQ(RunGateBars(example, {"LANG=cs_CZ.UTF-8"}).out, czech);
        EXPECT_EQ(RunGateBars(example, {"LANG=cs_CZ.UTF-8", "LANGUAGE=cs"}).out, czech);
        // A locale whose language is none of the four falls back to the Czech table, with or
        // without LANGUAGE naming it.
        EXPECT_EQ(RunGateBars(example, {"LANG=ps_AF.UTF-8"}).out, czech);
        EXPECT_EQ(RunGateBars(example, {"LANG=ps_AF.UTF-8", "LANGUAGE=ps"}).out, czech);
    }
    const std::vector<std::string> example = WorkedExample({"--decimal-separator", "."});
    const auto header = [](const GateBarsRun& run) { return run.out.substr(0, run.out.find('\n')); };
    // The list given here takes the place of the default LC_ALL=C, which would otherwise outrank
    // LANG.
    EXPECT_EQ(header(RunGateBars(example, {"LANG=de_DE.UTF-8"})), "Stab Nr.       Länge             Kante bis Stabmitte");
    // LANGUAGE is a list in order of preference: its first entry, Polish, wins over the German of
    // both the list and LANG.
    EXPECT_EQ(header(RunGateBars(example, {"LANG=de_DE.UTF-8", "LANGUAGE=pl:de"})),
              "Nr pręta       długość           od krawędzi do osi");
    // An explicit --language outranks the locale.
    EXPECT_EQ(header(RunGateBars(WorkedExample({"--language", "en"}), {"LANG=de_DE.UTF-8"})),
              "Bar no.        length            edge to centre");
}

TEST(GateBarsUnits, TheDecimalMarkFollowsTheLanguageUnlessOneIsGiven) {
    const auto total = [](const GateBarsRun& run) {
        // The search starts two characters from the end to step over the final newline, so it
        // finds the one before the last line. If there is none, npos + 1 wraps to 0 and the whole
        // output is returned.
        const std::size_t end = run.out.rfind('\n', run.out.size() - 2);
        return run.out.substr(end + 1);
    };
    EXPECT_EQ(total(RunGateBars(WorkedExample({"--language", "de"}))), "Materiallänge gesamt: 12949,1254544265\n");
    EXPECT_EQ(total(RunGateBars(WorkedExample({"--language", "pl"}))), "Łączna długość materiału: 12949,1254544265\n");
    EXPECT_EQ(total(RunGateBars(WorkedExample({"--language", "en"}))), "Total length of material: 12949.1254544265\n");
    EXPECT_EQ(total(RunGateBars(WorkedExample({"--language", "de", "--decimal-separator", "."}))),
              "Materiallänge gesamt: 12949.1254544265\n");
}

TEST(GateBarsUnits, CsvAndJsonKeepExactMillimetresAndSayHowTheyWereShown) {
    const GateBarsRun csv = RunGateBars(InInches({"--format", "csv"}));
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    // The inner find gives the end of the header and the outer one the end of the first row, so
    // two lines are compared with their CRLF. The cut length is 1000.125 + 4.7625 = 1004.8875 mm,
    // which is 39 9/16 inches. CSV doubles the inch mark inside a quoted field, hence three quotes
    // in a row.
    EXPECT_EQ(csv.out.substr(0, csv.out.find("\r\n", csv.out.find("\r\n") + 2) + 2),
              "bar,length,centre_distance,cut_length,cut_angle,length_shown,cut_length_shown\r\n"
              "1,1000.125,9.525,1004.8875,25.443705419124846,\"39 3/8\"\"\",\"39 9/16\"\"\"\r\n");

    const GateBarsRun inches = RunGateBars(InInches({"--format", "json", "--fraction", "32", "--feet"}));
    ASSERT_EQ(inches.exitCode, 0) << inches.err;
    // The ordered variant keeps keys as written; the plain json type sorts them, and the check
    // that units comes first would mean nothing.
    const auto document = nlohmann::ordered_json::parse(inches.out);
    EXPECT_EQ(document.begin().key(), "units");
    EXPECT_EQ(document["units"], nlohmann::ordered_json::parse(R"({"length": "in", "fraction": 32, "feet": true})"));
    EXPECT_EQ(document["parameters"]["width"].get<double>(), 2000.25);
    EXPECT_EQ(document["parameters"]["rise"].get<double>(), 300.0375);

    // The same gate typed in millimetres gives the same numbers, without the units object.
    const GateBarsRun millimetres = RunGateBars({"--width", "2000.25", "--end-height", "1000.125", "--rise", "300.0375",
                                                 "--thickness", "19.05", "--allowance", "4.7625", "--format", "json"});
    auto same = document;
    same.erase("units");
    EXPECT_EQ(same, nlohmann::ordered_json::parse(millimetres.out));
}

TEST(GateBarsUnits, AnInchTextThatIsNoLengthIsRefusedWithItsFieldNamed) {
    // Two fields are wrong in different ways: a stray letter after a fraction, and an exponent,
    // which is not taken as an inch text. Both must be named in a single run.
    const GateBarsRun run = RunGateBars({"--width", "78 3/4", "--end-height", "39 3/8", "--rise", "11 13/16x",
                                         "--thickness", "3/4", "--allowance", "1e3", "--units", "in"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Byly španě zadány tyto ůdaje :  PŘVÝŠENÍ  PŘÍDAVKY \n");
}

TEST(GateBarsUnits, MessagesShowLengthsInTheUnitAskedFor) {
    const GateBarsRun run = RunGateBars(InInches({"--max-gap", "1/2"}));
    EXPECT_EQ(run.exitCode, 2);
    // With a bar at both edges, 22 gaps need 23 bars: (2000.25 − 23 × 19.05) / 22 = 71.00 mm, or
    // 2.795 inches. That is a little under 2 13/16, which the minus after the inch mark tells.
    EXPECT_EQ(run.err, "gate-bars: even 22 gaps leave a clear gap of 2 13/16\"−, more than --max-gap 1/2\"\n");
    const GateBarsRun chosen = RunGateBars(InInches({"--max-gap", "4", "--format", "json"}));
    ASSERT_EQ(chosen.exitCode, 0) << chosen.err;
    // 16 gaps would leave 4 1/8 inches, over the limit of 4; 17 leave about 3.84.
    EXPECT_EQ(nlohmann::json::parse(chosen.out)["gapCount"], 17);
}

TEST(GateBarsUnits, StockAndKerfInInchesAndThePricePerFoot) {
    const GateBarsRun run = RunGateBars(InInches({"--stock", "20'", "--kerf", "1/8", "--language", "en"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The plan speaks the unit of its options: 20' bars, a 1/8" saw, pieces and offcuts to the step.
    EXPECT_NE(run.out.find("Cutting plan: stock bars of 240\", kerf 1/8\"\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(" mm"), std::string::npos) << run.out;
    // Bar 6 of 51 3/16" and bar 7 of 50 5/8"− with the allowance of 3/16".
    EXPECT_NE(run.out.find("\nStock bar 1: bar 6 = 51 3/8\", bar 7 = 50 13/16\"−,"), std::string::npos) << run.out;
    // Every piece, offcut and the waste: a length to the step, with its inch mark.
    const std::string length = R"(\d+( \d+/\d+)?"(\+|−)?)";
    // The pattern for a length spells its signs as alternatives, not as a character class, because
    // the minus is several bytes in UTF-8 and std::regex matches a std::string byte by byte.
    const std::regex stockBar("Stock bar \\d+:( bar \\d+ = " + length + ",)+ offcut " + length);
    const std::regex waste("Total waste: " + length + " \\(offcuts and saw cuts\\)");
    std::istringstream lines(run.out);
    int bars = 0;
    bool wasteSaid = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("Stock bar ")) {
            EXPECT_TRUE(std::regex_match(line, stockBar)) << line;
            ++bars;
        }
        // The flag stays false when the line is missing, so a report without its waste fails as
        // well as a badly written one.
        if (line.starts_with("Total waste: ")) wasteSaid = std::regex_match(line, waste);
    }
    // The count also keeps the loop from passing on a report that has no stock bar lines.
    EXPECT_EQ(bars, 3);
    EXPECT_TRUE(wasteSaid) << run.out;
    const GateBarsRun feet = RunGateBars(InInches({"--stock", "20'", "--kerf", "1/8", "--feet", "--language", "de"}));
    ASSERT_EQ(feet.exitCode, 0) << feet.err;
    // With --feet a whole number of feet still shows its zero inches, and a length below one foot
    // has no feet part.
    EXPECT_NE(feet.out.find("Schnittplan: Stangen zu 20' 0\", Schnittfuge 1/8\"\n"), std::string::npos) << feet.out;

    // 3 stock bars of 20 feet at 2.50 a foot; the gate's 42.48 feet of bar.
    const GateBarsRun priced = RunGateBars(InInches({"--stock", "20'", "--price-per-foot", "2.5", "--format", "json"}));
    ASSERT_EQ(priced.exitCode, 0) << priced.err;
    const auto document = nlohmann::json::parse(priced.out);
    EXPECT_EQ(document["stockPlan"]["stockBarCount"], 3);
    // The plan charges whole stock bars, 3 × 20 × 2.5 = 150, while the gate's own price below
    // covers just the length of its bars, at 304.8 mm to the foot.
    EXPECT_NEAR(document["stockPlan"]["price"].get<double>(), 150, 1e-9);
    EXPECT_NEAR(document["price"].get<double>(), document["total"].get<double>() / 304.8 * 2.5, 1e-9);
    // A price must be per the unit in use: per metre is refused with inches, and per foot with
    // millimetres. The exit code differs from the 2 of a wrong length.
    EXPECT_EQ(RunGateBars(InInches({"--price-per-metre", "2", "--workshop"})).exitCode, 64);
    EXPECT_EQ(RunGateBars(WorkedExample({"--price-per-foot", "2", "--workshop"})).exitCode, 64);
}

// A small job of a fence panel and a double gate, its lengths written as a US shop writes them.
TEST(GateBarsUnits, AJobInInchesInEveryLanguage) {
    const std::string job = std::string(EXPECTED_DIR) + "/job_in.json";
    for (const std::string language : {"cs", "en", "de", "pl"}) {
        const GateBarsRun run = RunGateBars({"--job", job, "--units", "in", "--language", language}, {"LC_ALL=C"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, ReadWholeFile(std::string(EXPECTED_DIR) + "/job_in." + language + ".txt")) << language;
    }
    // JSON and CSV keep exact millimetres (20' is 6096 mm) and say how the lengths were shown.
    const auto json = nlohmann::json::parse(RunGateBars({"--job", job, "--units", "in", "--format", "json"}).out);
    // Neither --fraction nor --feet is given, so these are the defaults: sixteenths and plain
    // inches.
    EXPECT_EQ(json["units"], nlohmann::json::parse(R"({"length": "in", "fraction": 16, "feet": false})"));
    EXPECT_EQ(json["plans"]["1x1"]["stockLength"], 6096.0);
    EXPECT_EQ(json["plans"]["1x1"]["stockBars"][1]["length"], 1611.3125);
    const std::string csv = RunGateBars({"--job", job, "--units", "in", "--format", "csv"}).out;
    // 1726.18 mm is about 67.96 inches, a little over 67 15/16, hence the plus. The cut here stops
    // before the second CRLF.
    EXPECT_EQ(csv.substr(0, csv.find("\r\n", csv.find("\r\n") + 2)),
              "profile,cut_length,count,panel,bars,cut_length_shown\r\n"
              "1x1,1726.18,2,drive,leaf 1 right stile; leaf 2 left stile,\"67 15/16\"\"+\"");
    // Without a language, a Czech locale keeps the job's texts as they always were.
    EXPECT_EQ(RunGateBars({"--job", job, "--units", "in"}, {"LANG=cs_CZ.UTF-8"}).out, RunGateBars({"--job", job, "--units", "in"}).out);
    // The same file read in millimetres takes "20'" for no number.
    const GateBarsRun millimetres = RunGateBars({"--job", job}, {"LC_ALL=C"});
    // The message leads to the value by file and by its dotted path inside the job.
    EXPECT_EQ(millimetres.err, "gate-bars: " + job + ": profiles.1x1.stockLength: not a number: \"20'\"\n");
    const std::string wrongJob = TemporaryPath(".json");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before gate-bars reads it.
    std::ofstream(wrongJob) << R"({"profiles": {"a": {"stockLength": "20 ft"}}, "pieces": [{"profile": "a", "length": 3}]})";
    const GateBarsRun wrong = RunGateBars({"--job", wrongJob, "--units", "in"});
    EXPECT_EQ(wrong.err, "gate-bars: " + wrongJob + ": profiles.a.stockLength: not a length in inches: \"20 ft\"\n");
    // The checks since the file was made are EXPECTs, which don't return early, so a mismatch
    // still reaches this removal.
    std::remove(wrongJob.c_str());
}

// The drawings stay in millimetres (the viewBox) and are labelled in the unit asked for.
TEST(GateBarsUnits, DrawingsAreLabelledInInches) {
    const auto labels = [](const std::string& svg) {
        std::vector<std::string> found;
        for (std::size_t at = svg.find(" = "); at != std::string::npos; at = svg.find(" = ", at + 1)) {
            // The text runs from the one character before " = " up to the next tag: in "A = 5<"
            // the match is at 1 and the tag at 5, giving 5 characters. Names longer than one
            // letter would be cut.
            found.push_back(svg.substr(at - 1, svg.find('<', at) - at + 1));
        }
        return found;
    };
    const GateBarsRun panel = RunGateBars(InInches({"--svg", "-"}));
    ASSERT_EQ(panel.exitCode, 0) << panel.err;
    // Whole lists are compared, so a missing, extra or reordered label fails too. The inch mark
    // appears as an entity because the text is XML.
    EXPECT_EQ(labels(panel.out), (std::vector<std::string>{"A = 78 3/4&quot;", "B = 39 3/8&quot;", "C = 11 13/16&quot;"}));
    const std::string job = std::string(EXPECTED_DIR) + "/job_in.json";
    const GateBarsRun feet = RunGateBars({"--job", job, "--units", "in", "--feet", "--svg", "-"});
    ASSERT_EQ(feet.exitCode, 0) << feet.err;
    // 78 3/4 inches becomes 6' 6 3/4", while C stays below a foot and keeps plain inches. W is
    // listed twice because repeated labels are not merged.
    EXPECT_EQ(labels(feet.out), (std::vector<std::string>{"A = 6' 6 3/4&quot;", "B = 3' 3 3/8&quot;", "C = 11 13/16&quot;",
                                                          "O = 10' 6&quot;", "W = 5' 2 3/16&quot;", "W = 5' 2 3/16&quot;",
                                                          "H = 5' 0&quot;", "C = 8&quot;", "g = 4 5/16&quot;+"}));
}

}  // namespace
