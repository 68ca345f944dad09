// Lower bounds on the new stock bars: no plan of the pieces needs fewer.
#pragma once

#include <cstdint>
#include <vector>

#include "cutting/instance.h"

namespace cutting {

/// Martello and Toth's L2 for bars of capacity C; items sorted from the largest, none above C.
Int128 MartelloTothL2(const std::vector<SizeCount>& items, std::int64_t capacity);

/// Fekete and Schepers' dual feasible functions u(k), k = 1..20: a piece of x/C counts as x/C
/// when (k+1)x/C is whole, else as floor((k+1)x/C)/k; no bar holds more than 1 of it.
Int128 FeketeSchepers(const std::vector<SizeCount>& items, std::int64_t capacity);

/// The larger of the continuous bound, L2 and Fekete and Schepers' bounds, less what the
/// leftovers can hold, and at least 0. Items in any order, none above the capacity.
std::int64_t LowerBound(std::vector<SizeCount> items, std::int64_t capacity, const std::vector<std::int64_t>& leftovers);

}  // namespace cutting
