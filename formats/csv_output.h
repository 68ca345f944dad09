// The bar table as CSV for spreadsheets and saw job lists.
#pragma once

#include <string>

#include "compute_command.h"
#include "presentation.h"
#include "workshop.h"

namespace formats {

/// RFC 4180: the header row "bar,length,centre_distance,cut_length,cut_angle", then one row per
/// bar, every record ending in CRLF. Millimetres as the full 64-bit values in their shortest
/// round-trip form with "." as the decimal mark; cut_length is the length plus the allowance,
/// cut_angle the bar's cut angle in degrees (empty where a bar has none). In inches two more
/// columns, length_shown and cut_length_shown, give those lengths as the table shows them
/// ("63 1/2""" in its quotes); the millimetres stay exact.
std::string CsvText(const calc::ComputeState& state, const calc::WorkshopData& workshop,
                    const Presentation& presentation = {});

}  // namespace formats
