/*
 * Turns one bar's extended values into a text line and a numeric row, and fills the total's label.
 */
#include "bar_geometry.h"

#include "bar_table.h"

namespace calc::detail {

void AppendRow(ResultArea& area, std::int32_t barNumber, Extended length, Extended centreDistance,
               std::string_view separator) {
    // Rounding once here gives the printed line and the stored row the same two doubles.
    const double heldLength = HoldAsDouble(length);
    const double heldCentre = HoldAsDouble(centreDistance);
    area.lines.push_back(RowLine(barNumber, heldLength, heldCentre, separator));
    area.rows.push_back({barNumber, heldLength, heldCentre});
}

void ShowTotal(TotalLabel& label, double total, std::string_view separator) {
    label.text = TotalLine(total, separator);
    label.shown = true;
}

}  // namespace calc::detail
