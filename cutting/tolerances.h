// The planner's tolerances, in one place. Lengths are exact integers; only the linear
// relaxation works in IEEE double, where these margins keep rounding error from being taken
// for a better pattern, a tighter bound or a lost piece.
#pragma once

namespace cutting {

/// A basic value within this of 0 counts as 0, and a pattern used this little as not used.
inline constexpr double kZeroValue = 1e-9;
/// A column improves only where its reduced cost is at least this far below 0.
inline constexpr double kImprovingReducedCost = 1e-9;
/// The ratio test looks only at direction entries above this (smaller ones are noise).
inline constexpr double kPivotEntry = 1e-9;
/// Two ratios within this of each other are tied.
inline constexpr double kRatioTie = 1e-12;
/// A pivot below this makes the basis singular.
inline constexpr double kSingularPivot = 1e-12;
/// The dual simplex leaves a basic value alone unless it is below 0 by more than this.
inline constexpr double kInfeasibleValue = 1e-7;
/// Each column's own tiny cost in the dual simplex's ratio test, times (column mod 97 + 1): it
/// breaks the ties among the many reduced costs of 0, on which it otherwise goes round in circles.
inline constexpr double kDualRatioPerturbation = 1e-7;
/// A relaxation value within this of a whole number of bars counts as that number.
inline constexpr double kWholeBars = 1e-6;
/// A knapsack's upper bound is raised by this share of itself and this much again, so rounding
/// never lets it fall below the true best.
inline constexpr double kUpperBoundMargin = 1e-12;
/// The knapsacks price only sizes with a dual above this.
inline constexpr double kPositiveDual = 1e-12;
/// Patterns worth at most this much more than the best found are not looked for: the search
/// then ends in a few nodes where the duals make many patterns worth the same, and the value
/// it returns is the largest to within this.
inline constexpr double kKnapsackTie = 1e-6;

}  // namespace cutting
