// What the page's other bindings read of the page's one computation (page_bindings.cpp).
#pragma once

#include <string>

#include "bar_table.h"
#include "compute_command.h"

namespace page {

/// The state of the last compute command, and the shape its table was computed for.
const calc::ComputeState& State();
calc::Shape ComputedShape();
/// The result area holds the table of the last passing run.
bool TableIsComputed();

}  // namespace page
