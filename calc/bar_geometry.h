// Pieces both bar routines share: the spacing of the bars, holding a row, stopping at a failure.
#pragma once

#include <cstdint>

#include "bar_table.h"
#include "extended_constants.h"
#include "float_env.h"
#include "gate.h"

namespace calc::detail {

/// The held spacing of the bar centres: (A - t) / (N + 1e-10).
inline double HeldStep(const GateParameters& gate, std::int32_t gapCount) {
    const Extended span = Sub(Widen(gate.gateWidth), Widen(gate.barThickness));
    return HoldAsDouble(Div(span, Add(FromInteger(gapCount), kTenToMinus10)));
}

/// One row; both values are rounded to 64-bit reals.
inline BarRow HeldRow(std::int64_t index, Extended length, Extended centreDistance) {
    const double heldLength = HoldAsDouble(length);
    return {static_cast<std::int32_t>(index + 1), heldLength, HoldAsDouble(centreDistance)};
}

/// Runs a routine's steps; a floating-point failure ends them and is recorded in the table.
template <typename Steps>
BarTable Recording(Steps steps) {
    BarTable table;
    try {
        steps(table);
    } catch (const FloatingPointError& error) {
        table.failure = error.failure();
    }
    return table;
}

}  // namespace calc::detail
