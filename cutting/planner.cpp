#include "cutting/planner.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

#include "cutting/bin_completion.h"
#include "cutting/bounds.h"
#include "cutting/column_generation.h"
#include "cutting/dive.h"
#include "cutting/first_fit.h"
#include "cutting/high_demand.h"
#include "cutting/instance.h"
#include "cutting/local_search.h"
#include "cutting/tolerances.h"
#include "cutting/work_meter.h"

namespace cutting {
namespace {

class Planner;
void RunStages(Planner& planner);

// The best plan so far and the bound it is measured against; each stage below tries to close
// the gap between them within the work it is given.
class Planner {
public:
    Planner(SizedJob sized, std::uint64_t workBudget, std::optional<WorkProgress> progress)
        : sized_(std::move(sized)), instance_(sized_.instance), budget_(workBudget), progress_(std::move(progress)),
          work_(Meter(workBudget)) {
        result_.lowerBound = LowerBound(sized_.boundItems, sized_.boundCapacity, sized_.boundLeftovers);
        lone_ = static_cast<std::int64_t>(sized_.lonePieces.size());
        best_ = FirstFitDecreasing(instance_);
        bestNew_ = NewBars(best_) + lone_;
        target_ = std::max(result_.lowerBound, lone_);
    }

    std::uint64_t Budget() const { return budget_; }
    std::uint64_t Spent() const { return result_.work; }
    const std::vector<PlannedBar>& Best() const { return best_; }
    std::int64_t BestNew() const { return bestNew_; }

    // From this many pieces on, a job is rounded down from its relaxation before the dive: its
    // patterns are used many times over, and the dive, a bar at a time, would take long to cut
    // them. Smaller jobs the dive settles alone.
    static constexpr std::size_t kHighDemandPieces = 1000;

    bool HighDemand() const {
        std::size_t pieces = 0;
        for (const auto& list : instance_.pieces) pieces += list.size();
        return pieces >= kHighDemandPieces;
    }

    // Exact searches from the target up to the best plan, until the work reaches limit: a plan
    // found is the fewest; a search that ends without one raises the bound (proven only with
    // exact units).
    void ExactSearch(std::uint64_t limit) {
        for (; target_ < bestNew_; ++target_) {
            BinCompletion search(instance_, target_ - lone_, Meter(limit));
            if (auto plan = search.Run()) {
                Keep(std::move(*plan), target_);
                return;
            }
            if (search.OutOfWork()) return;
            if (sized_.units.exact) result_.lowerBound = target_ + 1;
        }
    }

    // The exact search cut down to the fullest few fillings of each bar (minimum bin slack with
    // some backtracking), for at most share more work.
    void FullestSearch(std::size_t children, std::uint64_t share) {
        if (bestNew_ <= target_) return;
        if (auto plan = BinCompletion(instance_, target_ - lone_, work_.Share(share), children, kFillingSteps).Run()) Keep(std::move(*plan), target_);
    }

    // The local search from the best plan, until the work reaches limit.
    void LocalImprovement(std::uint64_t limit) {
        if (bestNew_ <= target_) return;
        std::vector<PlannedBar> improved = LocalSearch(instance_, best_, Meter(limit)).Run(target_ - lone_);
        if (NewBars(improved) + lone_ < bestNew_) {
            const std::int64_t count = NewBars(improved) + lone_;
            Keep(std::move(improved), count);
        }
    }

    static constexpr double kFewPiecesPerSize = 2;

    double PiecesPerSize() const {
        std::size_t pieces = 0;
        for (const auto& list : instance_.pieces) pieces += list.size();
        return static_cast<double>(pieces) / static_cast<double>(std::max<std::size_t>(instance_.size.size(), 1));
    }

    // The linear relaxation, for a stronger bound, solved until the work reaches
    // relaxationLimit; then a plan dived from it, until diveLimit.
    void RelaxAndDive(std::uint64_t relaxationLimit, std::uint64_t diveLimit) {
        if (bestNew_ <= target_ || lone_ > 0) return;
        // The relaxation starts from the best plan's patterns, besides one size a bar. Not where
        // the sizes come about twice each on average (the mirrored pickets of arched gates): the
        // plan's bars, nearly each of its own, are a vertex so degenerate that the simplex
        // pivots long on it without moving.
        std::vector<const PlannedBar*> bars;
        if (PiecesPerSize() >= kFewPiecesPerSize) {
            for (const PlannedBar& bar : best_) bars.push_back(&bar);
        }
        // A job of many pieces has many equal bars: each pattern once is enough.
        if (HighDemand()) {
            auto key = [](const PlannedBar* bar) { return std::tie(bar->leftoverClass, bar->picks); };
            std::sort(bars.begin(), bars.end(), [&](const PlannedBar* a, const PlannedBar* b) { return key(a) < key(b); });
            bars.erase(std::unique(bars.begin(), bars.end(), [&](const PlannedBar* a, const PlannedBar* b) { return key(a) == key(b); }), bars.end());
        }
        std::vector<LinearRelaxation::Pattern> start;
        for (const PlannedBar* bar : bars) {
            std::vector<std::int64_t> counts(instance_.size.size(), 0);
            for (const auto& [t, n] : bar->picks) counts[t] += n;
            start.emplace_back(bar->leftoverClass, std::move(counts));
        }
        LinearRelaxation relaxation(instance_, Meter(relaxationLimit), start);
        std::int64_t goal = target_;
        bool solved = SolveRelaxation(relaxation, goal);
        // A job of many pieces is rounded down from the relaxation, solved or not: a solution
        // that is not optimal still rounds to a plan near it. Where the plan then misses the
        // goal, the work up to the dive's share first solves the relaxation further, for its
        // bound.
        if (bestNew_ > goal && HighDemand()) {
            const std::uint64_t limit = result_.work + (diveLimit - std::min(diveLimit, result_.work)) / 2;
            PlanTheRest(RoundDown(instance_, relaxation), limit);
            if (!solved && bestNew_ > goal) {
                relaxation.SetWorkLimit(diveLimit);
                solved = SolveRelaxation(relaxation, goal);
            }
        }
        // A relaxation the work left unsolved still has a solution to dive from, to the bars
        // its value rounds up to: a plan one bar above the goal where the goal is out of reach.
        const std::int64_t diveTarget =
            solved ? goal : std::max(goal, static_cast<std::int64_t>(std::ceil(relaxation.Objective() - kWholeBars)));
        if (bestNew_ > diveTarget) {
            if (auto dived = Dive(instance_, relaxation, diveTarget, Meter(diveLimit)).Run()) {
                const std::int64_t count = NewBars(*dived);
                Keep(std::move(*dived), count);
            }
        }
    }

    CuttingPlan Result() && {
        result_.bars = ToCutBars(instance_, best_);
        for (auto piece = sized_.lonePieces.rbegin(); piece != sized_.lonePieces.rend(); ++piece) {
            result_.bars.insert(result_.bars.begin(), CutBar{std::nullopt, {*piece}});
        }
        result_.newStockBarCount = bestNew_;
        result_.proven = result_.lowerBound == bestNew_;
        return std::move(result_);
    }

private:
    // The fullest-filling search looks at no more than this many fillings of a bar.
    static constexpr std::uint64_t kFillingSteps = 20000;

    // The relaxation solved until its value meets the goal, or its bound raises that goal (and
    // the target with it). With coarse units its pieces are rounded up, so its bound is not the
    // job's, but its solution still gives the job a plan. False when the work ran out first.
    bool SolveRelaxation(LinearRelaxation& relaxation, std::int64_t& goal) {
        bool solved = false;
        for (;;) {
            solved = relaxation.Solve(static_cast<double>(goal));
            const auto bound = static_cast<std::int64_t>(std::ceil(relaxation.Bound() - kWholeBars));
            if (bound <= goal) break;
            goal = bound;
            if (sized_.units.exact) target_ = result_.lowerBound = std::max(result_.lowerBound, bound);
            if (!solved || goal >= bestNew_) break;
        }
        return solved;
    }

    // The relaxation rounded: its whole bars as they are, what is left planned by the same
    // stages, until the work reaches limit.
    void PlanTheRest(const RoundedDown& rounded, std::uint64_t limit) {
        if (rounded.whole.empty() || limit <= result_.work) return;
        SizedJob rest;
        rest.instance = rounded.residual;
        const std::vector<std::int64_t> counts = Counts(rest.instance);
        for (std::size_t t = 0; t < counts.size(); ++t) rest.boundItems.push_back({rest.instance.size[t], counts[t]});
        rest.boundCapacity = rest.instance.capacity;
        for (std::size_t j = 0; j < rest.instance.leftovers.size(); ++j) {
            rest.boundLeftovers.insert(rest.boundLeftovers.end(), rest.instance.leftovers[j].size(), rest.instance.leftoverCapacity[j]);
        }
        std::optional<WorkProgress> progress;
        if (progress_) progress = progress_->After(result_.work);
        Planner planner(std::move(rest), limit - result_.work, std::move(progress));
        RunStages(planner);
        result_.work += planner.Spent();
        const std::int64_t count = NewBars(rounded.whole) + planner.BestNew();
        if (count < bestNew_) Keep(ToInstance(rounded, planner.Best()), count);
    }

    WorkMeter Meter(std::uint64_t limit) { return {result_.work, limit, progress_ ? &*progress_ : nullptr}; }

    void Keep(std::vector<PlannedBar> plan, std::int64_t newBars) {
        best_ = std::move(plan);
        bestNew_ = newBars;
    }

    SizedJob sized_;
    const Instance& instance_;
    std::uint64_t budget_;
    CuttingPlan result_;
    std::optional<WorkProgress> progress_;
    WorkMeter work_;
    std::int64_t lone_ = 0;
    std::vector<PlannedBar> best_;
    std::int64_t bestNew_ = 0;
    std::int64_t target_ = 0;
};

// The stages, in turn, each with its share of the budget.
void RunStages(Planner& planner) {
    const std::uint64_t budget = planner.Budget();
    // A short exact search settles small jobs.
    planner.ExactSearch(budget / 200);
    // A few short heuristics: most plans that meet the simple bounds are found here.
    planner.FullestSearch(1, budget / 20);
    // (The local search moves pieces one by one: a job of many pieces is left to its relaxation.)
    if (!planner.HighDemand()) planner.LocalImprovement(planner.Spent() + budget / 40);
    // The relaxation and its dive settle most large jobs: the relaxation may take half the
    // budget, the dive what is left up to 85 % (a job of many pieces is first rounded down
    // from the relaxation, with half of that).
    planner.RelaxAndDive(planner.Spent() + budget / 2, budget * 17 / 20);
    // What work is left goes to the other heuristics and the exact search again.
    planner.FullestSearch(2, budget / 40);
    planner.FullestSearch(3, budget / 40);
    if (!planner.HighDemand()) planner.LocalImprovement(budget * 9 / 10);
    planner.ExactSearch(budget);
}

}  // namespace

CuttingPlan PlanCutting(const CuttingJob& job, std::uint64_t workBudget, const PlanningProgress& progress) {
    std::optional<WorkProgress> meterProgress;
    if (progress) meterProgress.emplace(progress, workBudget, std::max<std::uint64_t>(workBudget / kProgressReports, 1));
    Planner planner(SizeJob(job), workBudget, std::move(meterProgress));
    RunStages(planner);
    return std::move(planner).Result();
}

}  // namespace cutting
