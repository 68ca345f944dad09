// One count of work, shared; each stage stops after its own limit.
#include <gtest/gtest.h>

#include "cutting/work_meter.h"

namespace {

TEST(CuttingWorkMeter, StepsUpToTheLimitAndSharesOfWhatIsLeft) {
    std::uint64_t spent = 0;
    cutting::WorkMeter meter(spent, 3);
    EXPECT_TRUE(meter.Step());
    meter.Spend(2);
    EXPECT_FALSE(meter.Exhausted());  // the limit is the last step allowed
    EXPECT_FALSE(meter.Step());
    EXPECT_TRUE(meter.Exhausted());
    EXPECT_EQ(spent, 4u);

    std::uint64_t shared = 100;
    const cutting::WorkMeter whole(shared, 150);
    EXPECT_EQ(whole.Share(20).Limit(), 120u);
    EXPECT_EQ(whole.Share(80).Limit(), 150u);  // never past the whole
    cutting::WorkMeter part = whole.Share(20);
    part.Spend(7);
    EXPECT_EQ(whole.Spent(), 107u);  // one count
}

}  // namespace
