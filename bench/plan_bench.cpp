// The cutting planner on whole jobs: how long a plan takes and how often it is proven.
//   plan_bench            the 230-piece job (10 panels of 23 bars) and 100 random jobs up to 400 pieces
//   plan_bench N SEED     N random jobs from SEED
//   plan_bench N SEED B   ... with a work budget of B steps instead of the planner's
//   plan_bench fence [N SEED]   N fence-shaped jobs (3-15 designs, 5-150 copies, six shapes, kerf)
//   plan_bench fence-jobs [N SEED]  the same jobs, not planned: each job's number of pieces (a
//                                    PIECES line) and its job file (a JOB line)
//   plan_bench thirds [N SEED]  N jobs of 200 pieces of 20-35 % of the stock, three to a bar at best
//   plan_bench large            44 designs x 1000 copies: about a million pieces
// The last three report per job the new bars over the rounded-up linear bound, proven or not,
// and the time. With PLAN_BENCH_ONLY=K set, fence plans only its job K.
// With PLAN_BENCH_DUMP set, every random job not proven is printed too: its pieces (a DUMP line)
// and its panels as a job file for gate-bars --job (a JOB line); fence prints every job's file.
// A fence job's file holds the job's pieces (see FenceJob), also where a design has more gaps
// than a job file's panel can or the job is cut off at its most pieces.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "compute_command.h"
#include "inch_length.h"
#include "cutting/column_generation.h"
#include "cutting/instance.h"
#include "cutting/planner.h"
#include "spin_rule.h"

namespace {

struct Panel {
    std::size_t shape;  // into calc::kShapes
    calc::FieldTexts fields;
    int gaps;
    int quantity;
};

// The cut lengths of a panel's bars, quantity times; false when the panel does not compute.
bool TryAddPieces(const Panel& panel, std::vector<double>& pieces) {
    calc::ComputeState state;
    const auto outcome = calc::RunComputeCommand(panel.fields, calc::ShapeFlags::Only(calc::kShapes[panel.shape].shape), panel.gaps, ".", state);
    if (!outcome.Passed()) return false;
    for (int q = 0; q < panel.quantity; ++q) {
        for (const calc::BarRow& row : state.result.rows) pieces.push_back(row.length + state.computedParameters.allowance);
    }
    return true;
}

void AddPieces(const Panel& panel, std::vector<double>& pieces) {
    if (!TryAddPieces(panel, pieces)) {
        std::fprintf(stderr, "panel does not compute\n");
        std::exit(1);
    }
}

std::string Text(double x) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", x);
    return buffer;
}

struct Outcome {
    double milliseconds;
    double cpuMilliseconds;  // the processor time of this thread: what the machine's other work does not lengthen
    cutting::CuttingPlan plan;
};

std::uint64_t budget = cutting::kPlanningWorkBudget;

Outcome Plan(const cutting::CuttingJob& job) {
    timespec cpuStart{}, cpuEnd{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuStart);
    const auto start = std::chrono::steady_clock::now();
    cutting::CuttingPlan plan = cutting::PlanCutting(job, budget);
    const auto end = std::chrono::steady_clock::now();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuEnd);
    const double cpu = static_cast<double>(cpuEnd.tv_sec - cpuStart.tv_sec) * 1e3 + static_cast<double>(cpuEnd.tv_nsec - cpuStart.tv_nsec) / 1e6;
    return {std::chrono::duration<double, std::milli>(end - start).count(), cpu, std::move(plan)};
}

// Ten different panels of 23 bars (22 gaps), cut from 6 m bars with a 3 mm kerf.
cutting::CuttingJob TenPanelJob() {
    cutting::CuttingJob job{{}, 6000, 3, {}};
    for (int i = 0; i < 10; ++i) {
        const Panel panel{static_cast<std::size_t>(i % 4),
                          {Text(1800 + 100 * i), Text(900 + 50 * i), Text(150 + 20 * i), "20", "5"}, 22, 1};
        AddPieces(panel, job.pieces);
    }
    return job;
}

// A job as a gate maker might bring: a few panel designs, some repeated, from 6 m stock.
cutting::CuttingJob RandomJob(std::mt19937_64& random, std::vector<Panel>& panels) {
    auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    cutting::CuttingJob job{{}, 6000, static_cast<double>(uniform(0, 4)), {}};
    const std::size_t target = static_cast<std::size_t>(uniform(20, 400));
    while (job.pieces.size() < target) {
        const Panel panel{static_cast<std::size_t>(uniform(0, 3)),
                          {Text(uniform(80, 300) * 10), Text(uniform(60, 200) * 10), Text(uniform(0, 40) * 10),
                           Text(uniform(12, 30)), Text(uniform(0, 10))},
                          uniform(4, 22), uniform(1, 6)};
        std::vector<double> pieces;
        AddPieces(panel, pieces);
        if (job.pieces.size() + pieces.size() > 400) break;
        job.pieces.insert(job.pieces.end(), pieces.begin(), pieces.end());
        panels.push_back(panel);
    }
    if (uniform(0, 2) == 0) {
        for (int n = uniform(1, 6); n > 0; --n) job.leftovers.push_back(uniform(300, 3000));
    }
    return job;
}

// A job file's contents: panels as the job reader makes them, and loose pieces, each with the
// number of the design it comes from (its name pN).
struct JobFile {
    struct Design {
        int number;
        Panel panel;
    };
    struct Piece {
        int design;
        double length;
        int quantity;
    };
    std::vector<Design> panels;
    std::vector<Piece> pieces;
};

// The job reader's most copies of a panel or piece.
constexpr int kMostQuantity = 1000;

// A fence contract: a few panel designs of any shape, each made many times, from 6 m stock.
// Its designs are gathered into file, when given, so that the file holds the same pieces: a
// design of more gaps than the job reader's 22 as its bars' cut lengths, and the copy cut off at
// mostPieces as the bars it keeps, equal lengths of a design as one piece of that quantity
// (loose pieces come after the panels; the planner takes equal lengths as one size, so only
// which of two equal pieces goes where can change).
cutting::CuttingJob FenceJob(std::mt19937_64& random, int designs, int copiesLow, int copiesHigh, std::size_t mostPieces,
                             JobFile* file = nullptr) {
    auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    cutting::CuttingJob job{{}, 6000, static_cast<double>(uniform(0, 3)), {}};
    for (int d = 0; d < designs;) {
        Panel panel{static_cast<std::size_t>(uniform(0, static_cast<int>(calc::kShapes.size()) - 1)),
                    {Text(uniform(100, 300) * 10), Text(uniform(80, 200) * 10), Text(uniform(0, 40) * 10),
                     Text(uniform(12, 30)), Text(uniform(0, 10))},
                    uniform(6, 25), uniform(copiesLow, copiesHigh)};
        std::vector<double> pieces;
        if (!TryAddPieces(panel, pieces)) continue;  // a circle that the width and rise do not make
        ++d;
        std::size_t whole = pieces.size();
        if (job.pieces.size() + pieces.size() > mostPieces) {
            const std::size_t bars = pieces.size() / static_cast<std::size_t>(panel.quantity);
            pieces.resize(mostPieces - job.pieces.size());
            whole = pieces.size() / bars * bars;
            panel.quantity = static_cast<int>(pieces.size() / bars);
            designs = d;
        }
        if (file) {
            const bool asPanel = panel.gaps <= calc::kSpinMaxValue;
            if (asPanel && panel.quantity > 0) file->panels.push_back({d, panel});
            const std::size_t first = file->pieces.size();
            for (std::size_t j = asPanel ? whole : 0; j < pieces.size(); ++j) {
                auto same = std::find_if(file->pieces.begin() + static_cast<std::ptrdiff_t>(first), file->pieces.end(), [&](const JobFile::Piece& piece) {
                    return piece.length == pieces[j] && piece.quantity < kMostQuantity;
                });
                if (same == file->pieces.end()) file->pieces.push_back({d, pieces[j], 1});
                else ++same->quantity;
            }
        }
        job.pieces.insert(job.pieces.end(), pieces.begin(), pieces.end());
    }
    return job;
}

// 200 pieces of 20-35 % of the stock, nearly all of different lengths: too many plans for the
// exact search to go through, so the bound must come from the relaxation.
cutting::CuttingJob ThirdsJob(std::mt19937_64& random) {
    cutting::CuttingJob job{{}, 6000, 0, {}};
    for (int i = 0; i < 200; ++i) job.pieces.push_back(std::uniform_int_distribution<int>(1200, 2100)(random));
    return job;
}

// The linear relaxation rounded up, solved apart from the planner with all the work it needs:
// what the plan is measured against.
std::int64_t RoundedUpLinearBound(const cutting::CuttingJob& job) {
    const cutting::SizedJob sized = cutting::SizeJob(job);
    std::uint64_t work = 0;
    cutting::LinearRelaxation relaxation(sized.instance, {work, UINT64_MAX});
    std::int64_t goal = 0;
    for (;;) {
        relaxation.Solve(static_cast<double>(goal));
        const auto bound = static_cast<std::int64_t>(std::ceil(relaxation.Bound() - 1e-6));
        if (bound > goal) {
            goal = bound;
            continue;
        }
        if (relaxation.Objective() <= static_cast<double>(goal) + 1e-9) return goal;
        return static_cast<std::int64_t>(std::ceil(relaxation.Objective() - 1e-6));
    }
}

// The job as a file that gate-bars --job reads.
void PrintJobFile(int index, const cutting::CuttingJob& job, const JobFile& file) {
    std::printf("JOB %d {\"profiles\": {\"steel\": {\"stockLength\": %g, \"kerf\": %g", index, job.stockLength, job.kerf);
    if (!job.leftovers.empty()) {
        std::printf(", \"leftovers\": [");
        for (std::size_t j = 0; j < job.leftovers.size(); ++j) std::printf("%s%g", j ? ", " : "", job.leftovers[j]);
        std::printf("]");
    }
    std::printf("}}");
    if (!file.panels.empty()) std::printf(", \"panels\": [");
    for (std::size_t p = 0; p < file.panels.size(); ++p) {
        const Panel& panel = file.panels[p].panel;
        std::printf("%s{\"name\": \"p%d\", \"quantity\": %d, \"shape\": \"%s\", \"width\": \"%s\", \"endHeight\": \"%s\", "
                    "\"rise\": \"%s\", \"thickness\": \"%s\", \"allowance\": \"%s\", \"gaps\": \"%d\"}",
                    p ? ", " : "", file.panels[p].number, panel.quantity, calc::kShapes[panel.shape].keyword, panel.fields.width.c_str(),
                    panel.fields.endHeight.c_str(), panel.fields.rise.c_str(), panel.fields.thickness.c_str(), panel.fields.allowance.c_str(),
                    panel.gaps);
    }
    if (!file.panels.empty()) std::printf("]");
    // The cut lengths as texts that the job reader's number rule reads back to the same bits.
    if (!file.pieces.empty()) std::printf(", \"pieces\": [");
    for (std::size_t j = 0; j < file.pieces.size(); ++j) {
        std::printf("%s{\"name\": \"p%d\", \"length\": \"%s\", \"quantity\": %d}", j ? ", " : "", file.pieces[j].design,
                    calc::FieldTextOf(file.pieces[j].length).c_str(), file.pieces[j].quantity);
    }
    if (!file.pieces.empty()) std::printf("]");
    std::printf("}\n");
}

struct Tally {
    int jobs = 0, proven = 0, withinOne = 0;
    std::int64_t worst = 0;
    double slowest = 0, slowestCpu = 0;
};

void Report(const char* kind, int index, const cutting::CuttingJob& job, Tally& tally) {
    const Outcome outcome = Plan(job);
    std::set<double> distinct(job.pieces.begin(), job.pieces.end());
    const std::int64_t linear = RoundedUpLinearBound(job);
    const std::int64_t over = outcome.plan.newStockBarCount - linear;
    ++tally.jobs;
    tally.proven += outcome.plan.proven ? 1 : 0;
    tally.withinOne += over <= 1 ? 1 : 0;
    tally.worst = std::max(tally.worst, over);
    tally.slowest = std::max(tally.slowest, outcome.milliseconds);
    tally.slowestCpu = std::max(tally.slowestCpu, outcome.cpuMilliseconds);
    std::printf("%s %3d: %5zu pieces, %3zu lengths, kerf %g: %5lld bars, linear bound %5lld, %+lld, bound %lld, %s, %9llu steps, %7.1f ms (processor %.1f ms)\n",
                kind, index, job.pieces.size(), distinct.size(), job.kerf, static_cast<long long>(outcome.plan.newStockBarCount),
                static_cast<long long>(linear), static_cast<long long>(over), static_cast<long long>(outcome.plan.lowerBound),
                outcome.plan.proven ? "proven" : "NOT proven", static_cast<unsigned long long>(outcome.plan.work), outcome.milliseconds,
                outcome.cpuMilliseconds);
}

void Summary(const char* kind, const Tally& tally) {
    std::printf("%s: %d jobs, %d proven, %d at most one bar above the linear bound (worst %+lld), slowest %.1f ms (processor %.1f ms)\n",
                kind, tally.jobs, tally.proven, tally.withinOne, static_cast<long long>(tally.worst), tally.slowest, tally.slowestCpu);
}

// With plan false, only the job files: what the same-bytes check plans on every processor.
int FenceJobs(int jobs, unsigned long long seed, bool plan) {
    std::mt19937_64 random(seed);
    Tally tally;
    const int only = std::getenv("PLAN_BENCH_ONLY") ? std::atoi(std::getenv("PLAN_BENCH_ONLY")) : -1;
    for (int i = 0; i < jobs; ++i) {
        const int designs = std::uniform_int_distribution<int>(3, 15)(random);
        JobFile file;
        const cutting::CuttingJob job = FenceJob(random, designs, 5, 150, 10'000, &file);
        if (only >= 0 && only != i) continue;
        if (!plan) {
            std::printf("PIECES %d %zu\n", i, job.pieces.size());
            PrintJobFile(i, job, file);
            continue;
        }
        Report("fence", i, job, tally);
        if (std::getenv("PLAN_BENCH_DUMP")) PrintJobFile(i, job, file);
    }
    if (plan) Summary("fence jobs", tally);
    return 0;
}

int ThirdsJobs(int jobs, unsigned long long seed) {
    std::mt19937_64 random(seed);
    Tally tally;
    for (int i = 0; i < jobs; ++i) Report("thirds", i, ThirdsJob(random), tally);
    Summary("three-to-a-bar jobs", tally);
    return 0;
}

int LargeJob() {
    std::mt19937_64 random(44);
    const cutting::CuttingJob job = FenceJob(random, 44, 1000, 1000, 2'000'000);
    Tally tally;
    Report("large", 0, job, tally);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "fence" || mode == "fence-jobs" || mode == "thirds") {
        const int count = argc > 2 ? std::atoi(argv[2]) : mode == "thirds" ? 10 : 100;
        const unsigned long long from = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 20261215;
        return mode == "thirds" ? ThirdsJobs(count, from) : FenceJobs(count, from, mode == "fence");
    }
    if (mode == "large") return LargeJob();
    const int jobs = argc > 1 ? std::atoi(argv[1]) : 100;
    const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261214;
    if (argc > 3) budget = std::strtoull(argv[3], nullptr, 10);

    const cutting::CuttingJob ten = TenPanelJob();
    Outcome best = Plan(ten);
    for (int i = 0; i < 4; ++i) {
        Outcome again = Plan(ten);
        if (again.milliseconds < best.milliseconds) best = std::move(again);
    }
    std::printf("10 panels x 23 bars: %zu pieces, %lld new stock bars, lower bound %lld, %s, %llu steps, %.2f ms\n",
                ten.pieces.size(), static_cast<long long>(best.plan.newStockBarCount),
                static_cast<long long>(best.plan.lowerBound), best.plan.proven ? "proven" : "NOT proven",
                static_cast<unsigned long long>(best.plan.work), best.milliseconds);

    std::mt19937_64 random(seed);
    int proven = 0;
    double slowest = 0, total = 0;
    std::uint64_t mostWork = 0;
    for (int i = 0; i < jobs; ++i) {
        std::vector<Panel> panels;
        const cutting::CuttingJob job = RandomJob(random, panels);
        const Outcome outcome = Plan(job);
        proven += outcome.plan.proven ? 1 : 0;
        slowest = std::max(slowest, outcome.milliseconds);
        total += outcome.milliseconds;
        mostWork = std::max(mostWork, outcome.plan.work);
        if (std::getenv("PLAN_BENCH_DUMP") && !outcome.plan.proven) {
            std::printf("DUMP %d %g %g", i, job.stockLength, job.kerf);
            for (double p : job.pieces) std::printf(" %.17g", p);
            std::printf(" L");
            for (double c : job.leftovers) std::printf(" %.17g", c);
            std::printf("\n");
            JobFile file;
            for (std::size_t p = 0; p < panels.size(); ++p) file.panels.push_back({static_cast<int>(p + 1), panels[p]});
            PrintJobFile(i, job, file);
        }
        if (!outcome.plan.proven) {
            std::printf("  job %d: %zu pieces, %zu leftovers, kerf %g: %lld new bars, bound %lld, %s, %llu steps, %.1f ms\n", i,
                        job.pieces.size(), job.leftovers.size(), job.kerf,
                        static_cast<long long>(outcome.plan.newStockBarCount),
                        static_cast<long long>(outcome.plan.lowerBound), outcome.plan.proven ? "proven" : "not proven",
                        static_cast<unsigned long long>(outcome.plan.work), outcome.milliseconds);
        }
    }
    std::printf("%d random jobs up to 400 pieces: %d proven; mean %.2f ms, slowest %.1f ms, most steps %llu\n", jobs, proven,
                total / jobs, slowest, static_cast<unsigned long long>(mostWork));
    return 0;
}
