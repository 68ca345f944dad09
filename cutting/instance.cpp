/*
 * Turns a job's lengths into integers, groups equal ones, and turns finished plans back into lists
 * of the job's own pieces. SizeJob first has ChooseUnits pick one unit for all lengths, then
 * rounds each length twice: one way for the instance that plans are made for, the other way for
 * the lower bound. Plans speak only of size and class indexes, which ToCutBars resolves through
 * the lists SizeJob filled, so both must be given the same instance.
 */
#include "cutting/instance.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

namespace cutting {
namespace {

// A double has 53 significant bits, so the fraction times 2^53 is a whole number, and each factor
// of two taken out of it raises the exponent by one. For 6, frexp gives 0.75 and 3; the
// significand 3 * 2^51 with exponent -50 ends as 3 with exponent 1.
int LowestBit(double v) {  // the exponent of v's lowest set bit
    // Zero fits any unit, so it must not lower the minimum; in the loop below it would stay even
    // for good.
    if (v == 0) return INT_MAX;
    int exponent = 0;
    const double fraction = std::frexp(v, &exponent);
    auto significand = static_cast<std::int64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    while (significand % 2 == 0) {
        significand /= 2;
        ++exponent;
    }
    return exponent;
}

int TopBit(double v) {  // v < 2^TopBit(v)
    if (v == 0) return INT_MIN;
    int exponent = 0;
    std::frexp(v, &exponent);
    return exponent;
}

}  // namespace

// Scaling by a power of two loses no digits here, so with exact units Up and Down agree; they
// differ only when the unit is coarser than the length's lowest bit.
std::int64_t Units::Up(double v) const { return static_cast<std::int64_t>(std::ceil(std::ldexp(v, -exponent))); }
std::int64_t Units::Down(double v) const { return static_cast<std::int64_t>(std::floor(std::ldexp(v, -exponent))); }

Units ChooseUnits(const CuttingJob& job) {
    int lowest = std::min(LowestBit(job.stockLength), LowestBit(job.kerf));
    int top = std::max(TopBit(job.stockLength), TopBit(job.kerf));
    for (double p : job.pieces) lowest = std::min(lowest, LowestBit(p));
    for (double c : job.leftovers) {
        lowest = std::min(lowest, LowestBit(c));
        top = std::max(top, TopBit(c));
    }
    // A bar plus a kerf stays below 2^58, so a bar's filling plus one more piece stays below 2^60.
    const int coarsest = top + 1 - 58;
    // A bar of 6000 has top 13, which makes the coarsest unit 2^-44; one length with a lower bit
    // than that makes the units inexact. Pieces have no part in top, so the limit relies on none
    // being longer than the stock.
    if (lowest >= coarsest) return {lowest, true};
    return {coarsest, false};
}

SizedJob SizeJob(const CuttingJob& job) {
    SizedJob sized;
    const Units units = sized.units = ChooseUnits(job);
    const std::int64_t kerfUp = units.Up(job.kerf), kerfDown = units.Down(job.kerf);
    Instance& instance = sized.instance;
    // Pieces need a kerf only between them, one fewer than their number. With one kerf added to
    // every piece and one to the bar, fitting is a plain sum: two pieces of 100 with kerf 3 take
    // 206, just what a bar of 203 offers.
    instance.capacity = units.Down(job.stockLength) + kerfDown;
    std::vector<std::pair<std::int64_t, std::size_t>> bySize;
    std::vector<std::int64_t> boundSizes;
    for (std::size_t i = 0; i < job.pieces.size(); ++i) {
        const std::int64_t size = units.Up(job.pieces[i]) + kerfUp;
        boundSizes.push_back(units.Down(job.pieces[i]) + kerfDown);
        // Rounding can push a fitting piece over: with no kerf, a piece of 10.2 units becomes 11
        // and a bar of 10.5 becomes 10. The bound still counts such a piece, as its size was
        // stored above.
        if (size > instance.capacity) {
            sized.lonePieces.push_back(i);
        } else {
            bySize.emplace_back(size, i);
        }
    }
    // First-fit takes the last size as the smallest, and the local search takes a lower index as a
    // longer piece, so the order must be descending. Being stable, the sort keeps equal pieces in
    // the job's order.
    std::stable_sort(bySize.begin(), bySize.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [size, index] : bySize) {
        if (instance.size.empty() || instance.size.back() != size) {
            instance.size.push_back(size);
            instance.pieces.emplace_back();
        }
        instance.pieces.back().push_back(index);
    }
    // The bound sees each size once with its count.
    std::sort(boundSizes.begin(), boundSizes.end(), std::greater<>());
    for (const std::int64_t size : boundSizes) {
        if (sized.boundItems.empty() || sized.boundItems.back().size != size) sized.boundItems.push_back({size, 0});
        ++sized.boundItems.back().count;
    }
    std::vector<std::pair<std::int64_t, std::size_t>> leftovers;
    for (std::size_t j = 0; j < job.leftovers.size(); ++j) {
        leftovers.emplace_back(units.Down(job.leftovers[j]) + kerfDown, j);
        sized.boundLeftovers.push_back(units.Up(job.leftovers[j]) + kerfUp);
    }
    std::stable_sort(leftovers.begin(), leftovers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [capacity, index] : leftovers) {
        if (instance.leftoverCapacity.empty() || instance.leftoverCapacity.back() != capacity) {
            instance.leftoverCapacity.push_back(capacity);
            instance.leftovers.emplace_back();
        }
        instance.leftovers.back().push_back(index);
    }
    sized.boundCapacity = units.Up(job.stockLength) + kerfUp;
    return sized;
}

std::vector<std::int64_t> Counts(const Instance& instance) {
    std::vector<std::int64_t> counts;
    for (const auto& list : instance.pieces) counts.push_back(static_cast<std::int64_t>(list.size()));
    return counts;
}

std::vector<std::int64_t> LeftoverCounts(const Instance& instance) {
    std::vector<std::int64_t> counts;
    for (const auto& list : instance.leftovers) counts.push_back(static_cast<std::int64_t>(list.size()));
    return counts;
}

// Lone pieces are in no plan, so a caller that has them must add their bars itself.
std::int64_t NewBars(const std::vector<PlannedBar>& plan) {
    return std::count_if(plan.begin(), plan.end(), [](const PlannedBar& bar) { return !bar.leftoverClass; });
}

// A cursor for each size and class hands out every index once: if a size holds pieces 4 and 9 and
// two bars pick one each, the first gets 4 and the second 9. A plan may therefore use no more of a
// size or class than the instance lists.
std::vector<CutBar> ToCutBars(const Instance& instance, const std::vector<PlannedBar>& plan) {
    std::vector<std::size_t> nextPiece(instance.size.size(), 0);
    std::vector<std::size_t> nextLeftover(instance.leftoverCapacity.size(), 0);
    std::vector<CutBar> bars;
    for (const PlannedBar& planned : plan) {
        CutBar bar;
        if (planned.leftoverClass) {
            const std::size_t j = *planned.leftoverClass;
            bar.leftover = instance.leftovers[j][nextLeftover[j]++];
        }
        for (const auto& [t, n] : planned.picks) {
            for (std::int64_t k = 0; k < n; ++k) bar.pieces.push_back(instance.pieces[t][nextPiece[t]++]);
        }
        bars.push_back(std::move(bar));
    }
    return bars;
}

}  // namespace cutting
