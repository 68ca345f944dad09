/*
 * Holds the gap-count field to its limits of 1 and 22 in three steps: reading the text as a
 * number, clamping when the field is left, and stepping by one. Text that does not read as an int
 * counts as 1 yet stays as typed, so leaving the field rewrites just the numbers outside the
 * limits. A step starts from the clamped number and is clamped again.
 */
#include <gtest/gtest.h>

#include "spin_rule.h"

namespace {

struct LeaveCase {
    const char* before;
    const char* after;
    int gapCount;
};

TEST(SpinField, LeavingClampsOnlyValuesOutsideTheRange) {
    const LeaveCase cases[] = {
        {"10", "10", 10},   {"50", "22", 22},       {"0", "1", 1},         {"-3", "1", 1},
        {"007", "007", 7},  {"+7", "+7", 7},        {"1.5", "1.5", 1},     {"abc", "abc", 1},
        {"", "", 1},        {"$A", "$A", 10},       {"0x1A", "22", 22},    {" 7", " 7", 7},
        {"2147483648", "2147483648", 1},            {"-2147483648", "1", 1},
        {"$FFFFFFFF", "1", 1},  // -1 in the hexadecimal form
        {"7 ", "7 ", 1},    {"-$A", "-$A", 1},     {"0x", "0x", 1},       {"X16", "X16", 22},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        EXPECT_EQ(calc::SpinTextAfterLeave(c.before), c.after);
        EXPECT_EQ(calc::GapCountOf(c.before), c.gapCount);
    }
}

TEST(SpinField, ValueRuleNeverClamps) {
    EXPECT_EQ(calc::SpinValue("50"), 50);
    EXPECT_EQ(calc::SpinValue("-3"), -3);
    EXPECT_EQ(calc::SpinValue("abc"), 1);
    EXPECT_EQ(calc::SpinValue("$80000000"), INT32_MIN);
    EXPECT_EQ(calc::SpinValue("2147483647"), INT32_MAX);
    EXPECT_EQ(calc::SpinClamp(50, 5, 5), 50);  // equal limits do not clamp
}

TEST(SpinField, StepsFromTheClampedValue) {
    EXPECT_EQ(calc::SpinTextAfterStep("abc", +1), "2");
    EXPECT_EQ(calc::SpinTextAfterStep("abc", -1), "1");
    EXPECT_EQ(calc::SpinTextAfterStep("22", +1), "22");
    EXPECT_EQ(calc::SpinTextAfterStep("50", +1), "22");
    // The text is rebuilt from the number, so leading zeros go: 7 - 1 gives "6".
    EXPECT_EQ(calc::SpinTextAfterStep("007", -1), "6");
    EXPECT_EQ(calc::SpinTextAfterStep("2147483647", +1), "22");  // no wrap-around at the int limit
}

}  // namespace
