#include "cutting/first_fit.h"

#include <algorithm>

namespace cutting {

// Piece by piece, each piece of a size goes to the first bar with room for it; the bars before
// that one had no room for the piece before and have none now. So the pieces of one size fill
// the bars in order, each as far as it goes: the work grows with sizes times bars, not pieces.
std::vector<PlannedBar> FirstFitDecreasing(const Instance& instance) {
    struct OpenBar {
        std::optional<std::size_t> leftoverClass;
        std::int64_t room;
        std::optional<std::size_t> planIndex;  // none until the first piece
    };
    std::vector<OpenBar> open;
    for (std::size_t j = 0; j < instance.leftoverCapacity.size(); ++j) {
        for (std::size_t k = 0; k < instance.leftovers[j].size(); ++k) open.push_back({j, instance.leftoverCapacity[j], std::nullopt});
    }
    std::vector<PlannedBar> plan;
    // Open bars before this one have less room than the smallest size still to come.
    std::size_t firstWithRoom = 0;
    for (std::size_t t = 0; t < instance.size.size(); ++t) {
        const std::int64_t size = instance.size[t];
        auto left = static_cast<std::int64_t>(instance.pieces[t].size());
        for (std::size_t b = firstWithRoom; left > 0; ++b) {
            if (b == open.size()) open.push_back({std::nullopt, instance.capacity, std::nullopt});
            OpenBar& bar = open[b];
            const std::int64_t n = std::min(left, bar.room / size);
            if (n == 0) continue;
            if (!bar.planIndex) {
                bar.planIndex = plan.size();
                plan.push_back({bar.leftoverClass, {}});
            }
            bar.room -= n * size;
            plan[*bar.planIndex].picks.emplace_back(t, n);
            left -= n;
        }
        // Sizes only get smaller, so a bar with no room for the smallest size is done for good.
        const std::int64_t smallest = instance.size.back();
        while (firstWithRoom < open.size() && open[firstWithRoom].room < smallest) ++firstWithRoom;
    }
    return plan;
}

}  // namespace cutting
