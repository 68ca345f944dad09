#include "run.h"

#include "csv_output.h"
#include "decimal_separator.h"
#include "exit_codes.h"
#include "float_env.h"
#include "inch_length.h"
#include "job_run.h"
#include "language.h"
#include "json_output.h"
#include "bar_table.h"
#include "max_gap.h"
#include "shortest_number.h"
#include "spin_rule.h"
#include "stock_plan.h"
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

// The gap count: the gaps text's, or the fewest gaps that keep --max-gap. When the width or
// the thickness does not parse, the compute command reports it whatever the count.
std::variant<std::int32_t, std::string> GapCount(const Options& options) {
    if (!options.maxGap) return calc::GapCountOf(options.gaps);
    const calc::FieldValue width = calc::EvaluateFieldText(options.fields.Of(calc::Field::Width));
    const calc::FieldValue thickness = calc::EvaluateFieldText(options.fields.Of(calc::Field::Thickness));
    if (!width.parses || !thickness.parses) return calc::kSpinInitialValue;
    const calc::MaxGapChoice choice = calc::GapCountForMaxGap(*width.store, *thickness.store, *options.maxGap);
    if (choice.gapCount) return *choice.gapCount;
    return "even " + calc::IntegerText(calc::kSpinMaxValue) + " gaps leave a clear gap of " +
           MessageLength(choice.clearGapAtMostGaps, options) + ", more than --max-gap " +
           MessageLength(*options.maxGap, options);
}

std::string RefusalText(calc::ShapeRefusal refusal) {
    switch (refusal) {
        case calc::ShapeRefusal::NoSpan:
            return "a circular arc needs room between the end bars: --width must be larger than --thickness";
        case calc::ShapeRefusal::MoreThanSemicircle:
            return "a circular arc can rise at most half the span between the end bars' centre lines, "
                   "(width - thickness) / 2: more than a semicircle cannot stand on upright bars";
    }
    return {};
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

int RunUnchecked(const Options& options, std::ostream& out, std::ostream& err) {
    const std::string separator = SeparatorOf(options);
    const formats::Presentation presentation = PresentationOf(options);
    const auto chosenGaps = GapCount(options);
    if (const auto* message = std::get_if<std::string>(&chosenGaps)) {
        err << "gate-bars: " << *message << "\n";
        return kExitBadInput;
    }
    const std::int32_t gapCount = std::get<std::int32_t>(chosenGaps);

    calc::ComputeState state;
    calc::ComputeOutcome outcome;
    try {
        outcome = calc::RunComputeCommand(options.fields, calc::ShapeFlags::Only(options.shape), gapCount, separator, state);
    } catch (const calc::ShapeRefusedError& refused) {
        err << "gate-bars: " << RefusalText(refused.refusal()) << "\n";
        return kExitBadInput;
    }
    if (!outcome.Passed()) {
        err << outcome.message << "\n";
        return kExitBadInput;
    }

    std::optional<formats::StockPlan> plan;
    if (options.stock) {
        auto planned = formats::PlanStock(state.result.rows, state.computedParameters.allowance, *options.stock, separator);
        if (const auto* error = std::get_if<formats::StockPlanError>(&planned)) {
            err << "gate-bars: " << error->message << "\n";
            return kExitBadInput;
        }
        plan = std::get<formats::StockPlan>(std::move(planned));
    }

    // The default text stays the window's: the figures are computed only where they are shown.
    formats::WorkshopFigures workshop;
    const bool showsWorkshop = options.workshop || options.format != OutputFormat::Text;
    if (showsWorkshop) workshop.data = calc::ComputeWorkshop(options.shape, state.computedParameters, gapCount);
    if (options.railHeight) {
        const auto rail = calc::ComputeRail(options.shape, state.computedParameters, *options.railHeight);
        if (std::holds_alternative<calc::RailRefusal>(rail)) {
            err << "gate-bars: --rail-height " << MessageLength(*options.railHeight, options)
                << " is not below the radius of the concave arc, "
                << MessageLength(workshop.data.topLine.radius.value_or(0), options) << "\n";
            return kExitBadInput;
        }
        workshop.rail = std::get<calc::Rail>(rail);
    }
    formats::AddMassAndPrice(workshop, state.computedTotal, options.perMetre, plan ? &*plan : nullptr);

    if (options.SvgToStandardOutput()) {
        out << formats::SvgDrawing(state, options.shape, {separator, presentation.InchesShown()});
        return kExitOk;
    }

    std::string text;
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
                for (const std::string& line : formats::StockPlanLines(*plan, separator)) text += line + "\n";
            }
            break;
        case OutputFormat::Csv: text = formats::CsvText(state, workshop.data, presentation); break;
        case OutputFormat::Json:
            text = formats::JsonText(state, options.shape, gapCount, plan ? &*plan : nullptr, &workshop, presentation);
            break;
    }

    if (options.svgFile) {
        if (const auto failure = ReplaceFileWhole(*options.svgFile, formats::SvgDrawing(state, options.shape, {separator, presentation.InchesShown()}))) {
            err << "gate-bars: cannot write " << *options.svgFile << ": " << *failure << "\n";
            return kExitCannotWrite;
        }
    }
    out << text;
    return kExitOk;
}

}  // namespace

int Run(const Options& options, std::ostream& out, std::ostream& err) {
    try {
        return options.jobFile ? RunJob(*options.jobFile, options, out, err) : RunUnchecked(options, out, err);
    } catch (const calc::FloatingPointError& failure) {
        err << failure.what() << ".\n";
        return kExitFloatingPoint;
    }
}

}  // namespace cli
