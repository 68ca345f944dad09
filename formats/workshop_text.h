// The workshop figures of one computation, gathered for the outputs, and their text block.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compute_command.h"
#include "panel.h"
#include "presentation.h"
#include "job/stock_plan.h"
#include "workshop.h"

namespace formats {

/// A cut angle to 0.1 degree with the sign ("33.4°", "-5.0°"), or "±16.9°" for a roof bar
/// under the ridge or in the valley (its two neighbours' angle).
std::string CutAngleText(const calc::WorkshopData& data, std::size_t bar, std::string_view separator);

/// The block --workshop prints after the total (and after the report): an empty line, then
/// the figures in the presentation's language (Czech by default), lengths to 0.1 mm or the
/// inch step, angles to 0.1 degree, mass and price to 0.01.
std::vector<std::string> WorkshopLines(const job::WorkshopFigures& figures, const calc::ComputeState& state,
                                       std::string_view separator, const Presentation& presentation = {});

}  // namespace formats
