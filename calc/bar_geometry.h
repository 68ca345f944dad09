// Pieces both bar routines share: the spacing of the bars, writing a row.
#pragma once

#include <cstdint>
#include <string_view>

#include "extended_constants.h"
#include "float_env.h"
#include "gate.h"

namespace calc::detail {

/// The held spacing of the bar centres: (A - t) / (N + 1e-10).
inline double HeldStep(const GateParameters& gate, std::int32_t gapCount) {
    const Extended span = Sub(Widen(gate.gateWidth), Widen(gate.barThickness));
    return HoldAsDouble(Div(span, Add(FromInteger(gapCount), kTenToMinus10)));
}

/// Appends one row line and its numbers; both values are rounded to 64-bit reals first.
void AppendRow(ResultArea& area, std::int32_t barNumber, Extended length, Extended centreDistance,
               std::string_view separator);

/// Shows the total in the label.
void ShowTotal(TotalLabel& label, double total, std::string_view separator);

}  // namespace calc::detail
