// What a plan cuts, checked bar by bar: the helper the algorithms' tests share.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "cutting/instance.h"

namespace cutting_test {

/// The pieces a plan cuts, per size of the instance; every bar must hold what it is given.
inline std::vector<std::int64_t> CutCounts(const cutting::Instance& instance, const std::vector<cutting::PlannedBar>& plan) {
    std::vector<std::int64_t> cut(instance.size.size(), 0);
    for (const cutting::PlannedBar& bar : plan) {
        std::int64_t fill = 0;
        for (const auto& [t, n] : bar.picks) {
            cut[t] += n;
            fill += n * instance.size[t];
        }
        EXPECT_LE(fill, instance.capacity);
    }
    return cut;
}

}  // namespace cutting_test
