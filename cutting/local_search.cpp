/*
 * Searches for a plan with fewer new bars by breaking up a few bars each round and working their
 * pieces into the others. Run loosens the pieces with TakeApartEmptiest, passes them through
 * Improve bar by bar until a whole pass changes nothing or the work runs out, and gives what
 * remains to Reinsert. During a round a piece is either in a bar or in the loose list, so the bars
 * form a full plan only after Reinsert. Pieces are held as size indexes, where a lower index means
 * a longer piece.
 */
#include "cutting/local_search.h"

#include <algorithm>
#include <array>

namespace cutting {

LocalSearch::LocalSearch(const Instance& instance, const std::vector<PlannedBar>& start, WorkMeter work)
    : instance_(instance), work_(work) {
    std::vector<std::size_t> usedLeftovers(instance.leftoverCapacity.size(), 0);
    for (const PlannedBar& planned : start) {
        Bar bar{planned.leftoverClass, CapacityOf(planned.leftoverClass), 0, {}};
        for (const auto& [t, n] : planned.picks) {
            for (std::int64_t k = 0; k < n; ++k) Put(bar, t);
        }
        if (planned.leftoverClass) ++usedLeftovers[*planned.leftoverClass];
        bars_.push_back(std::move(bar));
    }
    // Unused leftovers take part too: a swap may fill one.
    for (std::size_t j = 0; j < usedLeftovers.size(); ++j) {
        for (std::size_t k = usedLeftovers[j]; k < instance.leftovers[j].size(); ++k) bars_.push_back({j, instance.leftoverCapacity[j], 0, {}});
    }
}

// The best plan starts as the given one and is replaced only by one with fewer new bars, so the
// result is never worse than the start.
std::vector<PlannedBar> LocalSearch::Run(std::int64_t target) {
    std::vector<Bar> best = bars_;
    std::int64_t bestCount = NewBarCount(bars_);
    for (std::uint64_t round = 0; bestCount > target && !work_.Exhausted(); ++round) {
        // Rounds take apart 1, 2, 3, then again 1 bar, so that a round that brought nothing is not
        // simply repeated.
        std::vector<std::size_t> loose = TakeApartEmptiest(1 + round % 3);
        if (loose.empty()) break;
        // Each swap makes the bars' total fill grow by at least one unit, so this loop ends even
        // without the work limit.
        while (!loose.empty() && !work_.Exhausted()) {
            bool improved = false;
            for (Bar& bar : bars_) improved = Improve(bar, loose) || improved;
            if (!improved) break;
        }
        // This must run even when the work is used up, or the loose pieces would be missing from
        // the plan counted and perhaps kept below.
        Reinsert(loose);
        const std::int64_t count = NewBarCount(bars_);
        if (count < bestCount) {
            best = bars_;
            // A plan with as many bars as the best, or one more, is kept as the next round's
            // start, which lets the search move through plans that are no better.
            bestCount = count;
        } else if (count > bestCount + 1) {
            bars_ = best;  // drifted too far: back to the best plan
        }
    }
    return ToPlan(best);
}

std::int64_t LocalSearch::CapacityOf(std::optional<std::size_t> leftoverClass) const {
    return leftoverClass ? instance_.leftoverCapacity[*leftoverClass] : instance_.capacity;
}

void LocalSearch::Put(Bar& bar, std::size_t t) {
    bar.items.push_back(t);
    bar.fill += SizeOf(t);
}

std::int64_t LocalSearch::NewBarCount(const std::vector<Bar>& bars) {
    return std::count_if(bars.begin(), bars.end(), [](const Bar& b) { return !b.leftoverClass && !b.items.empty(); });
}

std::vector<std::size_t> LocalSearch::TakeApartEmptiest(std::uint64_t count) {
    std::vector<std::size_t> newBars;
    for (std::size_t b = 0; b < bars_.size(); ++b) {
        if (!bars_[b].leftoverClass && !bars_[b].items.empty()) newBars.push_back(b);
    }
    std::stable_sort(newBars.begin(), newBars.end(), [&](std::size_t a, std::size_t b) { return bars_[a].fill < bars_[b].fill; });
    newBars.resize(static_cast<std::size_t>(std::min<std::uint64_t>(newBars.size(), count)));
    std::vector<std::size_t> loose;
    for (const std::size_t b : newBars) {
        loose.insert(loose.end(), bars_[b].items.begin(), bars_[b].items.end());
        bars_[b].items.clear();
        bars_[b].fill = 0;
    }
    // An emptied new bar left here could simply take its pieces back. Empty leftovers stay, as
    // filling one costs no new bar. Erasing shifts the indexes in newBars, so it comes last.
    std::erase_if(bars_, [](const Bar& b) { return !b.leftoverClass && b.items.empty(); });
    return loose;
}

// The swap of up to two pieces of the bar for up to two loose pieces that fills the bar most.
bool LocalSearch::Improve(Bar& bar, std::vector<std::size_t>& loose) {
    const std::int64_t room = bar.capacity - bar.fill;
    // Starting from zero with a strict comparison admits only swaps that make the bar fuller;
    // among equal gains the first one considered stays.
    std::int64_t bestGain = 0;
    std::array<std::size_t, 2> out{}, in{};
    std::size_t outCount = 0, inCount = 0;
    const std::size_t n = bar.items.size(), m = loose.size();
    auto consider = [&](std::int64_t removed, std::int64_t added, std::size_t o, std::size_t o1, std::size_t o2, std::size_t i,
                        std::size_t i1, std::size_t i2) {
        // With room 5, giving up a 30 for a 20 and a 14 gains 4 and is allowed; a 20 and a 16
        // would gain 6 and overfill the bar.
        const std::int64_t gain = added - removed;
        if (gain > bestGain && gain <= room) {
            bestGain = gain;
            outCount = o;
            out = {o1, o2};
            inCount = i;
            in = {i1, i2};
        }
    };
    // In 64 bits on every processor, so every one counts the same work.
    const std::uint64_t swaps = static_cast<std::uint64_t>(n + 1) * (n + 1) * (m + 1) * (m + 1);
    // The charge is an estimate made before the loops: 3 pieces in the bar and 5 loose ones cost 1
    // + 576 / 4 = 145, for 105 combinations looked at.
    work_.Spend(1 + swaps / 4);
    for (std::size_t i = 0; i < m; ++i) {
        const std::int64_t y = SizeOf(loose[i]);
        // The zeros after a count are fillers, never read as positions because the counts limit
        // the loops below. Swaps that add nothing are not tried, since they cannot gain.
        consider(0, y, 0, 0, 0, 1, i, 0);
        for (std::size_t i2 = i + 1; i2 < m; ++i2) {
            const std::int64_t y2 = y + SizeOf(loose[i2]);
            consider(0, y2, 0, 0, 0, 2, i, i2);
            for (std::size_t o = 0; o < n; ++o) {
                const std::int64_t x = SizeOf(bar.items[o]);
                consider(x, y2, 1, o, 0, 2, i, i2);
                for (std::size_t o2 = o + 1; o2 < n; ++o2) consider(x + SizeOf(bar.items[o2]), y2, 2, o, o2, 2, i, i2);
            }
        }
        for (std::size_t o = 0; o < n; ++o) {
            const std::int64_t x = SizeOf(bar.items[o]);
            consider(x, y, 1, o, 0, 1, i, 0);
            for (std::size_t o2 = o + 1; o2 < n; ++o2) consider(x + SizeOf(bar.items[o2]), y, 2, o, o2, 1, i, 0);
        }
    }
    if (bestGain == 0) return false;
    // The sizes are copied out first, because the positions in out and in stop being valid once
    // erasing starts.
    std::vector<std::size_t> takenIn, takenOut;
    for (std::size_t k = 0; k < inCount; ++k) takenIn.push_back(loose[in[k]]);
    for (std::size_t k = 0; k < outCount; ++k) takenOut.push_back(bar.items[out[k]]);
    // The second position is the higher one, so it is erased first; with 1 and 3, erasing 1 first
    // would move the wanted piece from 3 to 2.
    for (std::size_t k = inCount; k-- > 0;) loose.erase(loose.begin() + static_cast<std::ptrdiff_t>(in[k]));
    for (std::size_t k = outCount; k-- > 0;) {
        bar.fill -= SizeOf(bar.items[out[k]]);
        bar.items.erase(bar.items.begin() + static_cast<std::ptrdiff_t>(out[k]));
    }
    for (const std::size_t t : takenIn) Put(bar, t);
    // The pieces put out are shorter in total than those taken in, so what is loose shrinks and
    // gets easier to place in the bars that follow.
    loose.insert(loose.end(), takenOut.begin(), takenOut.end());
    return true;
}

// The loose pieces, longest first, each into the first bar that holds it, else a new bar.
void LocalSearch::Reinsert(std::vector<std::size_t>& loose) {
    // Ascending indexes are descending lengths.
    std::stable_sort(loose.begin(), loose.end());
    for (const std::size_t t : loose) {
        work_.Spend(1);
        auto bar = std::find_if(bars_.begin(), bars_.end(), [&](const Bar& b) { return b.capacity - b.fill >= SizeOf(t); });
        // The new bar goes to the end, where later loose pieces can still find it once the earlier
        // bars are full.
        if (bar == bars_.end()) bar = bars_.insert(bars_.end(), Bar{std::nullopt, instance_.capacity, 0, {}});
        Put(*bar, t);
    }
    loose.clear();
}

// Bars in a fixed order: by their longest piece, then the next, and so on; among equal bars,
// leftovers (the longer class first) before new bars.
std::vector<PlannedBar> LocalSearch::ToPlan(std::vector<Bar> bars) {
    std::erase_if(bars, [](const Bar& b) { return b.items.empty(); });
    // Sorting puts equal sizes side by side, which both the comparison of bars and the counting of
    // runs below rely on.
    for (Bar& bar : bars) std::sort(bar.items.begin(), bar.items.end());
    std::stable_sort(bars.begin(), bars.end(), [](const Bar& a, const Bar& b) {
        if (a.items != b.items) return a.items < b.items;
        // An empty optional compares less than any class, so the greater-than puts new bars last.
        return a.leftoverClass > b.leftoverClass;
    });
    std::vector<PlannedBar> plan;
    for (const Bar& bar : bars) {
        PlannedBar planned{bar.leftoverClass, {}};
        for (const std::size_t t : bar.items) {
            // Items 0, 0, 2 become the picks (0, 2) and (2, 1).
            if (!planned.picks.empty() && planned.picks.back().first == t) {
                ++planned.picks.back().second;
            } else {
                planned.picks.emplace_back(t, 1);
            }
        }
        plan.push_back(std::move(planned));
    }
    return plan;
}

}  // namespace cutting
