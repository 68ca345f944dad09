// A job of whole gates on the saw: ten double gates (frame 40x40, pickets 20x20) and twenty
// loose pieces, read, computed and planned as gate-bars --job does; how long it takes and
// whether every profile's plan is proven the fewest bars.
//   gate_bench         the job, five runs
//   gate_bench N       N runs
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "job_file.h"
#include "cutting/planner.h"
#include "job/job_plan.h"
#include "plan_refusal_text.h"

namespace {

// Ten double gates of every shape, openings 2.4 to 4.2 m, and posts, braces and spare bars.
std::string JobText() {
    // Taken by g % 6, so ten gates use all six shapes and the first four of them twice.
    const char* shapes[] = {"arc", "inverted-arc", "roof", "inverted-roof", "circular-arc", "inverted-circular-arc"};
    std::string text = R"({"profiles": {"40x40": {"stockLength": 6000, "kerf": 3, "massPerMetre": 4.39},
                           "20x20": {"stockLength": 6000, "kerf": 2, "massPerMetre": 3.14}}, "gates": [)";
    for (int g = 0; g < 10; ++g) {
        // The comma goes before every entry but the first, which keeps the JSON list valid. Sizes
        // grow with g: gate 4 (g = 3) has opening 3000, height 1420, rise 225 and the inverted
        // roof. Even g gives a largest gap and a middle rail, odd g a fixed count of 9 pickets, so
        // both ways of stating the pickets are exercised.
        text += std::string(g > 0 ? "," : "") + R"({"name": "gate )" + std::to_string(g + 1) + R"(", "opening": )" +
                std::to_string(2400 + 200 * g) + R"(, "leaves": 2, "hingeGap": 10, "centreGap": 15, "height": )" +
                std::to_string(1300 + 40 * g) + R"(, "shape": ")" + shapes[g % 6] + R"(", "rise": )" + std::to_string(150 + 25 * g) +
                R"(, "frame": {"profile": "40x40", "face": 40}, "picket": {"profile": "20x20", "thickness": 20, "allowance": 3}, )" +
                (g % 2 == 0 ? R"("maxGap": 110, "middleRails": [400])" : R"("pickets": 9)") + "}";
    }
    text += R"(], "pieces": [)";
    for (int p = 0; p < 20; ++p) {
        // Lengths run from 600 to 600 + 97 * 19 = 2443, no two alike, and the profiles alternate,
        // ten pieces to each.
        text += std::string(p > 0 ? "," : "") + R"({"name": "piece )" + std::to_string(p + 1) + R"(", "profile": ")" +
                (p % 2 == 0 ? "40x40" : "20x20") + R"(", "length": )" + std::to_string(600 + 97 * p) + "}";
    }
    return text + "]}";
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    const std::string text = JobText();
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        // The clock covers reading, computing and planning. It stops before the result is
        // examined, so neither the refusal checks nor the printing count.
        const auto start = std::chrono::steady_clock::now();
        auto read = formats::ReadJobFile(text);
        if (std::holds_alternative<formats::JobFileError>(read)) {
            std::fprintf(stderr, "job refused: %s\n", std::get<formats::JobFileError>(read).message.c_str());
            return 1;
        }
        // A reference into read, which therefore has to outlive the planning and the printing
        // below. The error alternative is ruled out first because std::get throws on the wrong
        // one.
        const job::Job& job = std::get<job::Job>(read);
        auto planned = job::PlanJob(job, ".");
        const auto end = std::chrono::steady_clock::now();
        if (const auto* refusal = std::get_if<job::JobPlanRefusal>(&planned)) {
            std::fprintf(stderr, "job not planned: %s\n", formats::JobPlanRefusalText(job, *refusal, ".").c_str());
            return 1;
        }
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        // Each run plans the same text, so the plans are printed once.
        if (run == 0) {
            for (const job::ProfilePlan& plan : std::get<job::JobResult>(planned).plans) {
                std::size_t pieces = 0;
                // Counts the pieces actually placed on bars, summed over the profile's plan.
                for (const job::JobStockBar& bar : plan.stockBars) pieces += bar.pieces.size();
                std::printf("profile %s: %zu pieces, %lld new stock bars, lower bound %lld, %s\n", job.profiles[plan.profile].name.c_str(),
                            pieces, static_cast<long long>(plan.newStockBarCount), static_cast<long long>(plan.lowerBound),
                            plan.proven ? "proven" : "NOT proven");
            }
        }
    }
    // The gates alone, and each profile's plan alone.
    const auto read = formats::ReadJobFile(text);
    const job::Job& job = std::get<job::Job>(read);
    auto start = std::chrono::steady_clock::now();
    // Only the time is wanted, so the result is dropped.
    for (const job::JobGate& gate : job.gates) static_cast<void>(calc::ComputeWholeGate(gate.input));
    std::printf("the 10 gates alone: %.1f ms\n", std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    const auto planned = job::PlanJob(job, ".");
    for (const job::ProfilePlan& plan : std::get<job::JobResult>(planned).plans) {
        const job::JobProfile& profile = job.profiles[plan.profile];
        // The piece list starts empty; stock length, kerf and leftovers are those of the profile,
        // so the planner works under the job's own conditions.
        cutting::CuttingJob cuttingJob{{}, profile.stockLength, profile.kerf, profile.leftovers};
        for (const job::JobStockBar& bar : plan.stockBars) {
            // The cut lengths are taken back from the finished plan, so they reach the planner
            // grouped by bar and not in the order of the job.
            for (const job::JobPiece& piece : bar.pieces) cuttingJob.pieces.push_back(piece.cutLength);
        }
        // Restarted after the list is built, so that only PlanCutting is timed.
        start = std::chrono::steady_clock::now();
        const cutting::CuttingPlan alone = cutting::PlanCutting(cuttingJob);
        std::printf("profile %s planned alone: %.1f ms, %llu steps\n", profile.name.c_str(),
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
                    static_cast<unsigned long long>(alone.work));
    }
    // Sorting puts the fastest run at the front, the slowest at the back and the median at size /
    // 2: index 2 of five runs. With an even count that is the upper of the two middle times, index
    // 2 of four.
    std::sort(times.begin(), times.end());
    std::printf("10 gates and 20 pieces: median %.1f ms, fastest %.1f ms, slowest %.1f ms over %d runs\n", times[times.size() / 2],
                times.front(), times.back(), runs);
    return 0;
}
