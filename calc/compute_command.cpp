#include "compute_command.h"

#include <cmath>

#include "bar_table.h"
#include "float_env.h"
#include "number_text.h"

namespace calc {
namespace {

BarTable RunRoutine(const ShapeInfo& shape, const GateParameters& gate, std::int32_t gapCount) {
    switch (shape.routine) {
        case BarRoutine::Arc: return ArcBars(shape.direction, gate, gapCount);
        case BarRoutine::Roof: return RoofBars(shape.direction, gate, gapCount);
        case BarRoutine::Circle: return CircularArcBars(shape.direction, gate, gapCount);
    }
    return {};
}

// Runs the shape's routine, writes its table into the result area and its total into the
// label. A failure inside the routine leaves the lines it got to and the label as it was.
double RunBarRoutine(const ShapeInfo& shape, const GateParameters& gate, std::int32_t gapCount,
                     std::string_view separator, ComputeState& state) {
    const BarTable table = RunRoutine(shape, gate, gapCount);
    if (table.refusal) throw ShapeRefusedError(*table.refusal);
    for (std::string& line : TableLines(table, separator)) state.result.lines.push_back(std::move(line));
    state.result.rows.insert(state.result.rows.end(), table.rows.begin(), table.rows.end());
    if (table.failure) throw FloatingPointError(*table.failure);
    state.total.text = TotalLine(table.total, separator);
    state.total.shown = true;
    return table.total;
}

}  // namespace

bool ShapeFlags::IsChecked(Shape shape) const {
    switch (shape) {
        case Shape::Arc: return arc;
        case Shape::InvertedArc: return invertedArc;
        case Shape::Roof: return roof;
        case Shape::InvertedRoof: return invertedRoof;
        case Shape::CircularArc: return circularArc;
        case Shape::InvertedCircularArc: return invertedCircularArc;
    }
    return false;
}

ShapeFlags ShapeFlags::Only(Shape shape) {
    ShapeFlags flags;
    flags.arc = shape == Shape::Arc;
    flags.invertedArc = shape == Shape::InvertedArc;
    flags.roof = shape == Shape::Roof;
    flags.invertedRoof = shape == Shape::InvertedRoof;
    flags.circularArc = shape == Shape::CircularArc;
    flags.invertedCircularArc = shape == Shape::InvertedCircularArc;
    return flags;
}

FieldValue EvaluateFieldText(std::string_view text) {
    // A value beyond the 64-bit range (1e400, 1e9999) or beyond the extended range of the
    // number rule itself (1e5000) is no number for a field: nothing is stored.
    try {
        const ParsedNumber parsed = ParseNumber(text);
        const double held = HoldAsDouble(parsed.value);
        if (!std::isfinite(held)) return {};
        return {parsed.errorCode == 0, held};
    } catch (const FloatingPointError&) {
        return {};
    }
}

std::optional<double> FigureInRange(std::optional<double> value, bool zeroAllowed) {
    if (!value || (zeroAllowed ? !(*value >= 0) : !(*value > 0))) return std::nullopt;
    return *value == 0 ? 0.0 : *value;  // no "-0"
}

std::optional<double> FieldFigure(std::string_view text, bool zeroAllowed) {
    const FieldValue parsed = EvaluateFieldText(text);
    return FigureInRange(parsed.parses ? parsed.store : std::nullopt, zeroAllowed);
}

ComputeOutcome RunComputeCommand(const FieldTexts& fields, const ShapeFlags& shapes, std::int32_t gapCount,
                                 std::string_view separator, ComputeState& state) {
    ComputeOutcome outcome;
    outcome.message = std::string(kFailureMessageStart);
    for (const FieldInfo& field : kFields) {
        const FieldValue value = EvaluateFieldText(fields.*field.text);
        if (value.store) state.parameters.*field.parameter = *value.store;
        if (!value.parses) {
            outcome.message += field.word;
            outcome.failedFields.push_back(field.field);
        }
    }
    state.result.Clear();
    if (!outcome.Passed()) {
        // The table is gone: nothing valid is left to total or to print.
        state.total.shown = false;
        state.printButtonShown = false;
        return outcome;
    }
    outcome.message.clear();
    for (const ShapeInfo& shape : kShapes) {
        if (!shapes.IsChecked(shape.shape)) continue;
        const GateParameters gate = state.parameters;
        state.computedTotal = RunBarRoutine(shape, gate, gapCount, separator, state);
        state.shapeName = shape.name;
        state.computedParameters = gate;
    }
    state.printButtonShown = true;
    return outcome;
}

}  // namespace calc
