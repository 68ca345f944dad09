// The revised simplex and the dual simplex on a small program solved by hand.
#include <gtest/gtest.h>

#include "cutting/simplex.h"

namespace {

// min a + b + c + d  subject to  3a + c + 2d >= r1,  2b + c + d >= r2: surplus columns 0 and 1,
// patterns a = (3, 0), b = (0, 2), c = (1, 1), d = (2, 1).
struct Program {
    std::uint64_t work = 0;
    cutting::WorkMeter meter{work, UINT64_MAX};
    cutting::RevisedSimplex simplex{2, meter};

    Program() {
        simplex.AddColumn({0, {{0, -1.0}}});
        simplex.AddColumn({0, {{1, -1.0}}});
        simplex.AddColumn({1, {{0, 3.0}}});
        simplex.AddColumn({1, {{1, 2.0}}});
        simplex.AddColumn({1, {{0, 1.0}, {1, 1.0}}});
        simplex.AddColumn({1, {{0, 2.0}, {1, 1.0}}});
    }

    void Optimize() {
        while (auto entering = simplex.EnteringColumn(simplex.Duals())) ASSERT_TRUE(simplex.Pivot(*entering));
    }
};

TEST(CuttingSimplex, PrimalFromAFeasibleBasis) {
    // From a = 3, b = 4 (7 bars) d enters and a leaves: d = 4.5, b = 1.75, 6.25 bars, with duals
    // 1/4 and 1/2 (every reduced cost then at least 0: a 1/4, c 1/4, surpluses 1/4 and 1/2).
    Program program;
    program.simplex.SetBasis({2, 3});
    ASSERT_TRUE(program.simplex.Refactor({9, 8}));
    EXPECT_DOUBLE_EQ(program.simplex.Objective(), 7);
    program.Optimize();
    EXPECT_DOUBLE_EQ(program.simplex.Objective(), 6.25);
    EXPECT_EQ(program.simplex.Duals(), (std::vector<double>{0.25, 0.5}));
}

TEST(CuttingSimplex, TheDualSimplexAfterTheRightHandSideChanges) {
    // With 20 and 8 the optimal basis of 9 and 8 gives b = -1: the dual simplex makes it
    // feasible again; the optimum is d = 8, a = 4/3, 28/3 bars.
    Program program;
    program.simplex.SetBasis({2, 3});
    ASSERT_TRUE(program.simplex.Refactor({9, 8}));
    program.Optimize();
    ASSERT_TRUE(program.simplex.Refactor({20, 8}));
    EXPECT_LT(std::min(program.simplex.Value(0), program.simplex.Value(1)), 0);
    ASSERT_TRUE(program.simplex.DualSimplex());
    EXPECT_GE(std::min(program.simplex.Value(0), program.simplex.Value(1)), 0);
    program.Optimize();
    EXPECT_NEAR(program.simplex.Objective(), 28.0 / 3, 1e-12);
}

TEST(CuttingSimplex, ANewRightHandSideFromTheInverseThereIs) {
    // After the optimum for 9 and 8 (basis d, b), the values for 20 and 12 come from the kept
    // inverse: d = 10 and b = 1, the same as a fresh inverse gives.
    Program program;
    program.simplex.SetBasis({2, 3});
    ASSERT_TRUE(program.simplex.Refactor({9, 8}));
    program.Optimize();
    ASSERT_TRUE(program.simplex.SetRightHandSide({20, 12}));
    const std::vector<double> kept{program.simplex.Value(0), program.simplex.Value(1)};
    EXPECT_DOUBLE_EQ(program.simplex.Objective(), 11);
    ASSERT_TRUE(program.simplex.Refactor({20, 12}));
    EXPECT_EQ(kept, (std::vector<double>{program.simplex.Value(0), program.simplex.Value(1)}));
    // A basis given without its inverse is inverted first.
    program.simplex.SetBasis({2, 3});
    ASSERT_TRUE(program.simplex.SetRightHandSide({9, 8}));
    EXPECT_DOUBLE_EQ(program.simplex.Objective(), 7);
}

TEST(CuttingSimplex, ANewRightHandSideCostsAMultiplicationNotAnInversion) {
    // 40 rows, each cut by a pattern of two pieces of its own: a dive changes the right-hand
    // side a bar at a time, and inverting the basis each time (40³/16 steps) would cost it
    // far more than the product with the inverse there is (40²/32).
    constexpr std::size_t kRows = 40;
    std::uint64_t work = 0;
    cutting::WorkMeter meter{work, UINT64_MAX};
    cutting::RevisedSimplex simplex{kRows, meter};
    std::vector<std::size_t> basis;
    std::vector<double> inverse(kRows * kRows, 0.0), value(kRows, 1.0), b(kRows, 4.0);
    for (std::size_t r = 0; r < kRows; ++r) {
        basis.push_back(simplex.AddColumn({1, {{r, 2.0}}}));
        inverse[r * kRows + r] = 0.5;
    }
    simplex.SetBasis(basis, inverse, value);
    ASSERT_TRUE(simplex.SetRightHandSide(b));
    EXPECT_EQ(work, kRows * kRows / 32 + 1);
    EXPECT_DOUBLE_EQ(simplex.Objective(), 80);
}

TEST(CuttingSimplex, ASingularBasisIsRefused) {
    Program program;
    program.simplex.SetBasis({2, 2});
    EXPECT_FALSE(program.simplex.Refactor({9, 8}));
}

}  // namespace
