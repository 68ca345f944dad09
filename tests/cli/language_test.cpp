// The language chosen from the locale as GNU programs choose it, and the options of language
// and units.
#include <gtest/gtest.h>

#include <map>

#include "app_info.h"
#include "language.h"
#include "options.h"
#include "report_lines.h"
#include "text_output.h"

namespace {

using catalogue::Language;
using Kind = cli::ParsedCommandLine::Kind;

// Hands LocaleLanguage a lookup over this map in place of the real environment, so the result does
// not depend on the machine's own locale. An absent name gives nullopt while a name set to ""
// gives an empty string. The cases below need that difference to show that empty counts as unset.
std::optional<Language> FromEnvironment(std::map<std::string, std::string> variables) {
    return cli::LocaleLanguage([&](std::string_view name) -> std::optional<std::string> {
        const auto at = variables.find(std::string(name));
        if (at == variables.end()) return std::nullopt;
        return at->second;
    });
}

TEST(LocaleLanguage, FollowsLanguageThenTheLocaleAndIgnoresBothInTheCLocale) {
    // One environment and the language it must give; nullopt means that no catalogue is chosen.
    struct Case {
        std::map<std::string, std::string> environment;
        std::optional<Language> language;
    };
    // The rows fix the precedence: LC_ALL beats LC_MESSAGES, which beats LANG, and LANGUAGE is a
    // list tried in order once the locale is not C. With LANG=fr_FR.UTF-8 and LANGUAGE=fr:pl:de,
    // fr has no catalogue, so the next entry, pl, is taken and de is not reached. Territory,
    // charset and modifier do not matter: de_AT.UTF-8@euro is still De.
    const Case cases[] = {
        {{}, std::nullopt},
        {{{"LANG", "C"}}, std::nullopt},
        {{{"LANG", "POSIX"}}, std::nullopt},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}}, std::nullopt},  // LANGUAGE is not read in C
        {{{"LANG", "cs_CZ.UTF-8"}}, Language::Cs},
        {{{"LANG", "de_AT.UTF-8@euro"}}, Language::De},
        {{{"LANG", "en_US.UTF-8"}}, Language::En},
        {{{"LANG", "pl_PL.UTF-8"}}, Language::Pl},
        {{{"LANG", "ps_AF.UTF-8"}}, std::nullopt},  // no catalogue: the window's texts
        {{{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "fr:pl:de"}}, Language::Pl},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", ""}}, Language::De},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "pl_PL.UTF-8"}}, Language::Pl},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "pl_PL.UTF-8"}, {"LC_ALL", "en_GB.UTF-8"}}, Language::En},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "C"}}, std::nullopt},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", ""}}, Language::De},  // empty counts as unset
    };
    for (const Case& c : cases) {
        // A failure prints the variables of its row, since the loop gives every row the same
        // source line.
        std::string shown;
        for (const auto& [name, value] : c.environment) shown += name + "=" + value + " ";
        EXPECT_EQ(FromEnvironment(c.environment), c.language) << shown;
    }
}

// The five required fields come first and are valid in inches, so an error in a test below comes
// from the words in extra and not from a missing field.
cli::ParsedCommandLine Parse(std::vector<std::string_view> extra) {
    std::vector<std::string_view> args = {"--width", "78 3/4", "--end-height", "1", "--rise", "1", "--thickness",
                                          "3/4", "--allowance", "0"};
    args.insert(args.end(), extra.begin(), extra.end());
    return cli::ParseCommandLine(args);
}

TEST(ParseCommandLine, LanguageAndUnits) {
    const auto plain = cli::ParseCommandLine({"--width", "2000", "--end-height", "1", "--rise", "1", "--thickness", "20",
                                              "--allowance", "0"});
    ASSERT_EQ(plain.kind, Kind::Run);
    // Without --language the option stays empty instead of taking a default, which leaves the
    // choice to the locale.
    EXPECT_FALSE(plain.options.language);
    EXPECT_EQ(plain.options.units, formats::LengthUnit::Millimetres);
    // In millimetres the field is kept as the text that was typed; the parser converts it only
    // under --units in.
    EXPECT_EQ(plain.options.fields.width, "2000");

    const auto inches = Parse({"--units", "in", "--language", "de", "--fraction", "32", "--feet", "--stock",
                               "20'", "--kerf", "1/8"});
    ASSERT_EQ(inches.kind, Kind::Run) << inches.error;
    EXPECT_EQ(inches.options.language, Language::De);
    EXPECT_EQ(inches.options.units, formats::LengthUnit::Inches);
    EXPECT_EQ(inches.options.inches.denominator, 32u);
    EXPECT_TRUE(inches.options.inches.feet);
    // The stock and the kerf are stored in millimetres whatever the unit typed: 20' is 240 in,
    // times 25.4 is 6096, and 1/8 in is 3.175. EXPECT_EQ on doubles allows no rounding error, so
    // the conversion has to land on the very same double.
    EXPECT_EQ(inches.options.stock->length, 6096.0);
    EXPECT_EQ(inches.options.stock->kerf, 3.175);
    // The inch fields reach the compute command as millimetre texts it reads exactly.
    EXPECT_EQ(*calc::EvaluateFieldText(inches.options.fields.width).store, 2000.25);
    // 78 3/4 in is 78.75 * 25.4 = 2000.25 mm, and 3/4 in is 19.05 mm.
    EXPECT_EQ(*calc::EvaluateFieldText(inches.options.fields.thickness).store, 19.05);
}

TEST(ParseCommandLine, LanguageAndUnitErrors) {
    // These messages are compared whole, so a change of wording in the parser has to be made here
    // too. --fraction and --feet are refused without --units in because the default unit is
    // millimetres, and under --units in a length with an mm suffix is refused instead of
    // converted.
    const std::pair<std::vector<std::string_view>, std::string> cases[] = {
        {{"--language", "fr"}, "--language must be cs, en, de or pl"},
        {{"--units", "cm"}, "--units must be mm or in"},
        {{"--units", "in", "--fraction", "10"}, "--fraction must be 8, 16 or 32"},
        {{"--fraction", "16"}, "--fraction and --feet go only with --units in"},
        {{"--feet"}, "--fraction and --feet go only with --units in"},
        {{"--units", "in", "--stock", "6000mm"}, "--stock must be a length in inches (36.5, 36 1/2, 5' 3-7/16\") above 0"},
        {{"--units", "in", "--max-gap", "0"}, "--max-gap must be a length in inches (36.5, 36 1/2, 5' 3-7/16\") above 0"},
    };
    for (const auto& [extra, error] : cases) {
        const auto parsed = Parse(extra);
        EXPECT_EQ(parsed.kind, Kind::UsageError);
        EXPECT_EQ(parsed.error, error);
    }
    // A job takes the same choices, with the same refusals.
    const auto job = cli::ParseCommandLine({"--job", "gates.json", "--language", "de", "--units", "in", "--fraction", "32", "--feet"});
    // With --job the five field options are not required: this line gives none of them and still
    // parses to Run.
    EXPECT_EQ(job.kind, Kind::Run);
    EXPECT_EQ(job.options.language, catalogue::Language::De);
    EXPECT_EQ(job.options.units, formats::LengthUnit::Inches);
    EXPECT_EQ(job.options.inches.denominator, 32u);
    EXPECT_TRUE(job.options.inches.feet);
    const auto feetInMillimetres = cli::ParseCommandLine({"--job", "gates.json", "--feet"});
    EXPECT_EQ(feetInMillimetres.kind, Kind::UsageError);
    EXPECT_EQ(feetInMillimetres.error, "--fraction and --feet go only with --units in");
}

// A usage error is told in the language of --language even when the line fails elsewhere: the
// last --language that the parser would read as one, when it names a catalogue.
TEST(ParseCommandLine, TheLanguageOfAMessage) {
    // What counts is how the parser pairs words, not whether "--language" appears. After --width
    // it is the width's value, so no language is set; after --report, which takes no value, it is
    // an option again and gives Cs. A later --language fr does not fall back to the earlier de.
    const std::pair<std::vector<std::string_view>, std::optional<Language>> cases[] = {
        {{"--language", "de", "--units", "cm"}, Language::De},
        {{"--units", "cm", "--language=pl"}, Language::Pl},
        {{"--language", "de", "--language", "fr"}, std::nullopt},
        {{"--width", "--language", "de"}, std::nullopt},  // the width's value, then a stray word
        {{"--report", "--language", "cs", "--bogus"}, Language::Cs},
        {{"--language"}, std::nullopt},
    };
    for (const auto& [args, language] : cases) {
        const auto parsed = cli::ParseCommandLine(args);
        EXPECT_EQ(parsed.kind, Kind::UsageError);
        EXPECT_EQ(parsed.language, language) << args.front() << " " << args.back();
    }
    // Without one, a Czech locale keeps the messages as they were, like the C locale.
    const auto locale = [](std::string lang) {
        // The inner lambda holds its own copy of lang, because the parameter of the outer one is
        // gone by the time MessageWords calls it.
        return [lang](std::string_view name) -> std::optional<std::string> {
            return name == "LANG" ? std::optional(lang) : std::nullopt;
        };
    };
    // An empty language here stands for the messages used without any language, which is a
    // different state from Language::Cs even though the locale is Czech.
    EXPECT_EQ(cli::MessageWords(std::nullopt, locale("cs_CZ.UTF-8")).language, std::nullopt);
    EXPECT_EQ(cli::MessageWords(std::nullopt, locale("C")).language, std::nullopt);
    EXPECT_EQ(cli::MessageWords(std::nullopt, locale("de_DE.UTF-8")).language, Language::De);
    // An explicit language is taken as it is, so Czech messages are reached through --language cs
    // and not through the locale.
    EXPECT_EQ(cli::MessageWords(Language::Cs, locale("cs_CZ.UTF-8")).language, Language::Cs);
    // The option also beats a locale that has a catalogue of its own.
    EXPECT_EQ(cli::MessageWords(Language::En, locale("pl_PL.UTF-8")).language, Language::En);
}

// The window keeps its own Czech texts; the Czech catalogue must give the same bytes.
TEST(CzechCatalogue, SpeaksAsTheWindowDoes) {
    const calc::FieldTexts fields{"2000", "1000", "300", "20", "5"};
    const calc::ReportFooter footer{app_info::kAuthorLine, app_info::kWebAddress};
    for (const calc::ShapeInfo& shape : calc::kShapes) {
        for (const std::string separator : {".", ","}) {
            // A fresh state for each shape and separator, so that no lines or total are carried
            // over from the pass before.
            calc::ComputeState state;
            // ASSERT stops the test here, since the state is worth comparing only after a
            // computation that passed.
            ASSERT_TRUE(calc::RunComputeCommand(fields, calc::ShapeFlags::Only(shape.shape), 4, separator, state).Passed());
            std::string window;
            // The window's lines carry no line end, so one is added to each, with the total as the
            // last line, to build the text that TableText must equal byte for byte.
            for (const std::string& line : state.result.lines) window += line + "\n";
            window += state.total.text + "\n";
            EXPECT_EQ(cli::TableText(state, separator), window) << shape.keyword;
            std::string report;
            // The footer is given to ReportLines but not to ReportText, so the two agree only
            // while ReportText uses the same app_info values on its own.
            for (const std::string& line : calc::ReportLines(state, footer, separator)) report += line + "\n";
            EXPECT_EQ(cli::ReportText(state, separator), report) << shape.keyword;
        }
    }
}

}  // namespace
