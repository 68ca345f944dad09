/*
 * Finds the pattern worth most at the given duals for one bar, with a bound on what a pattern can
 * be worth. Price first runs Exact, which sorts the sizes by worth per length, builds a table of
 * bounds for each tail of that order and searches through the recursive From. When the search
 * passes its node limit, Price takes the pattern from Grid and the bound from UpperBound instead,
 * both dynamic programs over a coarse grid. suffixBuffer_ holds Exact's table and is overwritten
 * by its next call.
 */
#include "cutting/pricing_knapsack.h"

#include <algorithm>

#include "cutting/tolerances.h"

namespace cutting {

double PricingKnapsack::UpperBound(const std::vector<double>& duals, std::int64_t capacity) {
    const std::int64_t cell = std::max<std::int64_t>(1, capacity / 4096);
    // The capacity is rounded up here and the sizes down below, so a pattern that fits the bar
    // also fits the grid. At capacity 10001 a cell is 2 and there are 5001 cells; three pieces of
    // 3333 weigh 1666 each, 4998 together.
    const auto cells = static_cast<std::size_t>((capacity + cell - 1) / cell);
    std::vector<double> best(cells + 1, 0.0);
    for (std::size_t i = 0; i < sizes_.size(); ++i) {
        if (duals[i] <= 0 || sizes_[i] > capacity) continue;
        const auto weight = static_cast<std::size_t>(sizes_[i] / cell);
        const std::int64_t copies = std::min(demand_[i], capacity / sizes_[i]);
        for (std::int64_t n = 0; n < copies; ++n) {
            work_.Spend(cells / 32 + 1);
            // A size shorter than a cell weighs nothing, so its copy adds to every entry. It
            // cannot go through the loop below: an unsigned c never falls under a weight of 0, and
            // the loop would not end.
            if (weight == 0) {
                for (double& b : best) b += duals[i];
                continue;
            }
            // Going down, best[c - weight] does not hold this copy yet, so each copy counts at
            // most once.
            for (std::size_t c = cells; c >= weight; --c) best[c] = std::max(best[c], best[c - weight] + duals[i]);
        }
    }
    return best[cells] * (1 + kUpperBoundMargin) + kUpperBoundMargin;
}

std::pair<double, std::vector<std::int64_t>> PricingKnapsack::Grid(const std::vector<double>& duals, std::int64_t capacity) {
    const std::size_t types = sizes_.size();
    const std::int64_t cell = std::max<std::int64_t>(1, capacity / 2048);
    const auto cells = static_cast<std::size_t>(capacity / cell);
    std::vector<std::size_t> copyOf, weightOf;
    for (std::size_t i = 0; i < types; ++i) {
        if (duals[i] <= kPositiveDual || sizes_[i] > capacity) continue;
        // Rounded up, so whatever fits the grid fits the bar, at the price of some nearly full
        // patterns. At capacity 10000 a cell is 4 and there are 2500 cells; a size of 3333 weighs
        // 834, so three copies, 9999 long, need 2502 and are missed.
        const auto weight = static_cast<std::size_t>((sizes_[i] + cell - 1) / cell);
        if (weight > cells) continue;
        for (std::int64_t n = std::min(demand_[i], capacity / sizes_[i]); n > 0; --n) {
            copyOf.push_back(i);
            weightOf.push_back(weight);
        }
    }
    std::vector<double> best(cells + 1, 0.0);
    std::vector<std::vector<bool>> taken(copyOf.size(), std::vector<bool>(cells + 1, false));
    for (std::size_t k = 0; k < copyOf.size(); ++k) {
        work_.Spend(cells / 32 + 1);
        const double value = duals[copyOf[k]];
        for (std::size_t c = cells; c >= weightOf[k]; --c) {
            if (best[c - weightOf[k]] + value > best[c]) {
                best[c] = best[c - weightOf[k]] + value;
                taken[k][c] = true;
            }
        }
    }
    std::vector<std::int64_t> counts(types, 0);
    std::size_t c = cells;
    // Walks back from the last copy: a mark at c means this copy is in the best filling of c cells
    // from the copies up to it, so the rest of that filling is found among the earlier copies at c
    // less its weight.
    for (std::size_t k = copyOf.size(); k-- > 0;) {
        if (taken[k][c]) {
            ++counts[copyOf[k]];
            c -= weightOf[k];
        }
    }
    double value = 0;
    for (std::size_t i = 0; i < types; ++i) value += static_cast<double>(counts[i]) * duals[i];
    return {value, counts};
}

struct PricingKnapsack::State {
    const std::vector<double>& duals;
    const std::vector<std::size_t>& order;
    std::vector<std::int64_t> chosen, best;
    double bestValue;
    std::uint64_t nodes;
    std::int64_t cell;
    const double* suffixBound;  // per place in the order, a row of stride cells
    std::size_t stride;
    // Per place in the order: the sizes before it that are no longer and worth no less. While
    // one of them has a piece to spare, a piece of this size could be swapped for it.
    std::vector<std::vector<std::size_t>> dominators;
    std::vector<std::vector<std::int64_t>> runnersUp;  // every best so far, in the order found
};

std::optional<Priced> PricingKnapsack::Exact(const std::vector<double>& duals, std::int64_t capacity) {
    const std::size_t types = sizes_.size();
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < types; ++i) {
        if (duals[i] > kPositiveDual && sizes_[i] <= capacity) order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return duals[a] / static_cast<double>(sizes_[a]) > duals[b] / static_cast<double>(sizes_[b]);
    });
    // Starting the best value below 0 lets the empty pattern, worth 0, be recorded at the first
    // node, so best and runnersUp are filled even when no size has a usable dual.
    State state{duals, order, std::vector<std::int64_t>(types, 0), std::vector<std::int64_t>(types, 0), -1.0, 0,
                std::max<std::int64_t>(1, capacity / 2048), nullptr, 0, {}, {}};
    // From each place in the order on, the most the sizes there can be worth in every room:
    // a 0/1 knapsack over the copies with sizes rounded down onto a grid, so from above.
    const auto cells = static_cast<std::size_t>(capacity / state.cell);
    // One buffer, kept from pricing to pricing: a fresh one each time costs more than its use.
    const std::size_t stride = cells + 1;
    suffixBuffer_.assign((order.size() + 1) * stride, 0.0);
    state.suffixBound = suffixBuffer_.data();
    state.stride = stride;
    for (std::size_t m = order.size(); m-- > 0;) {
        double* best = &suffixBuffer_[m * stride];
        std::copy_n(best + stride, stride, best);
        const std::size_t i = order[m];
        const auto weight = static_cast<std::size_t>(sizes_[i] / state.cell);
        for (std::int64_t n = std::min(demand_[i], capacity / sizes_[i]); n > 0; --n) {
            work_.Spend(cells / 32 + 1);
            if (weight == 0) {
                for (std::size_t c = 0; c <= cells; ++c) best[c] += duals[i];
                continue;
            }
            for (std::size_t c = cells; c >= weight; --c) best[c] = std::max(best[c], best[c - weight] + duals[i]);
        }
    }
    state.dominators.resize(order.size());
    for (std::size_t m = 0; m < order.size(); ++m) {
        for (std::size_t q = 0; q < m; ++q) {
            // Only earlier places are listed, since From has settled their counts by the time it
            // reaches m.
            if (sizes_[order[q]] <= sizes_[order[m]] && duals[order[q]] >= duals[order[m]]) state.dominators[m].push_back(order[q]);
        }
    }
    work_.Spend(order.size() * order.size() / 32);
    From(state, 0, capacity, 0.0);
    work_.Spend(state.nodes + 1);
    if (state.nodes > kKnapsackNodeLimit) return std::nullopt;
    double value = 0;
    for (std::size_t i = 0; i < types; ++i) value += static_cast<double>(state.best[i]) * duals[i];
    // The search drops branches that could still gain up to kKnapsackTie, so that much is added
    // back before the margin for rounding.
    const double upper = (value + kKnapsackTie) * (1 + kUpperBoundMargin) + kUpperBoundMargin;
    return Priced{value, std::move(state.best), upper, std::move(state.runnersUp)};
}

void PricingKnapsack::From(State& state, std::size_t k, std::int64_t room, double value) {
    if (++state.nodes > kKnapsackNodeLimit) return;
    if (value > state.bestValue) {
        state.bestValue = value;
        state.best = state.chosen;
        state.runnersUp.push_back(state.chosen);
    }
    // The fractional knapsack on what is left bounds every completion from above.
    double bound = value;
    std::int64_t left = room;
    for (std::size_t m = k; m < state.order.size() && left > 0; ++m) {
        const std::size_t i = state.order[m];
        const std::int64_t size = sizes_[i];
        const std::int64_t n = std::min(demand_[i], left / size);
        bound += static_cast<double>(n) * state.duals[i];
        left -= n * size;
        // Room too short for another whole piece is filled with a fraction of one. With room 10,
        // sizes 4 and 3 worth 3 and 2, and ample demand, two of the first give 6 and the remaining
        // 2 add 1.5: the bound is 7.5, above the best real pattern, 4 + 3 + 3, worth 7.
        if (n < demand_[i] && left > 0) {
            bound += state.duals[i] * (static_cast<double>(left) / static_cast<double>(size));
            break;
        }
    }
    const double* suffix = state.suffixBound + k * state.stride;
    bound = std::min(bound, value + suffix[std::min(state.stride - 1, static_cast<std::size_t>(room / state.cell))] * (1 + kUpperBoundMargin));
    if (bound <= state.bestValue + kKnapsackTie || k == state.order.size()) return;
    const std::size_t i = state.order[k];
    std::int64_t most = std::min(demand_[i], room / sizes_[i]);
    for (const std::size_t j : state.dominators[k]) {
        if (state.chosen[j] < demand_[j]) most = 0;
    }
    // The largest count goes first, so a good pattern is found early and the bound cuts more of
    // the later branches.
    for (std::int64_t n = most; n >= 0 && state.nodes <= kKnapsackNodeLimit; --n) {
        state.chosen[i] = n;
        From(state, k + 1, room - n * sizes_[i], value + static_cast<double>(n) * state.duals[i]);
    }
    state.chosen[i] = 0;
}

Priced PricingKnapsack::Price(const std::vector<double>& duals, std::int64_t capacity) {
    if (std::optional<Priced> exact = Exact(duals, capacity)) return std::move(*exact);
    auto [value, counts] = Grid(duals, capacity);
    return {value, std::move(counts), UpperBound(duals, capacity), {}};
}

}  // namespace cutting
