#include "compute_command.h"

#include <cmath>

#include "bar_table.h"
#include "float_env.h"
#include "number_text.h"

namespace calc {
namespace {

double& ParameterOf(GateParameters& gate, Field field) {
    switch (field) {
        case Field::Width: return gate.gateWidth;
        case Field::EndHeight: return gate.endHeight;
        case Field::Rise: return gate.rise;
        case Field::Thickness: return gate.barThickness;
        case Field::Allowance: return gate.allowance;
    }
    return gate.gateWidth;
}

std::int32_t DirectionOf(Shape shape) {
    return shape == Shape::Arc || shape == Shape::Roof ? +1 : -1;
}

double RunBarRoutine(Shape shape, const GateParameters& gate, std::int32_t gapCount, std::string_view separator,
                     ComputeState& state) {
    const bool arc = shape == Shape::Arc || shape == Shape::InvertedArc;
    return arc ? ArcBars(DirectionOf(shape), gate, gapCount, separator, state.result, state.total)
               : RoofBars(DirectionOf(shape), gate, gapCount, separator, state.result, state.total);
}

}  // namespace

const char* ShapeKeyword(Shape shape) {
    switch (shape) {
        case Shape::Arc: return "arc";
        case Shape::InvertedArc: return "inverted-arc";
        case Shape::Roof: return "roof";
        case Shape::InvertedRoof: return "inverted-roof";
    }
    return "arc";
}

const char* ShapeName(Shape shape) {
    switch (shape) {
        case Shape::Arc: return "OBLOUK";
        case Shape::InvertedArc: return "OBRÁCENÝ OBLOUK";
        case Shape::Roof: return "STŘECHA";
        case Shape::InvertedRoof: return "OBRÁCENÁ STŘECHA";
    }
    return "";
}

const char* FieldWord(Field field) {
    switch (field) {
        case Field::Width: return " ŠÍŘKA ";
        case Field::EndHeight: return " VÝŠKA ";
        case Field::Rise: return " PŘVÝŠENÍ ";
        case Field::Thickness: return " TLOUŠŤKA ";
        case Field::Allowance: return " PŘÍDAVKY ";
    }
    return "";
}

const std::string& FieldTexts::Of(Field field) const {
    switch (field) {
        case Field::Width: return width;
        case Field::EndHeight: return endHeight;
        case Field::Rise: return rise;
        case Field::Thickness: return thickness;
        case Field::Allowance: return allowance;
    }
    return width;
}

bool ShapeFlags::IsChecked(Shape shape) const {
    switch (shape) {
        case Shape::Arc: return arc;
        case Shape::InvertedArc: return invertedArc;
        case Shape::Roof: return roof;
        case Shape::InvertedRoof: return invertedRoof;
    }
    return false;
}

ShapeFlags ShapeFlags::Only(Shape shape) {
    ShapeFlags flags;
    flags.arc = shape == Shape::Arc;
    flags.invertedArc = shape == Shape::InvertedArc;
    flags.roof = shape == Shape::Roof;
    flags.invertedRoof = shape == Shape::InvertedRoof;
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

ComputeOutcome RunComputeCommand(const FieldTexts& fields, const ShapeFlags& shapes, std::int32_t gapCount,
                                 std::string_view separator, ComputeState& state) {
    ComputeOutcome outcome;
    outcome.message = std::string(kFailureMessageStart);
    for (const Field field : kFieldReadOrder) {
        const FieldValue value = EvaluateFieldText(fields.Of(field));
        if (value.store) ParameterOf(state.parameters, field) = *value.store;
        if (!value.parses) {
            outcome.message += FieldWord(field);
            outcome.failedFields.push_back(field);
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
    for (const Shape shape : kShapeTestOrder) {
        if (!shapes.IsChecked(shape)) continue;
        const GateParameters gate = state.parameters;
        state.computedTotal = RunBarRoutine(shape, gate, gapCount, separator, state);
        state.shapeName = ShapeName(shape);
        state.computedParameters = gate;
    }
    state.printButtonShown = true;
    return outcome;
}

}  // namespace calc
