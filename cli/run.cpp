/*
 * Turns one set of parsed options into output text, an optional drawing file and an exit status.
 * Run picks the message words, hands the options to RunJob or RunUnchecked and maps a
 * floating-point failure to its own status. RunUnchecked works in stages: compute the panel, plan
 * the stock, gather the figures, build the text, replace the drawing file, and only then write to
 * out. A refusal at any stage puts its message on err and returns, so the later stages can rely on
 * the results of the earlier ones.
 */
#include "run.h"

#include "csv_output.h"
#include "decimal_separator.h"
#include "exit_codes.h"
#include "float_env.h"
#include "float_failure_text.h"
#include "inch_length.h"
#include "job_run.h"
#include "language.h"
#include "json_output.h"
#include "bar_table.h"
#include "panel.h"
#include "panel_refusal_text.h"
#include "shortest_number.h"
#include "spin_rule.h"
#include "plan_refusal_text.h"
#include "job/stock_plan.h"
#include "stock_plan_lines.h"
#include "svg_drawing.h"
#include "text_output.h"
#include "whole_file.h"
#include "workshop.h"

#include <variant>

namespace cli {
namespace {

// A length in a message: exact millimetres, or in inches the length as the table shows it.
std::string MessageLength(double millimetres, const Options& options) {
    if (options.units == formats::LengthUnit::Inches) return calc::InchText(millimetres, options.inches);
    return formats::ShortestText(millimetres) + " mm";
}

// How gate-bars words a refused panel: the options by name, lengths as its messages write them.
formats::PanelWording Wording(const Options& options) {
    // The second function holds options by reference, so the wording must not outlive them; here
    // it is used up within the call that builds the message.
    return {[](calc::PanelField field) -> std::string {
                switch (field) {
                    case calc::PanelField::MaxGap: return "--max-gap";
                    case calc::PanelField::RailHeight: return "--rail-height";
                    // The cast relies on PanelField sharing its values with calc::Field for
                    // everything but the cases above. A further PanelField without such a
                    // counterpart needs its own case.
                    default: return calc::InfoOf(static_cast<calc::Field>(field)).option;
                }
            },
            [&options](double millimetres) { return MessageLength(millimetres, options); }};
}

// The language and units of the outputs: --language, else the locale's messages; a locale
// without a catalogue gets the window's Czech texts.
formats::Presentation PresentationOf(const Options& options) {
    formats::Presentation presentation;
    if (const auto language = options.language ? options.language : LocaleLanguage(ProcessEnvironment)) {
        presentation.language = *language;
    }
    presentation.unit = options.units;
    presentation.inches = options.inches;
    return presentation;
}

// --decimal-separator, else the mark of the language asked for by --language, else the
// locale's, as before there were languages.
std::string SeparatorOf(const Options& options) {
    if (options.separator) return *options.separator;
    if (options.language) return LanguageDecimalSeparator(*options.language);
    return calc::ReadDecimalSeparator();
}

// The field options whose texts are no numbers, as "--rise, --allowance".
std::string FailedFieldOptions(const Options& options) {
    std::string list;
    for (const calc::FieldInfo& field : calc::kFields) {
        // Evaluates each text again instead of reading the refusal, so several bad fields are
        // named at once, in the order of kFields. The comma goes in front of every name but the
        // first.
        if (!calc::EvaluateFieldText(options.fields.*field.text).parses) list += (list.empty() ? "" : ", ") + std::string(field.option);
    }
    return list;
}

// Does not catch calc::FloatingPointError: it passes through to Run, and as out is written last,
// nothing has been printed by then.
int RunUnchecked(const Options& options, const formats::Words& words, std::ostream& out, std::ostream& err) {
    const std::string separator = SeparatorOf(options);
    const formats::Presentation presentation = PresentationOf(options);
    calc::PanelInput input{options.fields, options.shape, calc::GapCountOf(options.gaps), options.maxGap,
                           options.railHeight, options.perMetre.massPerMetre, options.perMetre.pricePerMetre,
                           // The default text stays the window's: the figures are computed only where they are shown.
                           options.workshop || options.format != OutputFormat::Text};
    auto computed = calc::ComputePanel(input, separator);
    if (const auto* refusal = std::get_if<calc::PanelRefusal>(&computed)) {
        // Only failing fields have two wordings: with a message language the options are listed,
        // without one the refusal's own message goes out, with no "gate-bars: " in front.
        if (refusal->reason != calc::PanelRefusalReason::FieldsFail) {
            err << "gate-bars: " << formats::PanelRefusalText(*refusal, Wording(options), words) << "\n";
        } else if (words.language) {
            err << "gate-bars: " << words.Fill(catalogue::Message::CliFieldsNotNumbers, {FailedFieldOptions(options)}) << "\n";
        } else {
            err << refusal->message << "\n";  // the window's own message
        }
        return kExitBadInput;
    }
    // Not const, because the figures are moved out further down; state refers into the same
    // object, so computed must stay alive to the end.
    calc::Panel& panel = std::get<calc::Panel>(computed);
    const calc::ComputeState& state = panel.state;
    const std::int32_t gapCount = panel.gapCount;

    std::optional<job::StockPlan> plan;
    if (options.stock) {
        // Plans from the computed rows and the allowance already parsed into the state, so it can
        // only run after the panel was accepted.
        auto planned = job::PlanStock(state.result.rows, state.computedParameters.allowance, *options.stock);
        if (const auto* refusal = std::get_if<job::StockPlanRefusal>(&planned)) {
            err << "gate-bars: " << formats::StockPlanRefusalText(*refusal, separator, words) << "\n";
            return kExitBadInput;
        }
        plan = std::get<job::StockPlan>(std::move(planned));
    }

    job::WorkshopFigures workshop;
    // Fills only the PanelFigures base of workshop. From here on panel.figures is moved from and
    // must not be read, while state is a separate member and stays valid.
    static_cast<calc::PanelFigures&>(workshop) = std::move(panel.figures);
    if (plan) job::AddStockMassAndPrice(workshop, options.perMetre, *plan);

    // Returns before the format switch and the file step, so neither the text nor svgFile plays a
    // part in this case.
    if (options.SvgToStandardOutput()) {
        out << formats::SvgDrawing(state, options.shape, {separator, presentation.InchesShown(), words.language});
        return kExitOk;
    }

    std::string text;
    // There is no default and text starts empty, so a new format needs its own case to print
    // anything.
    switch (options.format) {
        case OutputFormat::Text:
            text = TableText(state, separator, presentation);
            if (options.report) text += ReportText(state, separator, presentation);
            if (options.workshop) {
                for (const std::string& line : formats::WorkshopLines(workshop, state, separator, presentation)) {
                    text += line + "\n";
                }
            }
            if (plan) {
                text += "\n";
                for (const std::string& line : formats::StockPlanLines(*plan, separator, words, presentation.InchesShown())) text += line + "\n";
            }
            break;
        case OutputFormat::Csv: text = formats::CsvText(state, workshop.data, presentation); break;
        case OutputFormat::Json:
            // The null pointer stands for a run without stock; otherwise it points into the local
            // plan, valid for this call.
            text = formats::JsonText(state, options.shape, gapCount, plan ? &*plan : nullptr, &workshop, presentation);
            break;
    }

    if (options.svgFile) {
        const formats::DrawingLabels labels(separator, presentation.InchesShown(), words.language);
        // A returned value means failure and an empty one success, so the branch is the error
        // path. Writing the file before out keeps out empty when this fails, and building the text
        // first leaves the old drawing in place if that throws.
        if (const auto failure = ReplaceFileWhole(*options.svgFile, formats::SvgDrawing(state, options.shape, labels))) {
            err << "gate-bars: " << words.Fill(catalogue::Message::CliCannotWrite, {*options.svgFile, SystemErrorText(*failure, words)}) << "\n";
            return kExitCannotWrite;
        }
    }
    out << text;
    return kExitOk;
}

}  // namespace

int Run(const Options& options, std::ostream& out, std::ostream& err) {
    // Built outside the try because the handler needs it for its message.
    const formats::Words words = MessageWords(options.language);
    try {
        // RunJob gets the same out and err and shares the handler below; exceptions of other types
        // leave Run.
        return options.jobFile ? RunJob(*options.jobFile, options, words, out, err) : RunUnchecked(options, words, out, err);
    } catch (const calc::FloatingPointError& failure) {
        err << formats::FloatFailureText(failure.failure(), words) << "\n";
        return kExitFloatingPoint;
    }
}

}  // namespace cli
