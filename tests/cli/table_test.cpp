// gate-bars end to end: the bar table, the report lines, and every way a run can fail.
#include <gtest/gtest.h>

#include "app_info.h"
#include "run_gate_bars.h"

namespace {

// Must be defined before kArcTable, which is built from it when the program starts; globals of one
// source file are initialised in order of definition.
const std::string kHeader = "č.tyčky        délka             od kraje na střed\n";

// Heights follow a half sine wave over the gaps. With 10 gaps the step is 18 degrees, so bar 2 is
// 1000 + 300 × sin 18° = 1092.7051. Six significant digits are shown and the rest is cut, not
// rounded, which gives 1092.70. Positions start at half the thickness, 10, and advance by (2000 -
// 20) / 10 = 198. Bar 2 is thus at 208, but a computed value a hair below that is cut to 207.999.
// The total adds the allowance of 5 to each of the 11 bars.
const std::string kArcTable = kHeader +
    "   1.          1000.00             10.0000\n"
    "   2.          1092.70             207.999\n"
    "   3.          1176.33             405.999\n"
    "   4.          1242.70             603.999\n"
    "   5.          1285.31             801.999\n"
    "   6.          1300.00             999.999\n"
    "   7.          1285.31             1197.99\n"
    "   8.          1242.70             1395.99\n"
    "   9.          1176.33             1593.99\n"
    "   10.        1092.70             1791.99\n"
    "   11.        1000.00             1989.99\n"
    "Délka materiálu je: 12949.1254544265\n";

struct TableCase {
    std::vector<std::string> options;  // added to the worked example's five fields
    std::string expected;
};

TEST(GateBarsTable, WorkedExamplesPrintTheirTablesAndTotals) {
    // The roof rises in a straight line: 300 / 5 = 60 for each of 10 gaps, which totals 11000 +
    // 1500 + 55 = 12555. With 9 gaps the ridge falls between bars 5 and 6, so both stop at 1266.66
    // and no bar reaches 1300. The inverted shapes subtract the same amounts. The last bar of the
    // inverted arc is 999.999 and not 1000.00, because the sine of 180 degrees comes out slightly
    // above zero in floating point. Such residues, like the tail of 11383.3333333185, are part of
    // the expected text.
    const std::vector<TableCase> cases = {
        {{"--decimal-separator", "."}, kArcTable},
        {{"--shape", "arc", "--gaps", "10", "--decimal-separator", "."}, kArcTable},
        {{"--shape", "inverted-arc", "--decimal-separator", "."}, kHeader +
            "   1.          1000.00             10.0000\n"
            "   2.          907.294             207.999\n"
            "   3.          823.664             405.999\n"
            "   4.          757.294             603.999\n"
            "   5.          714.683             801.999\n"
            "   6.          700.000             999.999\n"
            "   7.          714.683             1197.99\n"
            "   8.          757.294             1395.99\n"
            "   9.          823.664             1593.99\n"
            "   10.        907.294             1791.99\n"
            "   11.        999.999             1989.99\n"
            "Délka materiálu je: 9160.87454557351\n"},
        {{"--shape", "roof", "--decimal-separator", "."}, kHeader +
            "   1.          1000.00             10.0000\n"
            "   2.          1059.99             207.999\n"
            "   3.          1119.99             405.999\n"
            "   4.          1179.99             603.999\n"
            "   5.          1239.99             801.999\n"
            "   6.          1299.99             999.999\n"
            "   7.          1240.00             1197.99\n"
            "   8.          1180.00             1395.99\n"
            "   9.          1120.00             1593.99\n"
            "   10.        1060.00             1791.99\n"
            "   11.        1000.00             1989.99\n"
            "Délka materiálu je: 12555\n"},
        {{"--shape", "roof", "--gaps", "9", "--decimal-separator", "."}, kHeader +
            "   1.          1000.00             10.0000\n"
            "   2.          1066.66             229.999\n"
            "   3.          1133.33             449.999\n"
            "   4.          1199.99             669.999\n"
            "   5.          1266.66             889.999\n"
            "   6.          1266.66             1109.99\n"
            "   7.          1199.99             1329.99\n"
            "   8.          1133.33             1549.99\n"
            "   9.          1066.66             1769.99\n"
            "   10.        1000.00             1989.99\n"
            "Délka materiálu je: 11383.3333333185\n"},
        {{"--shape", "inverted-roof", "--gaps", "9", "--decimal-separator", ","}, kHeader +
            "   1.          1000,00             10,0000\n"
            "   2.          933,333             229,999\n"
            "   3.          866,666             449,999\n"
            "   4.          800,000             669,999\n"
            "   5.          733,333             889,999\n"
            "   6.          733,333             1109,99\n"
            "   7.          800,000             1329,99\n"
            "   8.          866,666             1549,99\n"
            "   9.          933,333             1769,99\n"
            "   10.        1000,00             1989,99\n"
            "Délka materiálu je: 8716,66666668149\n"},
        {{"--shape", "arc", "--decimal-separator", ","}, kHeader +
            "   1.          1000,00             10,0000\n"
            "   2.          1092,70             207,999\n"
            "   3.          1176,33             405,999\n"
            "   4.          1242,70             603,999\n"
            "   5.          1285,31             801,999\n"
            "   6.          1300,00             999,999\n"
            "   7.          1285,31             1197,99\n"
            "   8.          1242,70             1395,99\n"
            "   9.          1176,33             1593,99\n"
            "   10.        1092,70             1791,99\n"
            "   11.        1000,00             1989,99\n"
            "Délka materiálu je: 12949,1254544265\n"},
        // N = 1: both bars are exactly B, the total is 2 (B + p).
        {{"--shape", "inverted-roof", "--gaps", "1", "--decimal-separator", "."}, kHeader +
            "   1.          1000.00             10.0000\n"
            "   2.          1000.00             1989.99\n"
            "Délka materiálu je: 2010\n"},
    };
    for (const auto& c : cases) {
        const GateBarsRun run = RunGateBars(WorkedExample(c.options));
        // Names the case in a failure by the value of its first option.
        SCOPED_TRACE(c.options.size() > 1 ? c.options[1] : c.options[0]);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, c.expected);
        EXPECT_EQ(run.err, "");
    }
}

TEST(GateBarsTable, OptionFormsThatMeanTheSameRun) {
    const std::string reference = RunGateBars(WorkedExample({"--decimal-separator", "."})).out;
    // The reference is pinned to the known table first; otherwise all forms could agree on the
    // same wrong output.
    ASSERT_EQ(reference, kArcTable);
    // In the field texts " 2e3" is 2000 and ".5e1" is 5. In the gaps texts "$A" is hexadecimal 10,
    // while "010" is decimal 10 and not octal 8. The repeated options put a wrong value first, so
    // the table matches only if the later one replaces it.
    const std::vector<std::vector<std::string>> same = {
        {"--width=2000", "--end-height=1000", "--rise=300", "--thickness=20", "--allowance=5", "--decimal-separator=."},
        // The text format asked for by name is the default output, byte for byte.
        {"--width", "2000", "--end-height", "1000", "--rise", "300", "--thickness", "20", "--allowance", "5",
         "--format", "text", "--decimal-separator", "."},
        // Options in any order; the last occurrence wins.
        {"--allowance", "5", "--thickness", "20", "--rise", "300", "--end-height", "1000", "--width", "1",
         "--width", "2000", "--shape", "roof", "--shape", "arc", "--decimal-separator", "."},
        // Field texts are read by the fields' own rule: spaces before, exponent, no digits after the point.
        {"--width", " 2e3", "--end-height", "1000.", "--rise", "+300", "--thickness", "20.000", "--allowance", ".5e1",
         "--decimal-separator", "."},
        // The gaps field's text: its value by the spin rule, clamped as when the field is left.
        {"--width", "2000", "--end-height", "1000", "--rise", "300", "--thickness", "20", "--allowance", "5",
         "--gaps", "$A", "--decimal-separator", "."},
        {"--width", "2000", "--end-height", "1000", "--rise", "300", "--thickness", "20", "--allowance", "5",
         "--gaps", "010", "--decimal-separator", "."},
    };
    for (const auto& args : same) {
        const GateBarsRun run = RunGateBars(args);
        EXPECT_EQ(run.exitCode, 0) << args[0];
        EXPECT_EQ(run.out, reference) << args[0];
    }
}

TEST(GateBarsTable, AValueMayStartWithAMinus) {
    // A drop written as a negative rise gives the inverted arc's table.
    const GateBarsRun negative =
        RunGateBars({"--width", "2000", "--end-height", "1000", "--rise", "-300", "--thickness", "20", "--allowance", "5"});
    const GateBarsRun inverted = RunGateBars(WorkedExample({"--shape", "inverted-arc"}));
    // The inverted arc subtracts its rise, so a rise of -300 in the plain arc leads to the same
    // heights. Neither run names a separator; both use the C locale and print ".".
    EXPECT_EQ(negative.exitCode, 0);
    EXPECT_EQ(negative.out, inverted.out);

    // This second --width overrides the 2000 of the worked example. The first row does not depend
    // on the width: its height is the end height and its position half the thickness. It can
    // therefore be checked even for a width of -5.
    const GateBarsRun negativeWidth = RunGateBars(WorkedExample({"--width", "-5"}));
    EXPECT_EQ(negativeWidth.exitCode, 0) << negativeWidth.err;
    EXPECT_NE(negativeWidth.out.find("   1.          1000.00             10.0000\n"), std::string::npos);
}

TEST(GateBarsTable, GapsTextBecomesTheNumberOfRows) {
    // A run prints one bar more than it has gaps, and gaps are clamped to the range 1 to 22. So
    // "50" and "0x1A" (26) both become 22 gaps and 23 bars, and "0" and "-3" become 1 gap and 2
    // bars. Texts that are not whole numbers also give 2 bars. "2147483648", one past the largest
    // signed 32-bit value, falls in that group and is not clamped down to 22.
    const std::vector<std::pair<std::string, std::size_t>> cases = {
        {"10", 11}, {"50", 23}, {"22", 23}, {"0", 2}, {"-3", 2}, {"abc", 2}, {"", 2},
        {"1.5", 2}, {"0x1A", 23}, {"2147483648", 2}, {"+7", 8},
    };
    for (const auto& [gaps, bars] : cases) {
        const GateBarsRun run = RunGateBars(WorkedExample({"--gaps", gaps}));
        EXPECT_EQ(run.exitCode, 0) << gaps;
        // Each row ends with a newline, so counting newlines counts the rows without depending on
        // their contents.
        const auto lines = static_cast<std::size_t>(std::count(run.out.begin(), run.out.end(), '\n'));
        EXPECT_EQ(lines, bars + 2) << "--gaps '" << gaps << "'";  // header and total line
    }
}

TEST(GateBarsTable, DecimalSeparatorIsAnyOneCharacterOrTheLocales) {
    // The middle dot takes two bytes in UTF-8 but is one character, and it replaces the point both
    // in the rows and in the total.
    const GateBarsRun middleDot = RunGateBars(WorkedExample({"--decimal-separator", "·"}));
    EXPECT_EQ(middleDot.exitCode, 0);
    EXPECT_NE(middleDot.out.find("   2.          1092·70             207·999\n"), std::string::npos);
    EXPECT_NE(middleDot.out.find("Délka materiálu je: 12949·1254544265\n"), std::string::npos);

    // Without the option the locale of the environment decides; "." when it has none.
    for (const std::vector<std::string>& env : {std::vector<std::string>{"LC_ALL=C"}, std::vector<std::string>{},
                                                std::vector<std::string>{"LC_ALL=no_such_locale"}}) {
        const GateBarsRun run = RunGateBars(WorkedExample(), env);
        EXPECT_EQ(run.out, kArcTable);
    }
}

TEST(GateBarsTable, ReportLinesFollowTheTotal) {
    // The later --allowance replaces the 5 of the worked example, so the total is 2 × (1000 +
    // 12.5) = 2025. The report gives the same total again after the input values.
    const GateBarsRun run = RunGateBars(WorkedExample({"--shape", "inverted-roof", "--gaps", "1", "--report",
                                                       "--decimal-separator", ",", "--allowance", "12.5"}));
    EXPECT_EQ(run.exitCode, 0);
    // The input values in the report use the six-digit form of the table, so a rise of 300 appears
    // as 300,000. The two closing lines come from app_info, so the test follows a change of those
    // constants.
    EXPECT_EQ(run.out, kHeader +
        "   1.          1000,00             10,0000\n"
        "   2.          1000,00             1989,99\n"
        "Délka materiálu je: 2025\n"
        "Provedení tvaru = OBRÁCENÁ STŘECHA\n"
        "Délka plotu = 2000,00mm\n"
        "Výška v kraji plotu = 1000,00mm\n"
        "Velikost převýšení = 300,000mm\n"
        "Tloušťka tyčky = 20,0000mm\n"
        "Přídavky na obrábění = 12,5000mm\n"
        "Délka materiálu je: 2025\n"
        "\n" + std::string(app_info::kAuthorLine) + "\n" + app_info::kWebAddress + "\n");
}

TEST(GateBarsTable, FieldsThatDoNotParseAreNamedOnStderr) {
    const std::string start = "Byly španě zadány tyto ůdaje : ";
    struct Case {
        std::vector<std::string> fields;  // width, end height, rise, thickness, allowance
        std::string message;
    };
    // Every bad field is listed in the order of the input fields, each name with a space on both
    // sides, which is why two neighbouring names are two spaces apart. A space after a number is
    // refused, unlike one before it, and a comma is not read as a decimal mark.
    const std::vector<Case> cases = {
        {{"", "", "", "", ""}, start + " ŠÍŘKA  VÝŠKA  PŘVÝŠENÍ  TLOUŠŤKA  PŘÍDAVKY "},
        {{"2000", "1000", "abc", "20", "5"}, start + " PŘVÝŠENÍ "},
        {{"2000", "1000", "300", "", "5x"}, start + " TLOUŠŤKA  PŘÍDAVKY "},
        {{"2000 ", "1000", "300", "20", "5"}, start + " ŠÍŘKA "},
        {{"1,5", "1000", "300", "20", "-"}, start + " ŠÍŘKA  PŘÍDAVKY "},
        // Not a finite 64-bit number: counts as not parsing.
        {{"1e400", "1e9999", "1e5000", "20", "5"}, start + " ŠÍŘKA  VÝŠKA  PŘVÝŠENÍ "},
    };
    for (const auto& c : cases) {
        // --report is given as well, to show that no part of the report is printed once a field
        // has failed.
        const GateBarsRun run = RunGateBars({"--width", c.fields[0], "--end-height", c.fields[1], "--rise", c.fields[2],
                                             "--thickness", c.fields[3], "--allowance", c.fields[4], "--report"});
        // Status 2 stands for field texts that do not parse. It differs from 1 for an arithmetic
        // failure and from 64 for a wrong command line.
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.message + "\n");
    }
}

TEST(GateBarsTable, FloatingPointFailureShowsItsTextAndAFullStop) {
    // Each bar fits a 64-bit real, the material total of eleven of them does not.
    for (const char* shape : {"arc", "inverted-arc", "roof", "inverted-roof"}) {
        // The largest double is about 1.797e308. One bar of 9e307 fits, but two of them already
        // make 1.8e308, so the sum overflows whatever the shape. The rise of 300 is far too small
        // to matter at this size.
        const GateBarsRun run = RunGateBars(WorkedExample({"--end-height", "9e307", "--shape", shape, "--report"}));
        EXPECT_EQ(run.exitCode, 1) << shape;
        // The rows could be computed before the total failed, yet none of them may appear: output
        // is all or nothing.
        EXPECT_EQ(run.out, "") << shape;
        EXPECT_EQ(run.err, "Floating point overflow.\n") << shape;
    }
}

TEST(GateBarsTable, UsageErrorsExitWith64AndPrintNothingOnStdout) {
    // Besides bad options, the list holds a command line that lacks only --allowance and one with
    // no arguments at all. Both are usage errors, unlike a field that is given but empty, which
    // exits with 2.
    const std::vector<std::vector<std::string>> cases = {
        WorkedExample({"--colour", "red"}),
        WorkedExample({"--shape", "circle"}),
        WorkedExample({"--shape"}),
        WorkedExample({"--gaps"}),
        WorkedExample({"--decimal-separator", ".,"}),
        WorkedExample({"--decimal-separator", ""}),
        // A control character or a line break as the decimal mark would tear the rows apart.
        WorkedExample({"--decimal-separator", "\n"}),
        WorkedExample({"--decimal-separator", "\t"}),
        WorkedExample({"--decimal-separator", "\x7F"}),
        WorkedExample({"--decimal-separator", "\xC2\x85"}),
        WorkedExample({"--stock", "6000", "--kerf", "6000"}),
        WorkedExample({"--report=yes"}),
        WorkedExample({"extra"}),
        {"--width", "2000", "--end-height", "1000", "--rise", "300", "--thickness", "20"},
        {},
    };
    for (const auto& args : cases) {
        const GateBarsRun run = RunGateBars(args);
        // back() must not be called on an empty vector, so the case without arguments gets a label
        // of its own.
        EXPECT_EQ(run.exitCode, 64) << (args.empty() ? "(none)" : args.back());
        EXPECT_EQ(run.out, "");
        // The usage text goes to stderr after the specific message, so it is searched for and not
        // compared whole.
        EXPECT_NE(run.err.find("Usage: gate-bars"), std::string::npos) << run.err;
    }
}

// Every kind of output, as each would be written to a disk that is full or to a closed stdout.
TEST(GateBarsTable, OutputThatCannotBeWrittenIsAnErrorWith74) {
    const std::vector<std::vector<std::string>> outputs = {
        WorkedExample(),
        WorkedExample({"--report"}),
        WorkedExample({"--format", "csv"}),
        WorkedExample({"--format", "json", "--stock", "6000"}),
        WorkedExample({"--stock", "6000", "--kerf", "3"}),
        WorkedExample({"--svg", "-"}),
        {"--help"},
    };
    for (const auto& args : outputs) {
        SCOPED_TRACE(args.back());
        RunSetup full;
        // On Linux every write to /dev/full fails with "No space left on device", which imitates a
        // full disk without filling one. The path is set explicitly, so the helper neither reads
        // it back nor deletes it.
        full.stdoutPath = "/dev/full";
        const GateBarsRun onFullDisk = RunGateBars(args, full);
        EXPECT_EQ(onFullDisk.exitCode, 74);
        EXPECT_EQ(onFullDisk.err, "gate-bars: cannot write to standard output: No space left on device\n");

        RunSetup closed;
        // The child starts without descriptor 1, so a write to it fails with "Bad file
        // descriptor". POSIX gives the lowest free number to the next file opened, so a file
        // opened by the program before that write would take the place of stdout and receive the
        // output.
        closed.stdoutClosed = true;
        const GateBarsRun withoutStdout = RunGateBars(args, closed);
        EXPECT_EQ(withoutStdout.exitCode, 74);
        EXPECT_EQ(withoutStdout.err, "gate-bars: cannot write to standard output: Bad file descriptor\n");
    }
    // A failed run keeps its own status: there was nothing to write.
    RunSetup full;
    full.stdoutPath = "/dev/full";
    // The width fails to parse before anything is printed, so the full device is never noticed and
    // the status stays 2, not 74.
    EXPECT_EQ(RunGateBars(WorkedExample({"--width", "x"}), full).exitCode, 2);
}

TEST(GateBarsTable, VersionIsOneLineFromTheProjectVersion) {
    // The second command line also has an invalid shape, which must not be reported because
    // --version takes precedence.
    for (const auto& args : {std::vector<std::string>{"--version"}, WorkedExample({"--version", "--shape", "dome"})}) {
        const GateBarsRun run = RunGateBars(args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, std::string("gate-bars (Branky) ") + app_info::kVersion + "\n");
    }
    // Without this check an empty version string would pass the comparison above, as both sides
    // would end after the space.
    EXPECT_NE(std::string(app_info::kVersion), "");
}

TEST(GateBarsTable, HelpExplainsEveryOption) {
    // Help is asked for alone, after a complete set of fields, and after an unknown option; each
    // form must succeed and leave stderr empty.
    for (const auto& args : {std::vector<std::string>{"--help"}, WorkedExample({"--help"}),
                             std::vector<std::string>{"--colour", "--help"}}) {
        const GateBarsRun run = RunGateBars(args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        // The last entry, "fewest", is no option but a word that the help text has to contain.
        for (const char* option : {"--shape", "--width", "--end-height", "--rise", "--thickness", "--allowance",
                                   "--gaps", "--decimal-separator", "--report", "--format", "--svg", "--stock",
                                   "--kerf", "--version", "fewest"}) {
            EXPECT_NE(run.out.find(option), std::string::npos) << option;
        }
    }
}

}  // namespace
