// The lower bounds against a computation of their own here, piece by piece, and against the
// fewest bars an exhaustive search finds, with and without leftovers.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "cutting/bounds.h"
#include "cutting/instance.h"
#include "exhaustive.h"

namespace {

using cutting::SizeCount;

long CeilDiv(long a, long b) { return a <= 0 ? 0 : (a + b - 1) / b; }

// The bounds as their papers state them, over single pieces p (length + kerf) and bars of C
// (stock + kerf).
long Continuous(const std::vector<long>& p, long c) {
    long sum = 0;
    for (const long x : p) sum += x;
    return CeilDiv(sum, c);
}

long L2(const std::vector<long>& p, long c) {
    long best = 0;
    std::vector<long> alphas{0};
    for (const long x : p) {
        if (2 * x <= c) alphas.push_back(x);
    }
    for (const long alpha : alphas) {
        long j1 = 0, j2 = 0, j2Sum = 0, j3Sum = 0;
        for (const long x : p) {
            if (x > c - alpha) ++j1;
            if (c - alpha >= x && 2 * x > c) {
                ++j2;
                j2Sum += x;
            }
            if (2 * x <= c && x >= alpha) j3Sum += x;
        }
        best = std::max(best, j1 + j2 + std::max(0L, CeilDiv(j3Sum - (j2 * c - j2Sum), c)));
    }
    return best;
}

long FeketeSchepers(const std::vector<long>& p, long c) {
    long best = 0;
    for (long k = 1; k <= 20; ++k) {
        long total = 0;  // in k(k+1)ths of a bar
        for (const long x : p) total += (k + 1) * x % c == 0 ? (k + 1) * x / c * k : (k + 1) * x / c * (k + 1);
        best = std::max(best, CeilDiv(total, k * (k + 1)));
    }
    return best;
}

// Less what the leftovers can hold: their room from the continuous bound, and from the others
// one bar per leftover not longer than a new bar (a longer one 2L/C + 1 bars).
long WithLeftovers(const std::vector<long>& p, long c, const std::vector<long>& leftovers) {
    if (p.empty()) return 0;
    const long smallest = *std::min_element(p.begin(), p.end());
    long room = 0, bars = 0, sum = 0;
    for (const long l : leftovers) {
        if (l < smallest) continue;
        room += l;
        bars += l <= c ? 1 : 2 * l / c + 1;
    }
    for (const long x : p) sum += x;
    return std::max({CeilDiv(sum - room, c), std::max(L2(p, c), FeketeSchepers(p, c)) - bars, 0L});
}

TEST(CuttingBounds, AsTheirDefinitionsSayAndNeverAboveTheFewestBars) {
    std::mt19937_64 random(27);
    for (int round = 0; round < 1500; ++round) {
        const bool withLeftovers = round % 2 == 1;
        cutting_test::SmallJob small = cutting_test::RandomSmallJob(random, withLeftovers);
        const long c = small.brute.stock + small.brute.kerf;
        std::vector<long> p, leftovers;
        std::vector<SizeCount> items;
        for (const long x : small.brute.pieces) {
            p.push_back(x + small.brute.kerf);
            items.push_back({x + small.brute.kerf, 1});
        }
        for (const long l : small.brute.leftovers) leftovers.push_back(l + small.brute.kerf);
        EXPECT_EQ(cutting::MartelloTothL2(items, c), L2(p, c)) << "round " << round;
        EXPECT_EQ(cutting::FeketeSchepers(items, c), FeketeSchepers(p, c)) << "round " << round;
        const std::int64_t bound = cutting::LowerBound(items, c, leftovers);
        EXPECT_EQ(bound, WithLeftovers(p, c, leftovers)) << "round " << round;
        EXPECT_GE(bound, withLeftovers ? 0 : Continuous(p, c)) << "round " << round;
        EXPECT_LE(bound, small.brute.Fewest()) << "round " << round;
    }
}

TEST(CuttingBounds, EqualPiecesCountedOnceOrOneByOne) {
    // The bounds see sizes with their counts: many copies cost no more than one.
    std::mt19937_64 random(2027);
    for (int round = 0; round < 300; ++round) {
        const std::int64_t c = std::uniform_int_distribution<std::int64_t>(50, 6000)(random);
        std::vector<SizeCount> grouped, single;
        for (int t = std::uniform_int_distribution<int>(1, 6)(random); t > 0; --t) {
            const SizeCount item{std::uniform_int_distribution<std::int64_t>(1, c)(random), std::uniform_int_distribution<std::int64_t>(1, 40)(random)};
            grouped.push_back(item);
            for (std::int64_t n = 0; n < item.count; ++n) single.push_back({item.size, 1});
        }
        const std::vector<std::int64_t> leftovers{c / 3, c + 7};
        EXPECT_EQ(cutting::LowerBound(grouped, c, leftovers), cutting::LowerBound(single, c, leftovers));
        EXPECT_EQ(cutting::LowerBound(grouped, c, {}), cutting::LowerBound(single, c, {}));
    }
}

TEST(CuttingBounds, WhereEachIsTheStrongest) {
    // Three pieces just above half a bar: the continuous bound says 2, L2 says 3.
    EXPECT_EQ(cutting::LowerBound({{51, 3}}, 100, {}), 3);
    // A third and a little goes only two to a bar: Fekete and Schepers (k = 2) say 4 for seven
    // of them, the others 3.
    EXPECT_EQ(cutting::LowerBound({{34, 7}}, 100, {}), 4);
    // A leftover as long as a bar takes a bar off; one too short for every piece takes nothing.
    EXPECT_EQ(cutting::LowerBound({{51, 3}}, 100, {100}), 2);
    EXPECT_EQ(cutting::LowerBound({{51, 3}}, 100, {50}), 3);
    // A leftover of 2.5 bars may hold what next-fit puts on 6 bars.
    EXPECT_EQ(cutting::LowerBound({{51, 7}}, 100, {250}), 2);
}

}  // namespace
