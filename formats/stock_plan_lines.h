// The stock cutting plan as text lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <optional>

#include "inch_length.h"
#include "job/stock_plan.h"
#include "words.h"

namespace formats {

/// The plan as text lines in the words' language, figures rounded to hundredths of a millimetre,
/// or in inches of that style when one is given.
std::vector<std::string> StockPlanLines(const job::StockPlan& plan, std::string_view separator, const Words& words = {},
                                        const std::optional<calc::InchStyle>& inches = std::nullopt);

}  // namespace formats
