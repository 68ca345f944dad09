// The command line of gate-bars, turned into plain options.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue.h"
#include "compute_command.h"
#include "inch_length.h"
#include "number_text.h"
#include "presentation.h"
#include "spin_rule.h"
#include "job/stock_plan.h"
#include "workshop_text.h"
#include "words.h"

namespace cli {

enum class OutputFormat { Text, Csv, Json };

struct Options {
    calc::Shape shape = calc::Shape::Arc;
    calc::FieldTexts fields;                ///< as typed into Edit1, Edit2, Edit3, Edit5, Edit4
    std::string gaps = calc::IntegerText(calc::kSpinInitialValue);  ///< the spin field's text
    std::optional<std::string> separator;  ///< one UTF-8 character; the locale's when absent
    bool report = false;
    OutputFormat format = OutputFormat::Text;
    std::optional<std::string> svgFile;
    std::optional<job::StockOptions> stock;
    bool workshop = false;               ///< the workshop block after the table
    std::optional<double> maxGap;        ///< choose the gap count from this clear gap
    std::optional<double> railHeight;    ///< circular arcs: the rail rolled along the top
    job::PerMetreFigures perMetre;   ///< mass and price per metre
    std::optional<std::string> jobFile;   ///< --job: a job file, or "-" for stdin
    std::optional<catalogue::Language> language;  ///< --language; else the locale's (language.h)
    formats::LengthUnit units = formats::LengthUnit::Millimetres;  ///< --units; the fields are
                                         ///< turned into millimetre texts when it is inches
    calc::InchStyle inches;              ///< --fraction and --feet

    /// "--svg -": the drawing goes to stdout, and nothing else does.
    bool SvgToStandardOutput() const { return svgFile == "-"; }
};

/// A usage error, not yet in words: its message and the values of its %s.
struct UsageFault {
    catalogue::Message message = catalogue::Message::CliMissing;
    std::vector<std::string> values;
};

/// What the command line asks for: a run, the help text, the version, or a usage error.
struct ParsedCommandLine {
    enum class Kind { Run, Help, Version, UsageError } kind = Kind::Run;
    Options options;    ///< meaningful for Run
    std::string error;  ///< one line, for UsageError, in the words gate-bars has always used
    UsageFault fault;   ///< the same, for UsageError, to be put in the messages' language
    /// The last --language with a catalogue's code, even when the line has an error elsewhere:
    /// the language that error is told in.
    std::optional<catalogue::Language> language;
};

/// Parses the arguments after the program name. "--opt value" and "--opt=value" both work;
/// the word after an option that takes a value is its value even when it starts with "-".
/// The last occurrence of an option wins. "--help" anywhere asks for the help text, else
/// "--version" anywhere for the version line.
ParsedCommandLine ParseCommandLine(const std::vector<std::string_view>& args);

/// The text printed for --help.
std::string HelpText();

/// The line printed for --version: "gate-bars (Branky) 1.0".
std::string VersionText();

/// The short text printed on stderr after a usage error.
std::string UsageText(const formats::Words& words = {});

/// A usage error's one line in words.
std::string UsageFaultText(const UsageFault& fault, const formats::Words& words);

/// The code point when text is exactly one well-formed UTF-8 character.
std::optional<char32_t> OneUtf8Character(std::string_view text);

/// True when text is exactly one well-formed UTF-8 character.
bool IsOneUtf8Character(std::string_view text);

/// True for the characters that would break a table line apart or hide in it: the C0 controls
/// (tab and newline among them), DEL, the C1 controls and the Unicode line and paragraph separators.
bool IsControlOrLineBreak(char32_t code);

}  // namespace cli
