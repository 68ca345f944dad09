#include "cutting/first_fit.h"

#include <algorithm>

namespace cutting {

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
    for (std::size_t t = 0; t < instance.size.size(); ++t) {
        for (std::size_t n = 0; n < instance.pieces[t].size(); ++n) {
            auto bar = std::find_if(open.begin(), open.end(), [&](const OpenBar& b) { return b.room >= instance.size[t]; });
            if (bar == open.end()) bar = open.insert(open.end(), OpenBar{std::nullopt, instance.capacity, std::nullopt});
            if (!bar->planIndex) {
                bar->planIndex = plan.size();
                plan.push_back({bar->leftoverClass, {}});
            }
            bar->room -= instance.size[t];
            auto& picks = plan[*bar->planIndex].picks;
            if (!picks.empty() && picks.back().first == t) {
                ++picks.back().second;
            } else {
                picks.emplace_back(t, 1);
            }
        }
    }
    return plan;
}

}  // namespace cutting
