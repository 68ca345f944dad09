/*
 * Turns the field texts into a gap count, a bar table, workshop figures and cutting pieces. The
 * gap count is settled first because the compute command needs it; that command fills panel.state,
 * from which the figures and the pieces are then read. Refusals arise as return values, as a
 * failed outcome or as a thrown ShapeRefusedError, and all leave ComputePanel as one PanelRefusal.
 */
#include "panel.h"

#include "bar_table.h"
#include "max_gap.h"

namespace calc {
namespace {

PanelRefusal Refused(PanelRefusalReason reason, PanelField field, double given = 0, double figure = 0) {
    return {reason, field, given, figure, {}};
}

// Maps by name, so the two enums need not share an order. The return after the switch serves only
// a value outside the five cases.
PanelField PanelFieldOf(Field field) {
    switch (field) {
        case Field::Width: return PanelField::Width;
        case Field::EndHeight: return PanelField::EndHeight;
        case Field::Rise: return PanelField::Rise;
        case Field::Thickness: return PanelField::Thickness;
        case Field::Allowance: return PanelField::Allowance;
    }
    return PanelField::Width;
}

// The gap count that keeps the largest clear gap. When the width or the thickness does not
// parse, the compute command refuses them whatever the count.
std::variant<std::int32_t, PanelRefusal> ChosenGapCount(const PanelInput& input) {
    if (!input.maxGap) return input.gapCount;
    // Evaluated ahead of the compute command, which is given the same texts, since the count must
    // be known before it runs.
    const FieldValue width = EvaluateFieldText(input.fields.width);
    const FieldValue thickness = EvaluateFieldText(input.fields.thickness);
    if (!width.parses || !thickness.parses) return input.gapCount;
    const MaxGapChoice choice = GapCountForMaxGap(*width.store, *thickness.store, *input.maxGap);
    if (choice.gapCount) return *choice.gapCount;
    return Refused(PanelRefusalReason::NoGapCountKeepsMaxGap, PanelField::MaxGap, *input.maxGap, choice.clearGapAtMostGaps);
}

}  // namespace

std::optional<PanelRefusal> FillPanelFigures(const PanelInput& input, const ComputeState& state, std::int32_t gapCount,
                                             PanelFigures& figures) {
    // A rail height forces the data even when workshop is false, and the data must come first: the
    // rail's refusal quotes topLine.radius from it.
    if (input.workshop || input.railHeight) figures.data = ComputeWorkshop(input.shape, state.computedParameters, gapCount);
    std::optional<PanelRefusal> refusal;
    // For a shape of another routine a rail height gives neither a rail nor a refusal.
    if (input.railHeight && RoutineOf(input.shape) == BarRoutine::Circle) {
        const auto rail = ComputeRail(input.shape, state.computedParameters, *input.railHeight);
        if (const auto* rolled = std::get_if<Rail>(&rail)) {
            figures.rail = *rolled;
        } else {
            refusal = Refused(PanelRefusalReason::RailNotBelowRadius, PanelField::RailHeight, *input.railHeight,
                              figures.data.topLine.radius.value_or(0));
        }
    }
    if (input.massPerMetre) figures.mass = PerMetre(state.computedTotal, *input.massPerMetre);
    if (input.pricePerMetre) figures.price = PerMetre(state.computedTotal, *input.pricePerMetre);
    return refusal;
}

std::variant<Panel, PanelRefusal> ComputePanel(const PanelInput& input, std::string_view separator) {
    Panel panel;
    const auto chosen = ChosenGapCount(input);
    if (const auto* refusal = std::get_if<PanelRefusal>(&chosen)) return *refusal;
    panel.gapCount = std::get<std::int32_t>(chosen);
    ComputeOutcome outcome;
    try {
        outcome = RunComputeCommand(input.fields, ShapeFlags::Only(input.shape), panel.gapCount, separator, panel.state);
    } catch (const ShapeRefusedError& refused) {
        // Any refusal other than NoSpan is reported as MoreThanSemicircle, so a further
        // ShapeRefusal value would need its own branch here.
        return refused.refusal() == ShapeRefusal::NoSpan ? Refused(PanelRefusalReason::NoSpan, PanelField::Width)
                                                         : Refused(PanelRefusalReason::MoreThanSemicircle, PanelField::Rise);
    }
    if (!outcome.Passed()) {
        PanelRefusal refusal = Refused(PanelRefusalReason::FieldsFail, PanelFieldOf(outcome.failedFields.front()));
        refusal.message = outcome.message;
        return refusal;
    }
    // A refused rail costs the whole panel here, although the table and the other figures are
    // already filled in.
    if (auto refusal = FillPanelFigures(input, panel.state, panel.gapCount, panel.figures)) return *std::move(refusal);
    const double allowance = panel.state.computedParameters.allowance;
    // The table's lengths exclude the allowance: a bar of 1200 with allowance 5 is cut at 1205.
    for (const BarRow& row : panel.state.result.rows) panel.pieces.push_back({row.number, row.length + allowance});
    return panel;
}

}  // namespace calc
