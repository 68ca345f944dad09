// First-fit decreasing: the plan every job starts from.
#pragma once

#include <vector>

#include "cutting/instance.h"

namespace cutting {

/// Each piece, longest first, onto the first bar that holds it: the shortest leftovers first,
/// then new bars in the order they are opened. Its work grows with the pieces times the bars.
std::vector<PlannedBar> FirstFitDecreasing(const Instance& instance);

}  // namespace cutting
