// The computation as one JSON document.
#pragma once

#include <cstdint>
#include <string>

#include "compute_command.h"
#include "job/stock_plan.h"
#include "workshop_text.h"

namespace formats {

/// {"shape", "shapeName", "parameters": {width, endHeight, rise, thickness, allowance},
///  "gapCount", "bars": [{number, length, centreDistance}], "total"[, "stockPlan"]}
/// With the workshop figures also "clearGap", "topLine": {length, radius, angle}, "rail" (with
/// a rail height), "bars"[].cutAngle, "mass", "price" and "stockPlan".mass/price as they apply.
/// Numbers are JSON numbers in the shortest form that reads back to the 64-bit value; a value
/// that is not defined is null. With inches first a "units" object: {"length": "in",
/// "fraction": 16, "feet": false}; every length stays in millimetres.
std::string JsonText(const calc::ComputeState& state, calc::Shape shape, std::int32_t gapCount,
                     const job::StockPlan* plan, const job::WorkshopFigures* workshop = nullptr,
                     const Presentation& presentation = {});

}  // namespace formats
