#include "cutting/column_generation.h"

#include <algorithm>

#include "cutting/tolerances.h"

namespace cutting {

LinearRelaxation::LinearRelaxation(const Instance& instance, WorkMeter work, const std::vector<Pattern>& pool)
    : instance_(instance), types_(instance.size.size()), rows_(types_ + instance.leftoverCapacity.size()),
      demand_(Counts(instance)), available_(LeftoverCounts(instance)), work_(work), simplex_(rows_, work_),
      knapsack_(instance.size, demand_, work_) {
    // Surplus columns of the size rows, slack columns of the leftover rows.
    for (std::size_t r = 0; r < rows_; ++r) {
        simplex_.AddColumn({0.0, {{r, r < types_ ? -1.0 : 1.0}}});
        patterns_.emplace_back();
    }
    // A start that cuts every size on bars of its own.
    std::vector<std::size_t> basis(rows_, 0);
    std::vector<double> inverse(rows_ * rows_, 0.0), value(rows_, 0.0);
    for (std::size_t i = 0; i < types_; ++i) {
        std::vector<std::int64_t> counts(types_, 0);
        counts[i] = std::min(demand_[i], instance.capacity / instance.size[i]);
        basis[i] = AddPattern(std::nullopt, counts);
        inverse[i * rows_ + i] = 1.0 / static_cast<double>(counts[i]);
        value[i] = static_cast<double>(demand_[i]) / static_cast<double>(counts[i]);
    }
    for (std::size_t r = types_; r < rows_; ++r) {
        basis[r] = r;
        inverse[r * rows_ + r] = 1.0;
        value[r] = static_cast<double>(available_[r - types_]);
    }
    simplex_.SetBasis(std::move(basis), std::move(inverse), std::move(value));
    // The continuous bound's duals (each piece worth its share of a bar) start the smoothing.
    center_.assign(rows_, 0.0);
    for (std::size_t i = 0; i < types_; ++i) center_[i] = static_cast<double>(instance.size[i]) / static_cast<double>(instance.capacity);
    for (const auto& [leftoverClass, counts] : pool) {
        std::vector<std::int64_t> capped(types_, 0);
        for (std::size_t i = 0; i < types_; ++i) capped[i] = std::min(counts[i], demand_[i]);
        if (std::any_of(capped.begin(), capped.end(), [](std::int64_t n) { return n > 0; })) AddPattern(leftoverClass, capped);
    }
}

std::size_t LinearRelaxation::AddPattern(std::optional<std::size_t> leftoverClass, const std::vector<std::int64_t>& counts) {
    SimplexColumn column{leftoverClass ? 0.0 : 1.0, {}};
    for (std::size_t i = 0; i < types_; ++i) {
        if (counts[i] != 0) column.entries.emplace_back(i, static_cast<double>(counts[i]));
    }
    if (leftoverClass) column.entries.emplace_back(types_ + *leftoverClass, 1.0);
    patterns_.emplace_back(leftoverClass, counts);
    return simplex_.AddColumn(std::move(column));
}

std::vector<double> LinearRelaxation::RightHandSide() const {
    std::vector<double> b(rows_);
    for (std::size_t k = 0; k < rows_; ++k) b[k] = k < types_ ? static_cast<double>(demand_[k]) : static_cast<double>(available_[k - types_]);
    return b;
}

bool LinearRelaxation::Solve(double goal) {
    for (;;) {
        if (work_.Exhausted()) return false;
        const std::vector<double> duals = simplex_.Duals();
        const std::optional<std::size_t> entering = simplex_.EnteringColumn(duals);
        if (!entering) {
            if (Objective() <= goal + kZeroValue) return true;
            if (!PriceNewPatterns(duals)) return true;
            if (bestBound_ >= Objective() - kZeroValue || bestBound_ > goal + kWholeBars) return true;
            continue;
        }
        if (!simplex_.Pivot(*entering)) return false;
    }
}

std::vector<std::pair<std::size_t, double>> LinearRelaxation::UsedPatterns() const {
    std::vector<std::pair<std::size_t, double>> used;
    for (std::size_t r = 0; r < rows_; ++r) {
        if (simplex_.BasicColumn(r) >= rows_ && simplex_.Value(r) > kZeroValue) used.emplace_back(simplex_.BasicColumn(r), simplex_.Value(r));
    }
    std::stable_sort(used.begin(), used.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return used;
}

std::optional<PlannedBar> LinearRelaxation::BarOf(std::size_t column) const {
    const auto& [leftoverClass, counts] = patterns_[column];
    if (leftoverClass && available_[*leftoverClass] == 0) return std::nullopt;
    PlannedBar bar{leftoverClass, {}};
    for (std::size_t i = 0; i < types_; ++i) {
        const std::int64_t n = std::min(counts[i], demand_[i]);
        if (n > 0) bar.picks.emplace_back(i, n);
    }
    if (bar.picks.empty()) return std::nullopt;
    return bar;
}

void LinearRelaxation::Take(const PlannedBar& bar) {
    for (const auto& [t, n] : bar.picks) demand_[t] -= n;
    if (bar.leftoverClass) --available_[*bar.leftoverClass];
    bestBound_ = 0;
}

void LinearRelaxation::PutBack(const PlannedBar& bar) {
    for (const auto& [t, n] : bar.picks) demand_[t] += n;
    if (bar.leftoverClass) ++available_[*bar.leftoverClass];
    bestBound_ = 0;
}

bool LinearRelaxation::Reoptimize(double goal) {
    if (!simplex_.SetRightHandSide(RightHandSide())) return false;
    if (!simplex_.DualSimplex()) {
        // Stalled among many equal reduced costs: back to the start that cuts each size on
        // bars of its own, feasible for any demand, and on by the primal simplex.
        std::vector<std::size_t> basis(rows_);
        for (std::size_t r = 0; r < rows_; ++r) basis[r] = r < types_ ? rows_ + r : r;
        simplex_.SetBasis(std::move(basis));
        if (!simplex_.Refactor(RightHandSide())) return false;
    }
    return Solve(goal);
}

// New patterns for every kind of bar, priced at duals smoothed towards the best bound's
// (Wentges): the duals of a restricted relaxation swing from one extreme to another, and
// the smoothed ones find the patterns of the optimum in far fewer rounds. Each pricing gives
// a bound as well. False when no pattern improves the current solution.
bool LinearRelaxation::PriceNewPatterns(const std::vector<double>& duals) {
    for (const bool smoothed : {true, false}) {
        std::vector<double> priced = duals;
        if (smoothed) {
            for (std::size_t r = 0; r < rows_; ++r) priced[r] = kSmoothing * center_[r] + (1 - kSmoothing) * duals[r];
        }
        for (std::size_t i = 0; i < types_; ++i) priced[i] = std::max(priced[i], 0.0);
        std::vector<Priced> bars{knapsack_.Price(priced, instance_.capacity)};
        // A leftover class used up adds nothing to the bound and takes no pattern.
        for (std::size_t j = 0; j < available_.size(); ++j) {
            bars.push_back(available_[j] > 0 ? knapsack_.Price(priced, instance_.leftoverCapacity[j]) : Priced{0, {}, 0, {}});
        }
        const double scale = std::max(1.0, bars[0].upper);
        double bound = 0;
        for (std::size_t i = 0; i < types_; ++i) bound += static_cast<double>(demand_[i]) * priced[i] / scale;
        for (std::size_t j = 0; j < available_.size(); ++j) bound -= static_cast<double>(available_[j]) * bars[j + 1].upper / scale;
        if (bound > bestBound_) {
            bestBound_ = bound;
            center_ = priced;
        }
        // The best pattern of each kind of bar and a few found on the way to it, where they
        // improve the current solution: fewer rounds of pricing for the same relaxation.
        bool added = false;
        for (std::size_t k = 0; k < bars.size(); ++k) {
            if (k > 0 && available_[k - 1] == 0) continue;
            std::vector<std::vector<std::int64_t>>& candidates = bars[k].runnersUp;
            if (candidates.empty() || candidates.back() != bars[k].counts) candidates.push_back(bars[k].counts);
            std::size_t taken = 0;
            for (auto counts = candidates.rbegin(); counts != candidates.rend() && taken < kPatternsPerPricing; ++counts) {
                double reduced = k == 0 ? 1.0 : -duals[types_ + k - 1];
                for (std::size_t i = 0; i < types_; ++i) reduced -= static_cast<double>((*counts)[i]) * duals[i];
                if (reduced < -kImprovingReducedCost) {
                    AddPattern(k == 0 ? std::nullopt : std::optional<std::size_t>(k - 1), *counts);
                    added = true;
                    ++taken;
                }
            }
        }
        if (added) return true;
    }
    return false;
}

}  // namespace cutting
