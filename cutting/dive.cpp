/*
 * Turns the fractional solution of the relaxation into whole bars: Node takes the whole part of
 * each pattern's value, Descend solves again for what is left, and so on down until nothing is
 * left or CutRest finishes a small rest. Where every value is below one, Node branches on a single
 * bar instead. Take and PutBack keep taken_, newBars_ and the relaxation's demand in step. The
 * relaxation must be solved before Run, since the first Node reads its solution straight away.
 */
#include "cutting/dive.h"

#include <cmath>

#include "cutting/bin_completion.h"
#include "cutting/first_fit.h"
#include "cutting/tolerances.h"

namespace cutting {

Dive::Dive(const Instance& instance, LinearRelaxation& relaxation, std::int64_t target, WorkMeter work)
    : instance_(instance), relaxation_(relaxation), target_(target), work_(work) {
    relaxation_.SetWorkLimit(work.Limit());
}

std::optional<std::vector<PlannedBar>> Dive::Run() {
    // More discrepancies each time a dive ends without a plan, while the work lasts.
    for (int discrepancies = kDiscrepancies; discrepancies <= kDiscrepancies << 8 && !work_.Exhausted(); discrepancies *= 2) {
        if (Node(discrepancies)) return taken_;
        // The failed dive has put its bars back, but the basis is still that of its last node.
        if (!relaxation_.Reoptimize(static_cast<double>(target_))) break;
    }
    return std::nullopt;
}

bool Dive::Node(int discrepancies) {
    if (work_.Exhausted() || newBars_ > target_) return false;
    const std::int64_t goal = target_ - newBars_;
    if (relaxation_.Bound() > static_cast<double>(goal) + kWholeBars) return false;
    std::int64_t left = 0;
    for (const std::int64_t n : relaxation_.Demand()) left += n;
    if (left == 0) return true;
    // A small rest is cut exactly; when that search runs out of work, the dive goes on.
    if (left <= kRestPieces) {
        if (CutRest(goal)) return true;
        // Set only when the exact search ended with work to spare, so no deeper dive can succeed
        // either.
        if (restImpossible_) return false;
    }
    const std::vector<std::pair<std::size_t, double>> used = relaxation_.UsedPatterns();
    const std::size_t mark = taken_.size();
    for (const auto& [column, value] : used) {
        // The tolerance lets 2.9999999999 count as 3 copies; BarOf trims each to the demand still
        // left, so later copies may shrink or stop.
        for (auto copies = static_cast<std::int64_t>(std::floor(value + kZeroValue)); copies > 0; --copies) {
            std::optional<PlannedBar> bar = relaxation_.BarOf(column);
            if (!bar) break;
            Take(std::move(*bar));
        }
    }
    if (taken_.size() > mark) {
        if (Descend(discrepancies)) return true;
        while (taken_.size() > mark) PutBack();
        return false;
    }
    // Passing over k patterns costs k discrepancies: with 3 allowed, the pattern at index 2 leaves
    // 1 for the levels below.
    for (std::size_t k = 0; k < used.size() && static_cast<int>(k) <= discrepancies && !work_.Exhausted(); ++k) {
        std::optional<PlannedBar> bar = relaxation_.BarOf(used[k].first);
        if (!bar) continue;
        Take(std::move(*bar));
        if (Descend(discrepancies - static_cast<int>(k))) return true;
        PutBack();
    }
    return false;
}

bool Dive::Descend(int discrepancies) {
    return newBars_ <= target_ && relaxation_.Reoptimize(static_cast<double>(target_ - newBars_)) && Node(discrepancies);
}

void Dive::Take(PlannedBar bar) {
    relaxation_.Take(bar);
    newBars_ += bar.leftoverClass ? 0 : 1;
    taken_.push_back(std::move(bar));
}

void Dive::PutBack() {
    relaxation_.PutBack(taken_.back());
    newBars_ -= taken_.back().leftoverClass ? 0 : 1;
    taken_.pop_back();
}

// What is left, cut by first-fit decreasing or else the exact search, within goal new bars.
bool Dive::CutRest(std::int64_t goal) {
    Instance rest;
    std::vector<std::size_t> original;
    const std::vector<std::int64_t>& demand = relaxation_.Demand();
    for (std::size_t i = 0; i < instance_.size.size(); ++i) {
        if (demand[i] == 0) continue;
        rest.size.push_back(instance_.size[i]);
        rest.pieces.emplace_back(static_cast<std::size_t>(demand[i]), 0);
        original.push_back(i);
    }
    rest.capacity = instance_.capacity;
    rest.leftoverCapacity = instance_.leftoverCapacity;
    // Used-up leftover classes stay in with no bars, so class numbers need no mapping back, unlike
    // the sizes.
    for (const std::int64_t n : relaxation_.Available()) rest.leftovers.emplace_back(static_cast<std::size_t>(n), 0);
    std::vector<PlannedBar> plan = FirstFitDecreasing(rest);
    restImpossible_ = false;
    if (NewBars(plan) > goal) {
        BinCompletion search(rest, goal, work_.Share(kRestWork));
        auto found = search.Run();
        restImpossible_ = !found && !search.OutOfWork();
        if (!found) return false;
        plan = std::move(*found);
    }
    for (PlannedBar& bar : plan) {
        for (auto& pick : bar.picks) pick.first = original[pick.first];
        // Bypasses Take, so newBars_ and the demand go stale; this holds only because success ends
        // the whole dive.
        taken_.push_back(std::move(bar));
    }
    return true;
}

}  // namespace cutting
