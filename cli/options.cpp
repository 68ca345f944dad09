/*
 * Turns the argument words into a ParsedCommandLine and supplies the texts for help, version and
 * usage errors. ParseCommandLine has ParseArguments read the whole line into a map from each
 * option to its last text; the checks then work on that map, in JobCommandLine when --job is given
 * and in ParseArguments itself otherwise. PresentationError has to settle the unit before a length
 * is read, since the same text means something else in inches. Only the first fault found is
 * reported, and it travels as a message with its values, so that it can be worded once the
 * language is known.
 */
#include "options.h"

#include <algorithm>
#include <array>
#include <map>

#include "app_info.h"
#include "float_env.h"
#include "inch_length.h"
#include "number_text.h"
#include "utf8.h"

namespace cli {
namespace {

// These are the keys of the map that collects the typed texts. Nothing relies on the numeric order
// of the enumerators, so a new one can stand anywhere as long as it also gets a row in
// kOptionSpecs.
enum class Opt {
    Shape, Width, EndHeight, Rise, Thickness, Allowance, Gaps, Separator, Report, Format, Svg, Stock, Kerf,
    Workshop, MaxGap, RailHeight, MassPerMetre, PricePerMetre, PricePerFoot, Job, Language, Units, Fraction, Feet, Help, Version
};

// One row of the option table. When takesValue is false, the option's mere presence in the map is
// the setting, and the word after it is read as an argument of its own.
struct OptionSpec {
    std::string_view name;  // without the leading "--"
    Opt opt;
    bool takesValue;
};

// The count has to grow with the rows: too many rows do not compile, while too large a count
// leaves rows with an empty name, which the bare word "--" would then match. Every option named in
// calc::kFields needs a row here, because OptionOf uses the result of FindOption without a null
// test. The order of the rows shows in one place: JobCommandLine names the first forbidden option
// in this order.
constexpr std::array<OptionSpec, 26> kOptionSpecs = {{
    {"shape", Opt::Shape, true},
    {"width", Opt::Width, true},
    {"end-height", Opt::EndHeight, true},
    {"rise", Opt::Rise, true},
    {"thickness", Opt::Thickness, true},
    {"allowance", Opt::Allowance, true},
    {"gaps", Opt::Gaps, true},
    {"decimal-separator", Opt::Separator, true},
    {"report", Opt::Report, false},
    {"format", Opt::Format, true},
    {"svg", Opt::Svg, true},
    {"stock", Opt::Stock, true},
    {"kerf", Opt::Kerf, true},
    {"workshop", Opt::Workshop, false},
    {"max-gap", Opt::MaxGap, true},
    {"rail-height", Opt::RailHeight, true},
    {"mass-per-metre", Opt::MassPerMetre, true},
    {"price-per-metre", Opt::PricePerMetre, true},
    {"price-per-foot", Opt::PricePerFoot, true},
    {"job", Opt::Job, true},
    {"language", Opt::Language, true},
    {"units", Opt::Units, true},
    {"fraction", Opt::Fraction, true},
    {"feet", Opt::Feet, false},
    {"help", Opt::Help, false},
    {"version", Opt::Version, false},
}};

// Only the full name in the same letter case matches, so "wid" or "Width" does not find "width".
// The pointer leads into the constant table and stays valid for the whole run; null means an
// unknown option.
const OptionSpec* FindOption(std::string_view name) {
    for (const auto& spec : kOptionSpecs) {
        if (spec.name == name) return &spec;
    }
    return nullptr;
}

// The option of each field, as the fields' table names it.
Opt OptionOf(const calc::FieldInfo& field) { return FindOption(std::string_view(field.option).substr(2))->opt; }

// The match is exact, so "CSV" and an empty text both give nullopt, which OutputOptionsError turns
// into a usage fault.
std::optional<OutputFormat> FormatFromName(std::string_view name) {
    if (name == "text") return OutputFormat::Text;
    if (name == "csv") return OutputFormat::Csv;
    if (name == "json") return OutputFormat::Json;
    return std::nullopt;
}

// Stock length, kerf, --max-gap and --rail-height are read by the fields' number rule (point
// as decimal mark, optional exponent) in millimetres, or as inch texts with --units in; as a
// finite 64-bit value of millimetres.
std::optional<double> ParseLength(std::string_view text, bool zeroAllowed, const Options& options) {
    // Reads options.units, so PresentationError must already have run; before that, an inch text
    // would be taken by the millimetre rule.
    return calc::LengthFigure(text, zeroAllowed, options.units == formats::LengthUnit::Inches);
}

// Mass and price per metre: plain numbers, never inches.
std::optional<double> ParseFigure(std::string_view text) { return calc::FieldFigure(text, true); }

using catalogue::Message;

UsageFault Fault(Message message, std::vector<std::string> values = {}) { return {message, std::move(values)}; }

// A length option that takes no such value: what it takes, in its unit.
UsageFault LengthFault(std::string_view option, const Options& options, bool zeroAllowed) {
    // Unit and lower limit are chosen independently, which gives four messages. zeroAllowed has to
    // be the same flag that was passed to ParseLength, or the message would state the wrong limit:
    // --kerf passes true to both, --stock false to both.
    const bool inches = options.units == formats::LengthUnit::Inches;
    const Message message = inches ? (zeroAllowed ? Message::CliInchesZeroOrMore : Message::CliInchesAboveZero)
                                   : (zeroAllowed ? Message::CliMillimetresZeroOrMore : Message::CliMillimetresAboveZero);
    return Fault(message, {std::string(option)});
}

// --workshop, --max-gap, --rail-height and the per-metre figures; the error, if any.
std::optional<UsageFault> ParseWorkshopOptions(std::map<Opt, std::string>& values, Options& options) {
    // The checks below read units, shape, format and svgFile from options, so the caller must have
    // filled these before. Each text is fetched with values[...] only after contains: on a missing
    // key, operator[] would insert an empty entry, and later contains tests would see an option
    // that nobody gave.
    options.workshop = values.contains(Opt::Workshop);
    if (values.contains(Opt::MaxGap)) {
        // Both options settle the gap count, so they exclude each other. The test asks the map and
        // not options.gaps, because that field holds a default text even when --gaps was not
        // typed.
        if (values.contains(Opt::Gaps)) return Fault(Message::CliMaxGapWithGaps);
        options.maxGap = ParseLength(values[Opt::MaxGap], false, options);
        // A text that cannot be read leaves maxGap empty, which would look like "not asked for"
        // further on, so the line has to be refused here.
        if (!options.maxGap) return LengthFault("--max-gap", options, false);
    }
    if (values.contains(Opt::RailHeight)) {
        // The shape is tested before the height is read, so with a shape that takes no rail the
        // shape is reported even if the height is malformed too. Without --shape the default Arc
        // is what gets tested.
        if (calc::RoutineOf(options.shape) != calc::BarRoutine::Circle) {
            return Fault(Message::CliRailHeightShapes);
        }
        options.railHeight = ParseLength(values[Opt::RailHeight], false, options);
        if (!options.railHeight) return LengthFault("--rail-height", options, false);
    }
    if (values.contains(Opt::MassPerMetre)) {
        options.perMetre.massPerMetre = ParseFigure(values[Opt::MassPerMetre]);
        if (!options.perMetre.massPerMetre) return Fault(Message::CliMassPerMetre);
    }
    if (values.contains(Opt::PricePerMetre)) {
        options.perMetre.pricePerMetre = ParseFigure(values[Opt::PricePerMetre]);
        if (!options.perMetre.pricePerMetre) return Fault(Message::CliPriceNumber, {"--price-per-metre"});
    }
    // The unit conflict is looked at after the number was read: with --units in, a malformed
    // --price-per-metre is reported as a bad number, and a readable one as the wrong kind of
    // price.
    const bool inches = options.units == formats::LengthUnit::Inches;
    if (values.contains(Opt::PricePerMetre) && inches) return Fault(Message::CliPricePerFoot);
    if (values.contains(Opt::PricePerFoot)) {
        if (!inches) return Fault(Message::CliPricePerFootInches);
        const auto perFoot = ParseFigure(values[Opt::PricePerFoot]);
        if (!perFoot) return Fault(Message::CliPriceNumber, {"--price-per-foot"});
        // The price per foot is stored as a price per metre, so perMetre carries a single price
        // whichever option it came from. Whether it was typed per foot can afterwards be told only
        // from the map, as the next checks do.
        options.perMetre.pricePerMetre = calc::PricePerMetreOfPerFoot(*perFoot);
    }
    // The optionals are tested for presence, so a stored figure of 0 counts as given. A price that
    // came from --price-per-foot is left out because it has its own message below: "--units in
    // --price-per-foot 2" in text format without --workshop gives false here and ends in
    // CliPricePerFootShown.
    const bool workshopFigures = options.railHeight || options.perMetre.massPerMetre ||
                                 (options.perMetre.pricePerMetre && !values.contains(Opt::PricePerFoot));
    // From here on a set workshop flag implies text format. The two checks after this one can
    // therefore ask simply for "neither --workshop nor JSON", the two places where the figures are
    // shown.
    if (options.workshop && options.format != OutputFormat::Text) return Fault(Message::CliTextOnly, {"--workshop"});
    if (workshopFigures && !options.workshop && options.format != OutputFormat::Json) {
        return Fault(Message::CliWorkshopFigures);
    }
    if (values.contains(Opt::PricePerFoot) && !options.workshop && options.format != OutputFormat::Json) {
        return Fault(Message::CliPricePerFootShown);
    }
    // The workshop block and a drawing on stdout would share one stream. This is the only place
    // where a single table tests that pair; the later check in ParseArguments leaves --workshop
    // out.
    if (options.workshop && options.SvgToStandardOutput()) return Fault(Message::CliSvgAloneWorkshop);
    return std::nullopt;
}

// --language, --units, --fraction and --feet; the error, if any.
std::optional<UsageFault> PresentationError(std::map<Opt, std::string>& values, Options& options) {
    // A code without a language leaves options.language empty, the same state as no --language at
    // all, so the fault has to be returned at once to keep the two apart.
    if (values.contains(Opt::Language)) {
        options.language = formats::LanguageOfCode(values[Opt::Language]);
        if (!options.language) return Fault(Message::CliLanguageChoice);
    }
    if (values.contains(Opt::Units)) {
        // "mm" needs no assignment because it is the default of Options; it is compared only so
        // that other texts, the empty one included, are refused.
        if (values[Opt::Units] == "in") options.units = formats::LengthUnit::Inches;
        else if (values[Opt::Units] != "mm") return Fault(Message::CliUnitsChoice);
    }
    const bool inches = options.units == formats::LengthUnit::Inches;
    if (values.contains(Opt::Fraction)) {
        const std::string& step = values[Opt::Fraction];
        // Comparing with the three allowed texts first means that std::stoul sees only "8", "16"
        // or "32" and cannot throw. It also refuses spellings such as "+8" or "016", which
        // std::stoul would accept.
        if (step != "8" && step != "16" && step != "32") return Fault(Message::CliFractionChoice);
        options.inches.denominator = static_cast<std::uint32_t>(std::stoul(step));
    }
    options.inches.feet = values.contains(Opt::Feet);
    // What counts is that the option was typed, not its value: "--fraction 16" without "--units
    // in" is refused even though it may ask for nothing new. The order of the lines lets a bad
    // step such as "--fraction 7" be reported before the missing unit.
    if (!inches && (values.contains(Opt::Fraction) || options.inches.feet)) return Fault(Message::CliFractionFeetInches);
    return std::nullopt;
}

// Starts from a fresh result, so options already filled by the caller are dropped and hold their
// defaults. The language is left empty here; ParseCommandLine adds it afterwards.
ParsedCommandLine UsageError(UsageFault fault) {
    ParsedCommandLine result;
    result.kind = ParsedCommandLine::Kind::UsageError;
    // This line has to come before the move below, which may leave fault without its values. The
    // empty braces stand for default Words, so error does not depend on --language.
    result.error = UsageFaultText(fault, {});
    result.fault = std::move(fault);
    return result;
}

// --decimal-separator.
std::optional<UsageFault> SeparatorError(std::map<Opt, std::string>& values, Options& options) {
    // When the option is absent, options.separator stays empty, which means the locale's mark; an
    // empty typed value is a different case and goes on to the test for one character.
    if (!values.contains(Opt::Separator)) return std::nullopt;
    const auto character = calc::utf8::SoleCharacter(values[Opt::Separator]);
    if (!character) return Fault(Message::CliSeparatorOne);
    // The check works on the decoded code point, while the typed bytes are what gets stored below.
    // "·" (U+00B7) is two bytes in UTF-8 but one character above 0x9F, so it passes and both bytes
    // are kept.
    if (IsControlOrLineBreak(*character)) {
        return Fault(Message::CliSeparatorVisible);
    }
    options.separator = values[Opt::Separator];
    return std::nullopt;
}

// --decimal-separator, --report, --format and --svg, read alike for a single table and a job.
std::optional<UsageFault> OutputOptionsError(std::map<Opt, std::string>& values, Options& options) {
    // This function checks each value alone. Which of them may be combined differs between a job
    // and a single table, so both callers test that themselves after this call.
    if (const auto error = SeparatorError(values, options)) return error;
    options.report = values.contains(Opt::Report);
    if (values.contains(Opt::Format)) {
        const auto format = FormatFromName(values[Opt::Format]);
        if (!format) return Fault(Message::CliFormatChoice);
        options.format = *format;
    }
    if (values.contains(Opt::Svg)) {
        // An empty name is refused, so a set svgFile holds at least one character. The name "-" is
        // stored like any other and gets its meaning in SvgToStandardOutput.
        if (values[Opt::Svg].empty()) return Fault(Message::CliSvgName);
        options.svgFile = values[Opt::Svg];
    }
    return std::nullopt;
}

// --job FILE: the panels and their stock come from the file, so no option may describe them.
ParsedCommandLine JobCommandLine(std::map<Opt, std::string>& values) {
    ParsedCommandLine result;
    Options& options = result.options;
    // Reached only when the map contains --job, so an empty text here was typed, as in "--job=" or
    // with an empty word after the option.
    if (values[Opt::Job].empty()) return UsageError(Fault(Message::CliJobName));
    options.jobFile = values[Opt::Job];
    for (const OptionSpec& spec : kOptionSpecs) {
        // The options of the input fields are found through calc::kFields and not listed by hand,
        // so a field added there is refused with --job as well. Any other new option that
        // describes a panel has to be added to this condition.
        const bool describesAPanel = spec.opt == Opt::Shape || spec.opt == Opt::Gaps || spec.opt == Opt::Stock ||
                                     spec.opt == Opt::Kerf || spec.opt == Opt::MaxGap ||
                                     spec.opt == Opt::RailHeight || spec.opt == Opt::MassPerMetre ||
                                     spec.opt == Opt::PricePerMetre || spec.opt == Opt::PricePerFoot ||
                                     std::any_of(calc::kFields.begin(), calc::kFields.end(),
                                                 [&](const calc::FieldInfo& field) { return OptionOf(field) == spec.opt; });
        // The loop follows kOptionSpecs and not the command line: "--job j --kerf 2 --width 5"
        // names --width, whose row comes first.
        if (describesAPanel && values.contains(spec.opt)) {
            return UsageError(Fault(Message::CliNotWithJob, {"--" + std::string(spec.name)}));
        }
    }
    // Runs before the output options, as it does for a single table, so a line with a bad language
    // and a bad format gets the same fault on both paths.
    if (const auto error = PresentationError(values, options)) return UsageError(*error);
    if (const auto error = OutputOptionsError(values, options)) return UsageError(*error);
    // ParseWorkshopOptions is not called for a job: apart from this flag, the options it reads
    // were all refused by the loop above.
    options.workshop = values.contains(Opt::Workshop);
    if ((options.report || options.workshop) && options.format != OutputFormat::Text) {
        // If both --report and --workshop are given with another format, the message names
        // --report only.
        return UsageError(Fault(Message::CliTextOnly, {options.report ? "--report" : "--workshop"}));
    }
    if (options.svgFile) {
        // A drawing on stdout has to be the only output there. Naming a real file lifts the limit:
        // "--job j --svg g.svg --report" passes, "--job j --svg - --report" does not.
        if (options.SvgToStandardOutput() && (options.report || options.workshop || options.format != OutputFormat::Text)) {
            return UsageError(Fault(Message::CliSvgAloneJob));
        }
    }
    // kind still has its default, Run. The shape, gap and stock members of options keep their
    // defaults too, since on this path nothing may set them.
    return result;
}

}  // namespace

std::optional<char32_t> OneUtf8Character(std::string_view text) { return calc::utf8::SoleCharacter(text); }

bool IsOneUtf8Character(std::string_view text) {
    // An empty text, two characters or malformed UTF-8 all give false, because SoleCharacter then
    // has no value.
    return OneUtf8Character(text).has_value();
}

bool IsControlOrLineBreak(char32_t code) {
    // char32_t is unsigned, so the first test needs no lower bound. The middle range takes in DEL
    // (0x7F) and the next-line control 0x85; the no-break space 0xA0 lies just above it and gives
    // false.
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

namespace {

// values: the last occurrence of each option, filled as the words are read (and so also when
// the line has an error).
ParsedCommandLine ParseArguments(const std::vector<std::string_view>& args, std::map<Opt, std::string>& values) {
    // These flags are only noted while reading and judged after the loop, so --help wins even when
    // it follows a mistake or --version.
    bool help = false;
    bool version = false;
    // Reading goes on after a fault, so that a later --language still reaches the map and the
    // fault can be told in that language. Only the first fault is kept, because one mistake often
    // causes others: in "--foo 5" the 5 is a stray word only because --foo is unknown.
    std::optional<UsageFault> firstError;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Words with a single dash end up here too, so "-h" is an unexpected argument and not a
        // short option.
        if (!arg.starts_with("--")) {
            if (!firstError) firstError = Fault(Message::CliUnexpectedArgument, {std::string(arg)});
            continue;
        }
        const std::size_t equals = arg.find('=');
        // For "--width=5" the sign is at index 7, and substr(2, 5) gives "width". The word starts
        // with "--", so equals is at least 2 and the subtraction cannot wrap. The first "=" splits
        // the word, so "--svg=a=b" has the value "a=b".
        const std::string_view name = arg.substr(2, equals == std::string_view::npos ? std::string_view::npos : equals - 2);
        const OptionSpec* spec = FindOption(name);
        if (spec == nullptr) {
            if (!firstError) firstError = Fault(Message::CliUnknownOption, {std::string(name)});
            continue;
        }
        if (!spec->takesValue) {
            // Any "=" is refused here, even with nothing after it: "--report=" is a fault, and
            // "--help=1" does not ask for the help text.
            if (equals != std::string_view::npos) {
                if (!firstError) firstError = Fault(Message::CliTakesNoValue, {std::string(name)});
            } else if (spec->opt == Opt::Help) {
                help = true;
            } else if (spec->opt == Opt::Version) {
                version = true;
            } else {
                // The empty text is only a placeholder; for these options later code asks contains
                // and does not read the value.
                values[spec->opt] = "";
            }
            continue;
        }
        if (equals != std::string_view::npos) {
            // An empty value, as in "--gaps=", is stored and counts as given. Whether it is
            // acceptable is left to the check of that option.
            values[spec->opt] = std::string(arg.substr(equals + 1));
        } else if (i + 1 < args.size()) {
            // The increment skips the consumed word. In "--width --rise 5" the width becomes
            // "--rise", and 5 is then reported as unexpected; a "--help" in that place is likewise
            // taken as a value.
            values[spec->opt] = std::string(args[++i]);  // taken as is, even "-5"
        } else if (!firstError) {
            firstError = Fault(Message::CliNeedsValue, {std::string(name)});
        }
    }

    // Help and version leave before the stored fault and before the check for missing fields, so
    // "--help" alone is a valid line.
    if (help) {
        ParsedCommandLine result;
        result.kind = ParsedCommandLine::Kind::Help;
        return result;
    }
    if (version) {
        ParsedCommandLine result;
        result.kind = ParsedCommandLine::Kind::Version;
        return result;
    }
    // Faults in the form of the line come before those in its values: a misspelt option is
    // reported ahead of a bad --units, wherever the two stand.
    if (firstError) return UsageError(*firstError);

    // Has to come before the test for missing fields, since a job takes its panels from the file
    // and forbids those very options.
    if (values.contains(Opt::Job)) return JobCommandLine(values);

    std::string missing;
    for (const auto& field : calc::kFields) {
        // All missing fields are gathered in the order of kFields, so one message can name them
        // together, such as "--rise, --allowance". The separator is chosen before the text is
        // appended, so the first name gets none.
        if (!values.contains(OptionOf(field))) missing += (missing.empty() ? "" : ", ") + std::string(field.option);
    }
    if (!missing.empty()) return UsageError(Fault(Message::CliMissing, {missing}));

    ParsedCommandLine result;
    Options& options = result.options;
    // Sets options.units, which the field loop below and each ParseLength call depend on.
    if (const auto error = PresentationError(values, options)) return UsageError(*error);
    for (const auto& field : calc::kFields) {
        const std::string& typed = values[OptionOf(field)];
        // field.text is a pointer to the member of FieldTexts that belongs to this field, so one
        // loop fills them all. There is no error path here: a text that is no number is passed on
        // in options.fields and is not a usage fault. Every key exists by now, because the test
        // for missing fields has passed.
        options.fields.*field.text = calc::CommandFieldText(typed, options.units == formats::LengthUnit::Inches);
    }
    if (values.contains(Opt::Gaps)) options.gaps = values[Opt::Gaps];
    if (values.contains(Opt::Shape)) {
        // The shape has to be stored before ParseWorkshopOptions runs, because --rail-height is
        // accepted or refused by it.
        const auto shape = calc::ShapeOfKeyword(values[Opt::Shape]);
        if (!shape) {
            return UsageError(Fault(Message::CliShapeChoice));
        }
        options.shape = *shape;
    }
    if (const auto error = OutputOptionsError(values, options)) return UsageError(*error);
    if (values.contains(Opt::Stock)) {
        // The plan's figures are collected in a local value and stored only when length and kerf
        // both fit, so a set options.stock has a kerf below its length.
        job::StockOptions stock;
        const auto length = ParseLength(values[Opt::Stock], false, options);
        if (!length) return UsageError(LengthFault("--stock", options, false));
        stock.length = *length;
        if (values.contains(Opt::Kerf)) {
            const auto kerf = ParseLength(values[Opt::Kerf], true, options);
            if (!kerf) return UsageError(LengthFault("--kerf", options, true));
            stock.kerf = *kerf;
        }
        // Both figures are millimetres at this point, also with --units in. Equality is refused as
        // well: "--stock 6000 --kerf 6000" fails, "--stock 6000 --kerf 3" passes. Without --kerf
        // the default of StockOptions is compared.
        if (stock.kerf >= stock.length) return UsageError(Fault(Message::CliKerfBelowStock));
        options.stock = stock;
    } else if (values.contains(Opt::Kerf)) {
        // A kerf alone would change nothing in the output, so it is refused instead of being
        // silently ignored.
        return UsageError(Fault(Message::CliKerfNeedsStock));
    }
    // Called this late because it needs the unit, the shape, the format and the drawing's file
    // name, all of which are set by now.
    if (const auto error = ParseWorkshopOptions(values, options)) return UsageError(*error);
    if (options.report && options.format != OutputFormat::Text) {
        return UsageError(Fault(Message::CliTextOnly, {"--report"}));
    }
    // Only CSV is excluded; text and JSON can both carry the cutting plan.
    if (options.stock && options.format == OutputFormat::Csv) {
        return UsageError(Fault(Message::CliStockNotCsv));
    }
    // --workshop needs no mention, because ParseWorkshopOptions has already refused it together
    // with "--svg -". For example, "--svg - --stock 6000" ends here, while "--svg gate.svg --stock
    // 6000" passes.
    if (options.SvgToStandardOutput() && (options.report || options.stock || options.format != OutputFormat::Text)) {
        return UsageError(Fault(Message::CliSvgAloneTable));
    }
    return result;
}

}  // namespace

// The map belongs to this function, so the typed --language is still at hand after ParseArguments
// has returned a fault. For "--language en --foo" the result is a usage error with language set to
// English, although its options hold only defaults. Help and version results get the language in
// the same way.
ParsedCommandLine ParseCommandLine(const std::vector<std::string_view>& args) {
    std::map<Opt, std::string> values;
    ParsedCommandLine result = ParseArguments(args, values);
    // The language an error is told in: the last --language, as the options take it.
    if (values.contains(Opt::Language)) result.language = formats::LanguageOfCode(values[Opt::Language]);
    return result;
}

std::string VersionText() {
    // Beginning with a std::string makes each + a string concatenation. The line ends with its own
    // newline, as the caller adds none.
    return std::string("gate-bars (Branky) ") + app_info::kVersion + "\n";
}

// The synopsis, written once: the help's first line, which help2man also reads.
constexpr std::string_view kSynopsis =
    "Usage: gate-bars [OPTION]... --width T --end-height T --rise T --thickness T --allowance T\n"
    "  or:  gate-bars [OPTION]... --job FILE\n";

std::string UsageText(const formats::Words& words) {
    // The usage line comes from the catalogue and not from kSynopsis, which feeds HelpText alone,
    // so a change to the synopsis has to be made in both. No line break is added between the two
    // texts; it has to be part of the first.
    return words.Text(Message::CliUsage) + words.Text(Message::CliTryHelp) + "\n";
}

std::string UsageFaultText(const UsageFault& fault, const formats::Words& words) {
    // The filling works on a copy, so the caller's fault keeps its values and can be worded again
    // in another language, as happens between UsageError and main.
    std::vector<std::string> values = fault.values;
    return formats::FillPattern(words.Pattern(fault.message), values);
}

// The raw string opens with a line break, which makes the empty line after the synopsis. Its text
// is printed as typed, so the sequence of a closing parenthesis and a double quote must not occur
// inside it. Defaults, limits and exit statuses are written out by hand: a change to
// calc::kSpinInitialValue, for instance, does not alter the "default 10" shown for --gaps.
std::string HelpText() {
    // One usage line: help2man makes the manual page's synopsis from it.
    return std::string(kSynopsis) + R"(
Computes the bar table of an ornamental gate: for every upright bar from one edge to the
other, its length and the distance of its centre line from the outer edge, and the total
length of material. All lengths are in millimetres, or in inches with --units in.

Each T is a field text, read exactly as the program's window reads its input fields: the
point "." is the decimal mark, an exponent is allowed (1.5e3), spaces may come before the
number but nothing after it. A value may start with "-" ("--width -5"). Every option that
takes a value also accepts the form --option=value; the last occurrence of an option wins.

  --shape S          top line of the gate: arc (default), inverted-arc, roof, inverted-roof,
                     circular-arc, inverted-circular-arc. The arcs are half a sine wave, as
                     in the window; the circular arcs lie on the circle through the end bars'
                     tops and the centre's, as a rail rolled on a ring roller (the rise at most
                     half the span between the end bars' centre lines, (width - thickness) / 2)
  --width T          A: gate width, outer edge to outer edge of the two end bars
  --end-height T     B: length of the two end bars
  --rise T           C: rise of the top line at the centre (its drop for the inverted shapes)
  --thickness T      t: bar thickness
  --allowance T      p: machining allowance, added once per bar to the material total
  --gaps T           number of gaps between the bars, as typed into the gaps field
                     (default 10); a text that is not a whole number counts as 1, and the
                     value is clamped to 1..22. The table has one bar more than gaps.
  --max-gap G        instead of --gaps: the fewest gaps (1..22) whose clear gap between
                     neighbouring bars, (width - thickness) / gaps - thickness, is at most G
                     mm (building rules often ask 100 or 120); decided exactly
  --decimal-separator C
                     the character written as the decimal mark in the table (exactly one
                     visible character: no tab, newline or other control character);
                     default: the decimal mark of the locale in LC_ALL, LC_NUMERIC or LANG,
                     or "." when none can be read
  --report           after the total, print the ten lines of the printed report: shape,
                     the five parameters, the total, an empty line and the author lines
  --workshop         after the total (and the report): in Czech, the clear gap, the top
                     line's length, a circular arc's radius and central angle or a roof's
                     pitch, each bar's cut angle (the slope of the top line at its centre
                     line; "±" for a bar under a ridge), and the rail, mass and price asked
                     for below; lengths to 0.1 mm, angles to 0.1 degree
  --rail-height H    circular arcs only: the rail rolled along the top, H mm high in the
                     bending plane: its inside, centre-line and outside radius and the length
                     to cut before rolling (along its centre line over the span)
  --mass-per-metre M kg per metre of bar: the mass of the material total (and of the stock
                     bars bought, with --stock)
  --price-per-metre P
                     price per metre of bar: the price of the material total (and of the
                     stock bars bought, with --stock). --rail-height, --mass-per-metre and
                     --price-per-metre show in --workshop or --format json.
  --format F         text (default): the table as the window shows it, then the total line;
                     csv: one header row, then one row per bar: bar number, length, centre
                     distance, length plus allowance and cut angle (RFC 4180, CRLF line
                     ends, "." as the decimal mark, shortest form that reads back to the
                     exact value); json: shape, parameters, gap count, clear gap, top line,
                     bars with their cut angles and total as JSON numbers (with --stock, also
                     the cutting plan; rail, mass and price when asked for). --report and
                     --workshop need text; --stock does not go with csv.
  --svg FILE         also write a drawing of the gate to FILE, to scale (1 unit = 1 mm, the
                     page size in mm): the bars, their numbers and the dimensions A, B and C.
                     FILE is replaced only by a whole drawing; on a failure it keeps its old
                     content. With --svg - the drawing goes to stdout instead of the table
                     (then without --report, --stock or --format csv|json).
  --stock L          also print a plan for cutting the pieces from stock bars of length L:
                     every bar is cut at its length plus the allowance, from the fewest
                     stock bars possible (an exact search). Per stock bar: the pieces (bar
                     number and cut length) and the offcut; then the number of stock bars and
                     the total waste (offcuts plus the material lost in cuts).
  --kerf K           material lost per saw cut (default 0). A piece that ends exactly at the
                     end of a stock bar needs no cut there.
                     L and K are numbers written like the fields (point as the decimal mark);
                     L must be above 0, K 0 or more and smaller than L.
  --job FILE         a whole job instead of one table: the panels (each with its fields,
                     shape, quantity and bar profile) and the profiles (stock length, kerf,
                     mass and price per metre, leftovers in the workshop) from the JSON file
                     FILE, or from standard input with --job - (the file's form: the
                     documentation's docs/job.md, and its JSON Schema docs/job.schema.json).
                     Prints every panel's table (with --report, --workshop), then per profile
                     the cut list (each cut length, how many, which panels and bars) and the
                     cutting plan for the fewest new stock bars, leftovers used first: the
                     pieces and offcut of every bar, the new stock bars (and whether that
                     count is proven the fewest), the waste, mass and price. --format json
                     gives all of it, --format csv the cut list. No option that describes a
                     panel or its stock goes with --job; --svg draws every panel, one
                     below the other. With --language the job's texts are in that language;
                     with --units in the job file's lengths are inches (as --units reads
                     them; a JSON number is a number of inches) and the texts show inches.
                     Without --language, in the C or a Czech locale, a job prints its texts
                     as it always has.
  --language L       the language of the table, the report and the workshop figures, of the
                     messages on stderr (errors and refusals), the --stock plan and the words
                     of the --svg drawing: cs, en, de or pl; with it the decimal mark is the
                     language's ("," for cs, de and pl). Default: the locale's messages, as
                     GNU programs read them (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG); in the
                     C or POSIX locale, or a language without a catalogue, the window's Czech
                     texts. There, and in a Czech locale without --language, the messages,
                     the plan and the drawing's words stay as they have always been.
  --units U          mm (default) or in. With in, every length option (the fields, --max-gap,
                     --rail-height, --stock, --kerf) takes inches as a shop writes them:
                     36.5, 36 1/2, 36-1/2, 1/2, 5', 5' 3", 5' 3-7/16", 5'3.5" (read exactly,
                     to the nearest millimetres); the table, report and workshop figures show
                     lengths to the nearest --fraction, as 63 7/16", with "+" or "−" when
                     the length lies more than a quarter step above or below the fraction
                     shown. CSV and JSON keep exact millimetres: CSV adds the columns
                     length_shown and cut_length_shown, JSON a "units" object. The cutting
                     plan of --stock shows its lengths in inches too; the --svg drawing is
                     drawn in mm and labelled in inches. A job's CSV adds cut_length_shown,
                     its JSON the "units" object.
  --fraction N       the inch step: 8, 16 (default) or 32 for 1/8, 1/16 or 1/32 inch
  --feet             show inches as feet and inches: 5' 3 7/16"
  --price-per-foot P with --units in instead of --price-per-metre: price per foot of bar
  --help             print this help and exit
  --version          print the version and exit

Exit status:
  0   success
  1   a floating-point failure while computing (its text on stderr, e.g. "Floating point
      overflow.")
  2   a field text is not a number (the message naming the fields on stderr), a piece is
      longer than the stock length or not longer than 0, a circular arc that cannot stand
      (no span, or a rise of more than half the span), a concave rail as high as its radius,
      or even 22 gaps leave more than --max-gap
  64  unknown option, missing or bad option value, missing field option
  65  the job file is no valid job (its place and the reason on stderr, e.g.
      "panels[2].width: not a number: "12a"", or a JSON syntax error with line and column)
  66  the job file cannot be read
  73  the --svg file cannot be written (the file keeps its old content)
  74  standard output cannot be written (a full disk, a failing device)
On any other failure than 74 nothing is printed on stdout.
)";
}

}  // namespace cli
