#include "run.h"

#include "csv_output.h"
#include "decimal_separator.h"
#include "exit_codes.h"
#include "float_env.h"
#include "job_run.h"
#include "json_output.h"
#include "spin_rule.h"
#include "stock_plan.h"
#include "svg_drawing.h"
#include "text_output.h"
#include "whole_file.h"

namespace cli {
namespace {

int RunUnchecked(const Options& options, std::ostream& out, std::ostream& err) {
    const std::string separator = options.separator.value_or(calc::ReadDecimalSeparator());
    const std::int32_t gapCount = calc::GapCountOf(options.gaps);

    calc::ComputeState state;
    const calc::ComputeOutcome outcome =
        calc::RunComputeCommand(options.fields, calc::ShapeFlags::Only(options.shape), gapCount, separator, state);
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

    if (options.SvgToStandardOutput()) {
        out << formats::SvgDrawing(state, options.shape, separator);
        return kExitOk;
    }

    std::string text;
    switch (options.format) {
        case OutputFormat::Text:
            text = TableText(state);
            if (options.report) text += ReportText(state, separator);
            if (plan) {
                text += "\n";
                for (const std::string& line : formats::StockPlanLines(*plan, separator)) text += line + "\n";
            }
            break;
        case OutputFormat::Csv: text = formats::CsvText(state); break;
        case OutputFormat::Json: text = formats::JsonText(state, options.shape, gapCount, plan ? &*plan : nullptr); break;
    }

    if (options.svgFile) {
        if (const auto failure = ReplaceFileWhole(*options.svgFile, formats::SvgDrawing(state, options.shape, separator))) {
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
