// Pieces both bar routines share: the constants, the spacing of the bars, writing a row.
#pragma once

#include <cstdint>
#include <string_view>

#include "float_env.h"
#include "gate.h"

namespace calc::detail {

inline constexpr long double kTenToMinus10 = 1e-10L;  // nearest extended values
inline constexpr long double kTenToMinus11 = 1e-11L;
inline constexpr long double kPi = 3.141592653589793238462643383279502884L;

/// The held spacing of the bar centres: (A - t) / (N + 1e-10).
inline double HeldStep(const GateParameters& gate, std::int32_t gapCount) {
    const long double span = Sub(gate.gateWidth, gate.barThickness);
    return HoldAsDouble(Div(span, Add(static_cast<long double>(gapCount), kTenToMinus10)));
}

/// Appends one row line and its numbers; both values are rounded to 64-bit reals first.
void AppendRow(ResultArea& area, std::int32_t barNumber, long double length, long double centreDistance,
               std::string_view separator);

/// Shows the total in the label.
void ShowTotal(TotalLabel& label, double total, std::string_view separator);

}  // namespace calc::detail
