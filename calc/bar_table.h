// The bar routines and the texts of the bar table.
//
// Both routines append the header and one row per bar (N + 1 bars) to the result area,
// then set the total label to the material total and show it. A floating-point failure
// stops a routine where it happens: rows already appended stay, the label is untouched.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gate.h"

namespace calc {

/// "č.tyčky        délka             od kraje na střed"
std::string HeaderLine();

/// "   n." + 10 spaces (bars 1-9) or 8 spaces (10 on) + length field + 13 spaces + centre field.
std::string RowLine(std::int32_t barNumber, double length, double centreDistance,
                    std::string_view separator);

/// "Délka materiálu je: " + FloatText(total).
std::string TotalLine(double total, std::string_view separator);

/// Top line along half a sine wave. direction +1: arc, -1: inverted arc.
/// Returns the held material total T (also shown in the label).
double ArcBars(std::int32_t direction, const GateParameters& gate, std::int32_t gapCount,
               std::string_view separator, ResultArea& area, TotalLabel& label);

/// Top line along two straight lines. direction +1: roof, -1: inverted roof.
double RoofBars(std::int32_t direction, const GateParameters& gate, std::int32_t gapCount,
                std::string_view separator, ResultArea& area, TotalLabel& label);

}  // namespace calc
