// The computation as one JSON document.
#pragma once

#include <cstdint>
#include <string>

#include "compute_command.h"
#include "stock_plan.h"

namespace formats {

/// {"shape", "shapeName", "parameters": {width, endHeight, rise, thickness, allowance},
///  "gapCount", "bars": [{number, length, centreDistance}], "total"[, "stockPlan"]}
/// Numbers are JSON numbers in the shortest form that reads back to the 64-bit value.
std::string JsonText(const calc::ComputeState& state, calc::Shape shape, std::int32_t gapCount,
                     const StockPlan* plan);

}  // namespace formats
