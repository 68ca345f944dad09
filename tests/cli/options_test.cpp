// The option parser on its own: what each command line asks for.
#include <gtest/gtest.h>

#include <cmath>

#include "options.h"

namespace {

using Kind = cli::ParsedCommandLine::Kind;

// The letters given as field values show that the parser does not evaluate the fields. The words
// in extra come last, after a complete set of fields, so no test fails for a missing one.
cli::ParsedCommandLine Parse(std::vector<std::string_view> extra, bool withFields = true) {
    std::vector<std::string_view> args;
    if (withFields) args = {"--width", "A", "--end-height", "B", "--rise", "C", "--thickness", "t", "--allowance", "p"};
    args.insert(args.end(), extra.begin(), extra.end());
    return cli::ParseCommandLine(args);
}

TEST(ParseCommandLine, FieldTextsGoToTheirFieldsUntouched) {
    // Words are paired from left to right: --rise takes the following "--width" as its value, and
    // the next "--width" is then an option with the value "-". A value may also be joined with
    // "=", as in --thickness=-2, which lets it begin with a dash either way.
    const auto parsed = cli::ParseCommandLine(
        {"--allowance", " 5", "--thickness=-2", "--rise", "--width", "--width", "-", "--end-height=a=b"});
    ASSERT_EQ(parsed.kind, Kind::Run) << parsed.error;
    const calc::FieldTexts& f = parsed.options.fields;
    EXPECT_EQ(f.width, "-");           // the last occurrence wins
    EXPECT_EQ(f.endHeight, "a=b");     // only the first "=" splits
    EXPECT_EQ(f.rise, "--width");      // the word after an option is its value, whatever it looks like
    EXPECT_EQ(f.thickness, "-2");
    EXPECT_EQ(f.allowance, " 5");
}

TEST(ParseCommandLine, DefaultsAndOptionalOptions) {
    const auto defaults = Parse({});
    ASSERT_EQ(defaults.kind, Kind::Run);
    EXPECT_EQ(defaults.options.shape, calc::Shape::Arc);
    // The number of gaps is held as text, like the fields.
    EXPECT_EQ(defaults.options.gaps, "10");
    EXPECT_FALSE(defaults.options.separator.has_value());
    EXPECT_FALSE(defaults.options.report);
    EXPECT_EQ(defaults.options.format, cli::OutputFormat::Text);
    EXPECT_FALSE(defaults.options.svgFile.has_value());
    EXPECT_FALSE(defaults.options.stock.has_value());

    // An empty --gaps is accepted and passed on as it is. The separator "č" is two bytes but one
    // character, which is what the parser counts.
    const auto all = Parse({"--shape", "inverted-roof", "--gaps", "", "--decimal-separator", "č", "--report",
                            "--svg=out.svg", "--stock", "6e3", "--kerf", "2.5", "--format", "text"});
    ASSERT_EQ(all.kind, Kind::Run) << all.error;
    EXPECT_EQ(all.options.shape, calc::Shape::InvertedRoof);
    EXPECT_EQ(all.options.gaps, "");
    EXPECT_EQ(all.options.separator, "č");
    EXPECT_TRUE(all.options.report);
    EXPECT_EQ(all.options.svgFile, "out.svg");
    // Stops the test before the optional is dereferenced below.
    ASSERT_TRUE(all.options.stock.has_value());
    EXPECT_EQ(all.options.stock->length, 6000);
    EXPECT_EQ(all.options.stock->kerf, 2.5);

    const std::vector<std::pair<std::string_view, calc::Shape>> shapes = {
        {"arc", calc::Shape::Arc}, {"inverted-arc", calc::Shape::InvertedArc},
        {"roof", calc::Shape::Roof}, {"inverted-roof", calc::Shape::InvertedRoof}};
    // Checks the names in both directions, so that the parser's words and ShapeKeyword cannot
    // drift apart.
    for (const auto& [name, shape] : shapes) {
        EXPECT_EQ(Parse({"--shape", name}).options.shape, shape) << name;
        EXPECT_EQ(calc::ShapeKeyword(shape), name);
    }
    // JSON and CSV part ways here: JSON output may come with --stock, while the error cases below
    // refuse it with CSV.
    EXPECT_EQ(Parse({"--format=json", "--stock", "100"}).options.format, cli::OutputFormat::Json);
    EXPECT_EQ(Parse({"--format", "csv"}).options.format, cli::OutputFormat::Csv);
    // A stock without a kerf means cuts that take no material.
    EXPECT_EQ(Parse({"--stock", "1"}).options.stock->kerf, 0);
    // -0 == 0, so the sign is checked on its own: a "-0" kerf would reach the JSON and the plan
    for (const std::string_view zero : {"-0", "-0.0", "-0e5", "-1e-9999"}) {
        const auto parsed = Parse({"--stock", "1", "--kerf", zero});
        ASSERT_EQ(parsed.kind, Kind::Run) << zero;
        EXPECT_EQ(parsed.options.stock->kerf, 0) << zero;
        EXPECT_FALSE(std::signbit(parsed.options.stock->kerf)) << zero;
    }
    // In inches too a kerf may be 0 (a shear), and the stock may not.
    for (const std::string_view zero : {"0", "-0", "0\"", "0/8"}) {
        const auto parsed = Parse({"--units", "in", "--stock", "20'", "--kerf", zero});
        ASSERT_EQ(parsed.kind, Kind::Run) << zero;
        EXPECT_EQ(parsed.options.stock->kerf, 0) << zero;
        EXPECT_FALSE(std::signbit(parsed.options.stock->kerf)) << zero;
    }
    EXPECT_EQ(Parse({"--units", "in", "--stock", "0'"}).kind, Kind::UsageError);
}

TEST(ParseCommandLine, HelpWinsWhereverItStands) {
    // Help needs none of the required fields.
    EXPECT_EQ(cli::ParseCommandLine({"--help"}).kind, Kind::Help);
    // The bad shape would be a usage error on its own; --help wins whether it stands before the
    // error or after it.
    EXPECT_EQ(Parse({"--help", "--shape", "nonsense"}).kind, Kind::Help);
    EXPECT_EQ(Parse({"--nonsense", "--help"}).kind, Kind::Help);
    // As the value of another option it is just that value.
    EXPECT_EQ(Parse({"--gaps", "--help"}).kind, Kind::Run);
    // Help is a flag, so a value joined to it is an error and not a request for help.
    EXPECT_EQ(Parse({"--help=1"}).kind, Kind::UsageError);
}

TEST(ParseCommandLine, VersionWinsOverEverythingButHelp) {
    EXPECT_EQ(cli::ParseCommandLine({"--version"}).kind, Kind::Version);
    EXPECT_EQ(Parse({"--shape", "nonsense", "--version"}).kind, Kind::Version);
    // Help wins over version even when it comes second.
    EXPECT_EQ(cli::ParseCommandLine({"--version", "--help"}).kind, Kind::Help);
    // Taken as the value of --gaps, the word asks for nothing.
    EXPECT_EQ(Parse({"--gaps", "--version"}).kind, Kind::Run);
    EXPECT_EQ(Parse({"--version=2"}).kind, Kind::UsageError);
}

TEST(ParseCommandLine, UsageErrorsSayWhatIsWrong) {
    // Each text is the start of the message, so several rows give just the option's name. Words
    // with one dash are arguments, not options: "-w" is unexpected, while "--" is an unknown
    // option. 1e400 is too large for a double and 1e-400 rounds to 0, so neither is a stock above
    // 0; 1e-300 is one, and fails only because the kerf of 1 is not smaller.
    const std::vector<std::pair<std::vector<std::string_view>, std::string>> cases = {
        {{"--colour", "red"}, "unknown option '--colour'"},
        {{"-w", "5"}, "unexpected argument '-w'"},
        {{"--"}, "unknown option '--'"},
        {{"5"}, "unexpected argument '5'"},
        {{"--shape"}, "option '--shape' needs a value"},
        {{"--report=1"}, "option '--report' takes no value"},
        {{"--shape", "Arc"}, "--shape must be"},
        {{"--shape="}, "--shape must be"},
        {{"--decimal-separator", ""}, "--decimal-separator must be exactly one UTF-8 character"},
        {{"--decimal-separator", ",,"}, "--decimal-separator must be"},
        {{"--decimal-separator", "\xC4"}, "--decimal-separator must be"},          // cut short
        {{"--decimal-separator", "\xC0\xAE"}, "--decimal-separator must be"},      // overlong "."
        {{"--decimal-separator", "\xED\xA0\x80"}, "--decimal-separator must be"},  // a surrogate
        {{"--decimal-separator", "\xFF"}, "--decimal-separator must be"},
        {{"--decimal-separator", "\n"}, "--decimal-separator must be a visible character"},
        {{"--decimal-separator", "\r"}, "--decimal-separator must be a visible character"},
        {{"--decimal-separator", "\x1B"}, "--decimal-separator must be a visible character"},
        {{"--decimal-separator", "\x7F"}, "--decimal-separator must be a visible character"},        // DEL
        {{"--decimal-separator", "\xC2\x9B"}, "--decimal-separator must be a visible character"},    // CSI
        {{"--decimal-separator", "\xE2\x80\xA8"}, "--decimal-separator must be a visible character"},  // U+2028
        {{"--format", "xml"}, "--format must be text, csv or json"},
        {{"--svg="}, "--svg needs a file name"},
        {{"--stock", "0"}, "--stock must be a number of millimetres above 0"},
        {{"--stock", "-6000"}, "--stock must be"},
        {{"--stock", "6000 "}, "--stock must be"},
        {{"--stock", "6,000"}, "--stock must be"},
        {{"--stock", "1e400"}, "--stock must be"},
        {{"--stock", "1e5000"}, "--stock must be"},
        {{"--stock", "1e9999"}, "--stock must be"},
        {{"--stock", "1e-400"}, "--stock must be"},
        {{"--stock", "6000", "--kerf", "-1"}, "--kerf must be a number of millimetres, 0 or more"},
        {{"--stock", "6000", "--kerf", "x"}, "--kerf must be"},
        {{"--kerf", "3"}, "--kerf needs --stock"},
        {{"--stock", "6000", "--kerf", "6000"}, "--kerf must be smaller than --stock"},
        {{"--stock", "1e-300", "--kerf", "1"}, "--kerf must be smaller than --stock"},
        {{"--svg", "-", "--report"}, "--svg - puts only the drawing on stdout"},
        {{"--svg", "-", "--stock", "6000"}, "--svg - puts only the drawing on stdout"},
        {{"--svg", "-", "--format", "json"}, "--svg - puts only the drawing on stdout"},
        {{"--report", "--format", "json"}, "--report goes only with --format text"},
        {{"--stock", "6000", "--format", "csv"}, "--stock does not go with --format csv"},
    };
    for (const auto& [args, error] : cases) {
        const auto parsed = Parse(args);
        EXPECT_EQ(parsed.kind, Kind::UsageError) << args[0];
        EXPECT_TRUE(parsed.error.starts_with(error)) << parsed.error;
    }
}

TEST(ParseCommandLine, VisibleSeparatorsAndTheStandardOutputDrawingAreAccepted) {
    // Characters next to the refused ranges: the space after 0x1F, "~" before 0x7F, U+00A0 after
    // 0x9F, and U+2027 and U+202A on either side of the two line breaks U+2028 and U+2029.
    for (std::string_view separator : {" ", "~", "\xC2\xA0", "\xC2\xB7", "\xE2\x80\xA7", "\xE2\x80\xAA"}) {
        const auto parsed = Parse({"--decimal-separator", separator});
        EXPECT_EQ(parsed.kind, Kind::Run) << parsed.error;
    }
    // Naming the text format outright is allowed with a drawing on standard output, as it is the
    // default anyway.
    const auto drawing = Parse({"--svg", "-", "--format", "text"});
    ASSERT_EQ(drawing.kind, Kind::Run) << drawing.error;
    EXPECT_TRUE(drawing.options.SvgToStandardOutput());
    // Only the bare "-" means standard output; "./-" is the way to name a file called "-".
    EXPECT_FALSE(Parse({"--svg", "./-"}).options.SvgToStandardOutput());
    // The kerf must be strictly smaller than the stock: 5999.999 passes where 6000 is refused.
    EXPECT_EQ(Parse({"--stock", "6000", "--kerf", "5999.999"}).kind, Kind::Run);
}

TEST(IsControlOrLineBreak, TheEdgesOfEachRange) {
    // The first and last values of the refused ranges, 0x00 to 0x1F, 0x7F to 0x9F and 0x2028 to
    // 0x2029, with some from inside.
    for (char32_t yes : {0x00u, 0x09u, 0x0Au, 0x1Fu, 0x7Fu, 0x80u, 0x85u, 0x9Fu, 0x2028u, 0x2029u}) {
        EXPECT_TRUE(cli::IsControlOrLineBreak(yes)) << std::hex << static_cast<unsigned>(yes);
    }
    // The neighbours just outside those ranges, where an off-by-one would show, and the highest
    // code point.
    for (char32_t no : {0x20u, 0x2Cu, 0x7Eu, 0xA0u, 0x2027u, 0x202Au, 0x10FFFFu}) {
        EXPECT_FALSE(cli::IsControlOrLineBreak(no)) << std::hex << static_cast<unsigned>(no);
    }
}

TEST(ParseCommandLine, MissingFieldOptionsAreListedInReadingOrder) {
    const auto none = cli::ParseCommandLine({});
    EXPECT_EQ(none.kind, Kind::UsageError);
    // One message lists every missing field in a fixed order, so the user can mend the line in one
    // go.
    EXPECT_EQ(none.error, "missing --width, --end-height, --rise, --thickness, --allowance");
    const auto two = cli::ParseCommandLine({"--width", "1", "--end-height", "1", "--rise", "1"});
    EXPECT_EQ(two.error, "missing --thickness, --allowance");
}

TEST(IsOneUtf8Character, AcceptsExactlyOneWellFormedCharacter) {
    // Being one character and being visible are separate questions: 0x7F passes here although it
    // is refused as a separator. The last two are U+FFFF and U+10FFFF, the highest with three and
    // with four bytes.
    for (std::string_view yes : {".", ",", "\x7F", "č", "·", "€", "\xF0\x9F\x98\x80", "\xEF\xBF\xBF", "\xF4\x8F\xBF\xBF"}) {
        EXPECT_TRUE(cli::IsOneUtf8Character(yes)) << yes;
    }
    // In turn: nothing, two characters twice, a continuation byte alone, overlong forms of two and
    // three bytes, a value above U+10FFFF, a character cut short, and a lead byte followed by a
    // plain letter.
    for (std::string_view no : {"", "..", "č.", "\x80", "\xC1\xBF", "\xE0\x9F\xBF", "\xF4\x90\x80\x80",
                                "\xF0\x9F\x98", "\xC4\x41"}) {
        EXPECT_FALSE(cli::IsOneUtf8Character(no)) << no;
    }
}

}  // namespace
