// The cutting planner against an exhaustive search (exhaustive.h), on the cases first-fit
// decreasing gets wrong, with leftovers and with the kerf at the very end of a bar. Every plan
// is checked: each piece exactly once, each bar within its length (summed exactly).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "cutting/planner.h"
#include "exhaustive.h"

namespace {

using cutting::CuttingJob;
using cutting::CuttingPlan;
using cutting_test::BruteForce;

// ---- Exact sums of doubles (Shewchuk's expansions) ----------------------------------------

// Adds b to a nonoverlapping expansion, keeping it exact.
void Grow(std::vector<double>& expansion, double b) {
    std::vector<double> next;
    double q = b;
    for (double e : expansion) {
        const double sum = q + e;
        const double bVirtual = sum - q;
        const double aVirtual = sum - bVirtual;
        const double error = (q - aVirtual) + (e - bVirtual);
        if (error != 0) next.push_back(error);
        q = sum;
    }
    next.push_back(q);
    expansion = next;
}

// a1 + ... + an + (n - 1)·kerf <= length, exactly.
bool FitsExactly(const std::vector<double>& lengths, double kerf, double length) {
    std::vector<double> expansion;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        if (i > 0) Grow(expansion, kerf);
        Grow(expansion, lengths[i]);
    }
    Grow(expansion, -length);
    for (auto it = expansion.rbegin(); it != expansion.rend(); ++it) {
        if (*it != 0) return *it < 0;
    }
    return true;
}

// Every piece exactly once, every leftover at most once, every bar within its length, the counts
// as reported.
void ExpectSound(const CuttingJob& job, const CuttingPlan& plan) {
    std::vector<int> pieceUses(job.pieces.size(), 0), leftoverUses(job.leftovers.size(), 0);
    std::int64_t newBars = 0;
    for (const auto& bar : plan.bars) {
        std::vector<double> lengths;
        for (const std::size_t i : bar.pieces) {
            ASSERT_LT(i, job.pieces.size());
            ++pieceUses[i];
            lengths.push_back(job.pieces[i]);
        }
        EXPECT_FALSE(lengths.empty());
        double length = job.stockLength;
        if (bar.leftover) {
            ASSERT_LT(*bar.leftover, job.leftovers.size());
            ++leftoverUses[*bar.leftover];
            length = job.leftovers[*bar.leftover];
        } else {
            ++newBars;
        }
        EXPECT_TRUE(FitsExactly(lengths, job.kerf, length));
    }
    for (int uses : pieceUses) EXPECT_EQ(uses, 1);
    for (int uses : leftoverUses) EXPECT_LE(uses, 1);
    EXPECT_EQ(newBars, plan.newStockBarCount);
    EXPECT_LE(plan.lowerBound, plan.newStockBarCount);
    EXPECT_EQ(plan.proven, plan.lowerBound == plan.newStockBarCount);
}

CuttingPlan SoundPlan(const CuttingJob& job, std::uint64_t budget = cutting::kPlanningWorkBudget) {
    const CuttingPlan plan = cutting::PlanCutting(job, budget);
    ExpectSound(job, plan);
    return plan;
}

TEST(CuttingPlanner, FewestBarsAsAnExhaustiveSearchFinds) {
    std::mt19937_64 random(20261214);
    for (int round = 0; round < 1500; ++round) {
        const long stock = std::uniform_int_distribution<long>(20, 120)(random);
        const long kerf = std::uniform_int_distribution<long>(0, 3)(random) == 0 ? 0 : std::uniform_int_distribution<long>(1, 6)(random);
        const auto pieceCount = std::uniform_int_distribution<int>(1, 9)(random);
        const auto leftoverCount = std::uniform_int_distribution<int>(0, 3)(random);
        BruteForce brute{{}, stock, kerf, {}, {}, {}, {}};
        CuttingJob job{{}, static_cast<double>(stock), static_cast<double>(kerf), {}};
        // Few distinct lengths, as on a gate, with repeats.
        const long shortest = std::uniform_int_distribution<long>(1, stock / 2)(random);
        for (int i = 0; i < pieceCount; ++i) {
            const long piece = std::uniform_int_distribution<long>(shortest, stock)(random);
            const long repeated = i > 0 && random() % 3 == 0 ? brute.pieces[random() % brute.pieces.size()] : piece;
            brute.pieces.push_back(repeated);
            job.pieces.push_back(static_cast<double>(repeated));
        }
        for (int j = 0; j < leftoverCount; ++j) {
            const long leftover = std::uniform_int_distribution<long>(1, stock * 3 / 2)(random);
            brute.leftovers.push_back(leftover);
            job.leftovers.push_back(static_cast<double>(leftover));
        }
        const CuttingPlan plan = SoundPlan(job);
        const long fewest = brute.Fewest();
        ASSERT_EQ(plan.newStockBarCount, fewest) << "round " << round;
        EXPECT_TRUE(plan.proven) << "round " << round;
        // With little work the later stages run (local search, the linear relaxation and its
        // bound): the plan may have more bars, the bound never more than the fewest.
        for (const std::uint64_t budget : {200u, 3000u, 30000u}) {
            const CuttingPlan hurried = SoundPlan(job, budget);
            EXPECT_GE(hurried.newStockBarCount, fewest) << "round " << round;
            EXPECT_LE(hurried.lowerBound, fewest) << "round " << round << " budget " << budget;
        }
    }
}

TEST(CuttingPlanner, BeatsFirstFitDecreasingWhereItFails) {
    // 40, 40, 30, 30, 30, 30 in 100: first-fit decreasing takes 40+40, 30+30+30, 30.
    struct Case {
        std::vector<double> pieces;
        double stock, kerf;
        std::int64_t fewest;
    };
    const std::vector<Case> cases = {
        {{40, 40, 30, 30, 30, 30}, 100, 0, 2},
        {{30, 30, 40, 30, 40, 30}, 100, 0, 2},           // order does not matter
        {{39, 39, 29, 29, 29, 29}, 100, 1, 2},           // the same with a 1 mm kerf: 39+1+29+1+29 = 99
        {{49, 49, 33, 33, 33, 17, 17, 17}, 100, 0, 3},   // 49+33+17 three times
        {{4.5, 4.5, 3.5, 3.5, 3.5, 3.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5}, 10, 0, 4},
    };
    for (const Case& c : cases) {
        const CuttingPlan plan = SoundPlan({c.pieces, c.stock, c.kerf, {}});
        EXPECT_EQ(plan.newStockBarCount, c.fewest);
        EXPECT_TRUE(plan.proven);
        EXPECT_EQ(plan.lowerBound, c.fewest);
    }
}

TEST(CuttingPlanner, LeftoversThatSaveABar) {
    // Five pieces of 1000 from 3000 mm bars: two new bars; a 2000 mm leftover holds two of them.
    const CuttingJob job{{1000, 1000, 1000, 1000, 1000}, 3000, 0, {500, 2000, 900}};
    const CuttingPlan plan = SoundPlan(job);
    EXPECT_EQ(plan.newStockBarCount, 1);
    EXPECT_TRUE(plan.proven);
    ASSERT_EQ(plan.bars.size(), 2u);
    EXPECT_EQ(plan.bars[0].leftover, std::optional<std::size_t>(1));
    EXPECT_EQ(plan.bars[0].pieces.size(), 2u);
    EXPECT_EQ(plan.bars[1].pieces.size(), 3u);

    // With leftovers too short for any piece nothing changes.
    EXPECT_EQ(SoundPlan({{1000, 1000, 1000, 1000, 1000}, 3000, 0, {999, 500}}).newStockBarCount, 2);
    // Leftovers alone can hold the whole job: no new bar at all.
    const CuttingPlan none = SoundPlan({{700, 600}, 6000, 3, {1400}});
    EXPECT_EQ(none.newStockBarCount, 0);
    EXPECT_TRUE(none.proven);
    // A leftover longer than a new stock bar.
    EXPECT_EQ(SoundPlan({{1000, 1000, 1000, 1000}, 2000, 0, {4000}}).newStockBarCount, 0);
}

TEST(CuttingPlanner, KerfAtTheExactEndOfABar) {
    // 1000 + 5 + 1000 + 5 + 1000 = 3010: no cut after the last piece.
    EXPECT_EQ(SoundPlan({{1000, 1000, 1000}, 3010, 5, {}}).newStockBarCount, 1);
    EXPECT_EQ(SoundPlan({{1000, 1000, 1000}, 3009.5, 5, {}}).newStockBarCount, 2);
    // The same on a leftover.
    EXPECT_EQ(SoundPlan({{1000, 1000, 1000}, 1000, 5, {2005}}).newStockBarCount, 1);
    EXPECT_EQ(SoundPlan({{1000, 1000, 1000}, 1000, 5, {2004.75}}).newStockBarCount, 2);
    // Lengths that are not whole numbers, compared exactly: 0.1 + 0.2 is more than 0.3.
    EXPECT_EQ(SoundPlan({{0.1, 0.2}, 0.3, 0, {}}).newStockBarCount, 2);
    EXPECT_EQ(SoundPlan({{0.1, 0.2}, 0.30000000000000004, 0, {}}).newStockBarCount, 1);
}

TEST(CuttingPlanner, OutOfWorkGivesTheBestPlanFoundAndTheBound) {
    const CuttingJob job{{40, 40, 30, 30, 30, 30}, 100, 0, {}};
    const CuttingPlan plan = SoundPlan(job, 1);
    EXPECT_EQ(plan.newStockBarCount, 3);  // first-fit decreasing
    EXPECT_EQ(plan.lowerBound, 2);
    EXPECT_FALSE(plan.proven);
}

TEST(CuttingPlanner, ABoundTheSearchRaises) {
    // 71, 43, 39, 25, 20 in 100: the bounds say 2, but 71 takes only 25 or 20 beside it and
    // 43 + 39 leave no room for the other: 3, proven by going through every plan.
    const CuttingJob job{{20, 25, 71, 39, 43}, 100, 0, {}};
    EXPECT_EQ(SoundPlan(job, 1).lowerBound, 2);
    const CuttingPlan plan = SoundPlan(job);
    EXPECT_EQ(plan.newStockBarCount, 3);
    EXPECT_EQ(plan.lowerBound, 3);
    EXPECT_TRUE(plan.proven);
}

TEST(CuttingPlanner, TheRelaxationPricedExactlyProvesARealJob) {
    // Two arched panels twice and three smaller ones from 6 m bars, 1 mm kerf: the bounds say 14
    // and so does the relaxation priced on a grid that misses nearly full bars; priced exactly
    // it needs more than 14, so the 15 bars found are proven.
    const CuttingJob job{{
                          1548, 1572.4444444443086, 1596.888888888617, 1621.3333333329256, 1645.777777777234, 1670.2222222215426,
                          1694.6666666658512, 1719.1111111101595, 1743.5555555544681, 1767.9999999987765, 1743.5555555556914, 1719.111111111383,
                          1694.6666666670744, 1670.222222222766, 1645.7777777784574, 1621.3333333341488, 1596.8888888898405, 1572.4444444455319,
                          1548.0000000012235, 1548, 1572.4444444443086, 1596.888888888617, 1621.3333333329256, 1645.777777777234,
                          1670.2222222215426, 1694.6666666658512, 1719.1111111101595, 1743.5555555544681, 1767.9999999987765, 1743.5555555556914,
                          1719.111111111383, 1694.6666666670744, 1670.222222222766, 1645.7777777784574, 1621.3333333341488, 1596.8888888898405,
                          1572.4444444455319, 1548.0000000012235, 1060, 1099.9999999989996, 1139.9999999979993, 1100.0000000010004,
                          1060.0000000020007, 869, 772.33333333494545, 675.66666666989101, 579.00000000483647, 675.66666666505444,
                          772.33333333010899, 868.99999999516353, 869, 772.33333333494545, 675.66666666989101, 579.00000000483647,
                          675.66666666505444, 772.33333333010899, 868.99999999516353, 869, 772.33333333494545, 675.66666666989101,
                          579.00000000483647, 675.66666666505444, 772.33333333010899, 868.99999999516353},
                         6000, 1, {}};
    const CuttingPlan plan = SoundPlan(job);
    EXPECT_EQ(plan.newStockBarCount, 15);
    EXPECT_EQ(plan.lowerBound, 15);
    EXPECT_TRUE(plan.proven);
}

// A random job of arched panels, 2 mm kerf and three leftovers: first-fit decreasing takes 45
// bars and the searches 44, while the relaxation says 42.
CuttingJob ArchedPanelsWithLeftovers() {
    return {{
                          1245, 1255.4188906599584, 1265.5212085994308, 1274.9999999998488, 1283.5672565810139,
                          1290.9626665869516, 1296.9615242268917, 1301.3815572470151, 1304.0884651806516, 1305,
                          1304.0884651808335, 1301.3815572473736, 1296.9615242274158, 1290.9626665876253, 1283.5672565818168,
                          1275.0000000007565, 1265.5212086004155, 1255.4188906609907, 1245.0000000010482, 1547,
                          1594.0228201825844, 1623.0845213029909, 1623.0845213045445, 1594.0228201866519, 1547.0000000050279,
                          1547, 1594.0228201825844, 1623.0845213029909, 1623.0845213045445, 1594.0228201866519,
                          1547.0000000050279, 1547, 1594.0228201825844, 1623.0845213029909, 1623.0845213045445,
                          1594.0228201866519, 1547.0000000050279, 1547, 1594.0228201825844, 1623.0845213029909,
                          1623.0845213045445, 1594.0228201866519, 1547.0000000050279, 1640, 1559.6364792042839,
                          1491.5075759522833, 1445.9852981738136, 1430, 1445.9852981706567, 1491.5075759464503,
                          1559.6364791966625, 1639.9999999917509, 1640, 1559.6364792042839, 1491.5075759522833,
                          1445.9852981738136, 1430, 1445.9852981706567, 1491.5075759464503, 1559.6364791966625,
                          1639.9999999917509, 1640, 1559.6364792042839, 1491.5075759522833, 1445.9852981738136, 1430,
                          1445.9852981706567, 1491.5075759464503, 1559.6364791966625, 1639.9999999917509, 1640,
                          1559.6364792042839, 1491.5075759522833, 1445.9852981738136, 1430, 1445.9852981706567,
                          1491.5075759464503, 1559.6364791966625, 1639.9999999917509, 1540, 1583.5294117644496,
                          1627.0588235288992, 1670.5882352933488, 1714.1176470577984, 1757.6470588222478, 1801.1764705866976,
                          1844.705882351147, 1888.2352941155966, 1888.2352941155966, 1844.705882351147, 1801.1764705866976,
                          1757.6470588222478, 1714.1176470577984, 1670.5882352933488, 1627.0588235288992, 1583.5294117644496,
                          1540, 1540, 1583.5294117644496, 1627.0588235288992, 1670.5882352933488, 1714.1176470577984,
                          1757.6470588222478, 1801.1764705866976, 1844.705882351147, 1888.2352941155966, 1888.2352941155966,
                          1844.705882351147, 1801.1764705866976, 1757.6470588222478, 1714.1176470577984, 1670.5882352933488,
                          1627.0588235288992, 1583.5294117644496, 1540, 1540, 1583.5294117644496, 1627.0588235288992,
                          1670.5882352933488, 1714.1176470577984, 1757.6470588222478, 1801.1764705866976, 1844.705882351147,
                          1888.2352941155966, 1888.2352941155966, 1844.705882351147, 1801.1764705866976, 1757.6470588222478,
                          1714.1176470577984, 1670.5882352933488, 1627.0588235288992, 1583.5294117644496, 1540, 1540,
                          1583.5294117644496, 1627.0588235288992, 1670.5882352933488, 1714.1176470577984, 1757.6470588222478,
                          1801.1764705866976, 1844.705882351147, 1888.2352941155966, 1888.2352941155966, 1844.705882351147,
                          1801.1764705866976, 1757.6470588222478, 1714.1176470577984, 1670.5882352933488, 1627.0588235288992,
                          1583.5294117644496, 1540},
                         6000, 2, {954, 802, 2665}};
}

TEST(CuttingPlanner, TheDiveOnTheRelaxationMeetsItsBoundWithLeftovers) {
    // Only a dive that takes bars from the relaxation and solves it again, stepping back from
    // dead ends, finds the 42.
    const CuttingPlan plan = SoundPlan(ArchedPanelsWithLeftovers());
    EXPECT_EQ(plan.newStockBarCount, 42);
    EXPECT_TRUE(plan.proven);
}

TEST(CuttingPlanner, TheDiveAlsoWorksWhereLengthsNeedCoarseUnits) {
    // A short piece with a last bit far below the stock's: the lengths span too many powers of
    // two for exact integers, so pieces are rounded up. The relaxation no longer bounds the job,
    // but its dive still finds the 42 bars, and every bar still holds its pieces.
    CuttingJob job = ArchedPanelsWithLeftovers();
    job.pieces.push_back(std::nextafter(200.0, 300.0));
    const CuttingPlan plan = SoundPlan(job);
    EXPECT_EQ(plan.newStockBarCount, 42);
}

TEST(CuttingPlanner, ARelaxationTheWorkLeftUnsolvedIsStillDivedFrom) {
    // What a fence of 10,000 pieces leaves once its relaxation is rounded down: 269 pieces of
    // 119 lengths, with the work that job gives it. The relaxation is still above 60 bars when
    // its work ends, so 60 is out of reach and it is not solved; dived from all the same, to
    // its value rounded up, it gives 61 bars (the heuristics alone give 62).
    const std::vector<std::pair<double, int>> lengths{
        {1991, 5}, {1930.9999999977986, 3}, {1899.8091158364909, 4}, {1890, 1}, {1887.0000000004402, 3},
        {1886.999999998239, 1}, {1883.8236852289065, 1}, {1865.2262514537224, 3}, {1843.0000000008806, 1},
        {1842.9999999986792, 1}, {1833.9983757627172, 1}, {1828.0005280615253, 4}, {1812, 1},
        {1811.9999999969978, 2}, {1799.0000000013208, 1}, {1798.9999999991194, 2}, {1789.7778203562591, 4},
        {1782.1138839597736, 1}, {1770.961514409352, 1}, {1755.000000001761, 3}, {1754.9999999995598, 3},
        {1752.8361630635616, 3}, {1752.8361630606812, 4}, {1732.0274413984364, 2}, {1726.0348270430859, 4},
        {1724.7628472699762, 2}, {1724.7628472672454, 2}, {1711.0000000022014, 2}, {1711, 1},
        {1698.4654283347836, 3}, {1698.4654283322582, 2}, {1691.5649161653812, 3}, {1674.4792458697368, 2},
        {1666.4826933313454, 2}, {1653.292589386142, 1}, {1653.2925893841759, 1}, {1650.1010235304393, 2},
        {1642.0072784232232, 1}, {1635.3367581059683, 1}, {1635.3367581043453, 1}, {1610.5064755413016, 1},
        {1604.1374972051983, 2}, {1604.1374972047711, 1}, {1602, 2}, {1412.7260947684722, 3},
        {1412.7260947683626, 1}, {1410.552825814952, 2}, {1410.5528258146282, 2}, {1406.3012701895711, 1},
        {1406.3012701890473, 2}, {1400.157241274384, 1}, {1400.1572412736828, 3}, {1392.389262615302, 1},
        {1392.3892626144541, 4}, {1383.3368321546197, 4}, {1383.3368321536623, 1}, {1373.3955845418445, 3},
        {1373.3955845408195, 1}, {1363.000000001048, 2}, {1363, 2}, {1288.9999999986651, 2},
        {1262.3333333334817, 5}, {1262.3333333321468, 2}, {1235.6666666669632, 4}, {1235.6666666656283, 5},
        {1209.000000000445, 5}, {1208.9999999991101, 2}, {1182.3333333339267, 4}, {1182.3333333325918, 2},
        {1155.6666666674082, 4}, {1155.6666666660733, 3}, {1151.9999999985894, 1}, {1129.0000000008899, 2},
        {1128.999999999555, 4}, {1123.81818181831, 2}, {1102.3333333343717, 2}, {1102.3333333330368, 5},
        {1095.63636363662, 1}, {1075.6666666678532, 1}, {1075.6666666665183, 2}, {1067.4545454549302, 2},
        {1067.4545454535196, 3}, {1050, 2}, {1049.9999999964089, 4}, {1049.0000000013349, 2}, {1049, 3},
        {1039.2727272718296, 2}, {1015.2893008710575, 4}, {1015.289300867822, 6}, {1011.0909090915502, 1},
        {987.45348140319732, 2}, {987.45348140095825, 1}, {982.9090909084498, 1}, {972.00576702579656, 3},
        {972.00576702499745, 3}, {936.91611391545302, 3}, {936.91611391541937, 1}, {936.2478373654119, 2},
        {934.92621245942769, 1}, {934.92621245926364, 3}, {932.98076211368289, 1}, {932.98076211345824, 2},
        {930.45494447424096, 4}, {930.45494447396084, 3}, {927.40518213304915, 2}, {926.54545454648041, 2},
        {923.89960174220914, 1}, {923.89960174183796, 1}, {920.01651217387371, 5}, {920.01651217346887, 2},
        {915.84265523271552, 3}, {915.84265523228623, 1}, {911.47126798570832, 2}, {911.47126798526403, 2},
        {907.00000000044929, 1}, {907, 1}, {898.36363636479041, 1}, {898.3636363633799, 1},
        {870.18181818169001, 3},
    };
    CuttingJob job{{}, 6000, 1, {}};
    for (const auto& [length, count] : lengths) job.pieces.insert(job.pieces.end(), static_cast<std::size_t>(count), length);
    const CuttingPlan plan = SoundPlan(job, 12688151);
    EXPECT_LE(plan.newStockBarCount, 61);
}

TEST(CuttingPlanner, LengthsOfVeryDifferentSizesStillGiveSoundPlans) {
    // Too many powers of two for exact integers: the plan stays within every bar.
    SoundPlan({{1e-9, 1000, 2000, 3.3e-7, 2999.9999999}, 6000, 1e-10, {}});
    const CuttingPlan huge = SoundPlan({{1005, 1005, 1290.3169, 1e280}, 1e300, 1e290, {}});
    EXPECT_EQ(huge.newStockBarCount, 1);
}

TEST(CuttingPlanner, EqualPiecesInTheirOrder) {
    const CuttingPlan plan = SoundPlan({{100, 200, 100, 200}, 300, 0, {}});
    ASSERT_EQ(plan.bars.size(), 2u);
    EXPECT_EQ(plan.bars[0].pieces, (std::vector<std::size_t>{1, 0}));
    EXPECT_EQ(plan.bars[1].pieces, (std::vector<std::size_t>{3, 2}));
}

TEST(CuttingPlanner, ProgressIsReportedAndChangesNoPlan) {
    // A job of many pieces (rounded down from its relaxation, the rest planned by a planner of
    // its own), with its budget used up and with nearly all of it used.
    CuttingJob many{{}, 3000, 3, {}};
    for (int i = 0; i < 1200; ++i) many.pieces.push_back(900 + 7 * (i % 23));
    for (const std::uint64_t budget : {std::uint64_t{50'000}, std::uint64_t{100'000}}) {
        const CuttingJob& job = many;
        std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
        const CuttingPlan quiet = cutting::PlanCutting(job, budget);
        const CuttingPlan told = cutting::PlanCutting(job, budget, [&](std::uint64_t spent, std::uint64_t all) { reports.emplace_back(spent, all); });
        EXPECT_EQ(told.work, quiet.work);
        EXPECT_EQ(told.newStockBarCount, quiet.newStockBarCount);
        ASSERT_EQ(told.bars.size(), quiet.bars.size());
        for (std::size_t b = 0; b < told.bars.size(); ++b) {
            EXPECT_EQ(told.bars[b].leftover, quiet.bars[b].leftover);
            EXPECT_EQ(told.bars[b].pieces, quiet.bars[b].pieces);
        }
        ASSERT_GE(reports.size(), 10u);
        for (std::size_t r = 0; r < reports.size(); ++r) {
            EXPECT_EQ(reports[r].second, budget);
            EXPECT_LE(reports[r].first, told.work);
            if (r > 0) {
                EXPECT_GT(reports[r].first, reports[r - 1].first);
            }
        }
        EXPECT_GE(reports.size() + 1, quiet.work / (budget / cutting::kProgressReports) / 2) << "reports: " << reports.size();
    }
}

}  // namespace

TEST(CuttingPlanner, PicketsOfArchedDoubleGatesProvenWellWithinTheBudget) {
    // The pickets of ten arched double gates (to 0.1 mm) and ten loose pieces on 6 m bars: each
    // picket's length twice (the leaves mirror), 111 lengths, hardly a pattern used twice. Their
    // relaxation starts from one length a bar: started from the first plan's bars, each of its
    // own, the simplex pivots long on that degenerate vertex before it moves.
    const std::vector<std::pair<double, int>> lengths{
        {697, 1}, {891, 1}, {1085, 1}, {1091.3, 2}, {1098.1, 2}, {1108.6, 2}, {1122.4, 2}, {1139.4, 2},
        {1144.7, 2}, {1151.7, 2}, {1159, 2}, {1160.2, 2}, {1166.2, 2}, {1173.6, 2}, {1181, 2}, {1183.4, 2},
        {1187.7, 2}, {1192.1, 2}, {1195.8, 2}, {1204.8, 2}, {1209.1, 2}, {1215.3, 2}, {1215.5, 2},
        {1229.9, 2}, {1230.6, 2}, {1241.2, 2}, {1244, 2}, {1250.4, 2}, {1252.1, 2}, {1252.7, 2}, {1273.2, 2},
        {1273.6, 2}, {1276.4, 2}, {1277.7, 2}, {1279, 1}, {1286.7, 2}, {1295.1, 2}, {1298.7, 2}, {1310.4, 2},
        {1316.5, 2}, {1316.7, 2}, {1319, 2}, {1323, 2}, {1324.2, 2}, {1336.6, 2}, {1341.5, 2}, {1351.2, 2},
        {1352, 2}, {1358.8, 2}, {1359.2, 2}, {1361.1, 2}, {1362.3, 2}, {1369.5, 2}, {1376.1, 2}, {1393.4, 2},
        {1395.5, 2}, {1397.1, 2}, {1410.7, 2}, {1428, 2}, {1429.2, 2}, {1431.8, 2}, {1444.6, 2}, {1445.3, 2},
        {1462.6, 2}, {1464.3, 2}, {1468.1, 2}, {1473, 1}, {1479.9, 2}, {1495.9, 2}, {1501.8, 2}, {1504.4, 2},
        {1524.1, 2}, {1533.7, 2}, {1540.7, 2}, {1549, 2}, {1564.7, 2}, {1570.2, 2}, {1570.6, 2}, {1588.9, 2},
        {1592.7, 2}, {1594.6, 2}, {1604, 2}, {1615.3, 2}, {1616, 2}, {1622.9, 2}, {1624.7, 2}, {1630.4, 2},
        {1637.8, 2}, {1649.4, 2}, {1660.4, 2}, {1667, 1}, {1673.7, 2}, {1682.9, 2}, {1695.6, 2}, {1705.5, 2},
        {1714.7, 2}, {1728, 2}, {1730.9, 2}, {1743.9, 2}, {1750.5, 2}, {1753.7, 2}, {1760, 2}, {1773.1, 2},
        {1795.6, 2}, {1818.2, 2}, {1840.7, 2}, {1861, 1}, {1863.2, 2}, {2055, 1}, {2249, 1}, {2443, 1},
    };
    CuttingJob job{{}, 6000, 2, {}};
    for (const auto& [length, count] : lengths) job.pieces.insert(job.pieces.end(), count, length);
    // 51 bars, the bound the simple bounds give, found well within a fifth of the usual work.
    const CuttingPlan plan = SoundPlan(job, 8'000'000);
    EXPECT_EQ(plan.newStockBarCount, 51);
    EXPECT_TRUE(plan.proven);
}
