// Planning progress over a whole job: the steps spent of the job's budget, each profile to plan
// with a budget of its own, rising, and the plan the same as planned without a listener.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "job_file.h"
#include "job_output.h"
#include "job/job_plan.h"

namespace {

// Two profiles to plan; the third has no pieces and is not planned.
const char* const kJob = R"({"profiles": {"a": {"stockLength": 6000, "kerf": 3}, "b": {"stockLength": 3000, "kerf": 2},
  "unused": {"stockLength": 6000}},
  "panels": [{"profile": "a", "quantity": 30, "shape": "arc", "width": "2000", "endHeight": "1000", "rise": "300",
              "thickness": "20", "allowance": "5", "gaps": "22"},
             {"profile": "b", "quantity": 12, "shape": "roof", "width": "1500", "endHeight": "800", "rise": "200",
              "thickness": "16", "allowance": "3", "gaps": "12"}]})";

std::string Sheet(const job::Job& job, const job::JobPlanningProgress& progress) {
    auto planned = job::PlanJob(job, ".", progress);
    EXPECT_TRUE(std::holds_alternative<job::JobResult>(planned));
    return formats::JobText(job, std::get<job::JobResult>(planned), ".", {});
}

TEST(JobProgress, RisesOverTheWholeJobsBudgetAndChangesNoPlan) {
    auto read = formats::ReadJobFile(kJob);
    ASSERT_TRUE(std::holds_alternative<job::Job>(read));
    const job::Job& job = std::get<job::Job>(read);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> heard;
    const std::string withProgress = Sheet(job, [&](std::uint64_t spent, std::uint64_t budget) { heard.emplace_back(spent, budget); });
    EXPECT_EQ(withProgress, Sheet(job, {}));

    // At least the end of each profile's plan; one budget throughout, twice a profile's.
    ASSERT_GE(heard.size(), 2U);
    const std::uint64_t budget = heard.front().second;
    EXPECT_GT(budget, 0U);
    EXPECT_EQ(budget % 2, 0U);
    std::uint64_t last = 0;
    bool secondProfile = false;
    for (const auto& [spent, each] : heard) {
        EXPECT_EQ(each, budget);
        EXPECT_GE(spent, last);
        EXPECT_LE(spent, budget);
        last = spent;
        secondProfile = secondProfile || spent >= budget / 2;
    }
    EXPECT_GT(heard.front().first, 0U);
    EXPECT_TRUE(secondProfile);  // the second profile's steps come after the first profile's whole budget
}

}  // namespace
