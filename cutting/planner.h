// The fewest new stock bars to cut a set of pieces from, leftovers in the workshop used first,
// with a proof of the count wherever the work allowed one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace cutting {

/// What to cut and from what. Every length is finite; the caller checks that every piece is
/// above 0 and not longer than the stock.
struct CuttingJob {
    std::vector<double> pieces;     ///< cut lengths
    double stockLength = 0;         ///< new stock bars, above 0, as many as needed
    double kerf = 0;                ///< lost at every cut, 0 or more
    std::vector<double> leftovers;  ///< pieces already in the workshop, free to use, each at most once
};

/// One bar the pieces are cut from.
struct CutBar {
    std::optional<std::size_t> leftover;  ///< index into CuttingJob::leftovers; none for a new stock bar
    std::vector<std::size_t> pieces;      ///< indexes into CuttingJob::pieces, in cutting order
};

struct CuttingPlan {
    std::vector<CutBar> bars;            ///< in the order they are first cut into
    std::int64_t newStockBarCount = 0;
    std::int64_t lowerBound = 0;         ///< no plan of the job needs fewer new stock bars
    bool proven = false;                 ///< newStockBarCount == lowerBound
    std::uint64_t work = 0;              ///< search steps spent (for the benchmark)
};

/// The search steps allowed per job: about a second of work natively at worst. A count, not a
/// clock, so every processor stops at the same step and prints the same plan.
inline constexpr std::uint64_t kPlanningWorkBudget = 40'000'000;

/// Pieces on one bar are separated by a kerf; the last needs no cut when it ends exactly at the
/// bar's end (so pieces p1..pn fit a bar of length L when p1 + ... + pn + (n-1)·kerf <= L).
/// Lengths are compared exactly.
///
/// The plan: the fewest new stock bars first. A lower bound (the larger of the continuous bound,
/// Martello and Toth's L2 and Fekete and Schepers' bounds, less what the leftovers can hold) is
/// met by first-fit decreasing more often than not. Otherwise, in turn and for as long as the
/// work budget lasts: a short exact branch-and-bound search (bin completion: the bar of the
/// longest piece left is filled with one of its undominated fillings, fullest first); the same
/// search kept to the fullest filling of each bar; a local search that empties the emptiest
/// bars; the linear relaxation by column generation (patterns priced exactly, duals smoothed),
/// for a stronger bound and a dive that cuts the bars it uses, solves it again and steps back
/// from branches its bound rules out (for a job of many pieces, first the relaxation rounded
/// down, its patterns cut whole and the rest planned by the same stages); the other
/// heuristics; the exact search again. A plan that
/// meets the bound is proven; an exact search that ends without a plan raises the bound. Among
/// plans with equally few new bars, the one kept is the first found in
/// this fixed order (first-fit decreasing takes the longest piece onto the first bar that holds
/// it, shortest leftovers first, then new bars; the search tries leftovers before a new bar,
/// shortest leftover first, fullest filling first). Equal pieces are taken in the order given.
///
/// progress, when given, is called with the steps spent and the budget about kProgressReports
/// times over a job that uses its whole budget (fewer when the plan is found early), on the
/// planning thread; it changes no plan.
using PlanningProgress = std::function<void(std::uint64_t spent, std::uint64_t budget)>;
inline constexpr std::uint64_t kProgressReports = 100;
CuttingPlan PlanCutting(const CuttingJob& job, std::uint64_t workBudget = kPlanningWorkBudget, const PlanningProgress& progress = {});

}  // namespace cutting
