#include "cutting/bounds.h"

#include <algorithm>

namespace cutting {

Int128 MartelloTothL2(const std::vector<SizeCount>& items, std::int64_t capacity) {
    std::vector<std::int64_t> alphas{0};
    for (const SizeCount& item : items) {
        if (2 * static_cast<Int128>(item.size) <= capacity) alphas.push_back(item.size);
    }
    Int128 best = 0;
    for (const std::int64_t alpha : alphas) {
        Int128 big = 0, middle = 0, middleSum = 0, smallSum = 0;
        for (const SizeCount& item : items) {
            if (item.size > capacity - alpha) {
                big += item.count;
            } else if (2 * static_cast<Int128>(item.size) > capacity) {
                middle += item.count;
                middleSum += static_cast<Int128>(item.size) * item.count;
            } else if (item.size >= alpha) {
                smallSum += static_cast<Int128>(item.size) * item.count;
            }
        }
        const Int128 roomInMiddle = middle * capacity - middleSum;
        best = std::max(best, big + middle + CeilDiv(smallSum - roomInMiddle, capacity));
    }
    return best;
}

// Strong where pieces are near a third or a quarter of the bar, where L2 sees only the
// continuous bound.
Int128 FeketeSchepers(const std::vector<SizeCount>& items, std::int64_t capacity) {
    Int128 best = 0;
    for (Int128 k = 1; k <= 20; ++k) {
        Int128 total = 0;  // in units of 1/(k(k+1))
        for (const SizeCount& item : items) {
            const Int128 scaled = (k + 1) * item.size;
            const Int128 value = scaled % capacity == 0 ? scaled / capacity * k : scaled / capacity * (k + 1);
            total += value * item.count;
        }
        best = std::max(best, CeilDiv(total, k * (k + 1)));
    }
    return best;
}

// A leftover holds at most what a new bar holds when it is not longer (and a longer one at most
// what next-fit puts into 2·length/C + 1 bars).
std::int64_t LowerBound(std::vector<SizeCount> items, std::int64_t capacity, const std::vector<std::int64_t>& leftovers) {
    std::sort(items.begin(), items.end(), [](const SizeCount& a, const SizeCount& b) { return a.size > b.size; });
    if (items.empty()) return 0;
    const std::int64_t smallest = items.back().size;
    Int128 total = 0, leftoverRoom = 0, leftoverBars = 0;
    for (const SizeCount& item : items) total += static_cast<Int128>(item.size) * item.count;
    for (const std::int64_t c : leftovers) {
        if (c < smallest) continue;
        leftoverRoom += c;
        leftoverBars += c <= capacity ? 1 : 2 * static_cast<Int128>(c) / capacity + 1;
    }
    const Int128 continuous = CeilDiv(total - leftoverRoom, capacity);
    const Int128 l2 = std::max(MartelloTothL2(items, capacity), FeketeSchepers(items, capacity)) - leftoverBars;
    return static_cast<std::int64_t>(std::max<Int128>({continuous, l2, 0}));
}

}  // namespace cutting
