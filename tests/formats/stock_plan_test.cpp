// The cutting plan on hand-checked cases.
#include <gtest/gtest.h>

#include "plan_refusal_text.h"
#include "job/stock_plan.h"
#include "stock_plan_lines.h"

namespace {

// Numbers the bars from 1 in list order, so the expected layouts and refusal texts can name a
// piece by its place in the list.
std::vector<calc::BarRow> Rows(std::vector<double> lengths) {
    std::vector<calc::BarRow> rows;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        rows.push_back({static_cast<std::int32_t>(i + 1), lengths[i], 0});
    }
    return rows;
}

// A refusal is recorded as a test failure with its text, and an empty plan comes back, so the
// caller's comparisons then run against no bars.
job::StockPlan Plan(std::vector<double> lengths, double allowance, double stock, double kerf) {
    auto result = job::PlanStock(Rows(std::move(lengths)), allowance, {stock, kerf});
    if (auto* refusal = std::get_if<job::StockPlanRefusal>(&result)) ADD_FAILURE() << formats::StockPlanRefusalText(*refusal, ".");
    return std::get_if<job::StockPlan>(&result) ? std::get<job::StockPlan>(result) : job::StockPlan{};
}

// The bar numbers on each stock bar, in cutting order.
std::vector<std::vector<std::int32_t>> Layout(const job::StockPlan& plan) {
    std::vector<std::vector<std::int32_t>> layout;
    for (const auto& bar : plan.bars) {
        layout.emplace_back();
        for (const auto& piece : bar.pieces) layout.back().push_back(piece.bar);
    }
    return layout;
}

// One offcut per stock bar in the plan's order, so entry i belongs to entry i of Layout.
std::vector<double> Offcuts(const job::StockPlan& plan) {
    std::vector<double> offcuts;
    for (const auto& bar : plan.bars) offcuts.push_back(bar.offcut);
    return offcuts;
}

using Layouts = std::vector<std::vector<std::int32_t>>;

TEST(StockPlan, PieceExactlyAsLongAsTheStockNeedsNoCut) {
    for (double kerf : {0.0, 3.0}) {
        // 1000 + 5 = 1005 is the whole stock bar. With kerf 3 a cut charged to the piece would not
        // fit, so both kerfs must give the same plan.
        const auto plan = Plan({1000, 1000}, 5, 1005, kerf);
        EXPECT_EQ(Layout(plan), (Layouts{{1}, {2}})) << kerf;
        EXPECT_EQ(Offcuts(plan), (std::vector<double>{0, 0}));
        EXPECT_EQ(plan.totalWaste, 0);
        // The planned length already includes the allowance.
        EXPECT_EQ(plan.bars[0].pieces[0].length, 1005);
    }
}

TEST(StockPlan, KerfMakesOneMoreStockBarNecessary) {
    const auto noKerf = Plan({1000, 1000}, 0, 2000, 0);
    EXPECT_EQ(Layout(noKerf), (Layouts{{1, 2}}));
    EXPECT_EQ(Offcuts(noKerf), (std::vector<double>{0}));
    EXPECT_EQ(noKerf.totalWaste, 0);

    // 1000 + 3 + 1000 = 2003 is longer than 2000, so the second piece opens a bar of its own, and
    // each bar keeps 2000 - 1000 - 3 = 997.
    const auto withKerf = Plan({1000, 1000}, 0, 2000, 3);
    EXPECT_EQ(Layout(withKerf), (Layouts{{1}, {2}}));
    EXPECT_EQ(Offcuts(withKerf), (std::vector<double>{997, 997}));  // one cut each, 3 mm lost
    // Waste counts saw cuts as well as offcuts: 2 * (997 + 3) = 2000, or 4000 of stock less 2000
    // of pieces.
    EXPECT_EQ(withKerf.totalWaste, 2000);
}

TEST(StockPlan, KerfBetweenPiecesButNotAfterTheLastWhenItEndsTheBar) {
    // 500 + 3 + 497 = 1000: fits exactly, nothing left.
    const auto exact = Plan({500, 497}, 0, 1000, 3);
    EXPECT_EQ(Layout(exact), (Layouts{{1, 2}}));
    EXPECT_EQ(Offcuts(exact), (std::vector<double>{0}));
    // One millimetre more does not fit.
    EXPECT_EQ(Layout(Plan({500, 498}, 0, 1000, 3)), (Layouts{{1}, {2}}));
    // Less than a kerf left after the last piece: the cut takes it, no offcut.
    const auto sliver = Plan({500, 495}, 0, 1000, 3);
    // 500 + 3 + 495 = 998 leaves 2, less than the kerf of 3.
    EXPECT_EQ(Offcuts(sliver), (std::vector<double>{0}));
    // The waste is still the whole 1000 - 995 = 5: 3 for the cut between the pieces and the last
    // 2.
    EXPECT_EQ(sliver.totalWaste, 5);
    // More than a kerf left: the last cut costs a kerf, the rest is the offcut.
    EXPECT_EQ(Offcuts(Plan({500, 400}, 0, 1000, 3)), (std::vector<double>{94}));
}

TEST(StockPlan, FirstFitDecreasing) {
    // Sorted 700(2) 600(4) 500(5) 400(3) 300(1) on 1000: 700 opens bar 1, 600 bar 2,
    // 500 bar 3, 400 joins 600, 300 joins 700.
    const auto plan = Plan({300, 700, 400, 600, 500}, 0, 1000, 0);
    EXPECT_EQ(Layout(plan), (Layouts{{2, 1}, {4, 3}, {5}}));
    EXPECT_EQ(Offcuts(plan), (std::vector<double>{0, 0, 500}));
    // Without a kerf the waste is the offcuts alone: 3 * 1000 - 2500 = 500.
    EXPECT_EQ(plan.totalWaste, 500);
    // Equal pieces keep the order of their bar numbers.
    EXPECT_EQ(Layout(Plan({100, 200, 100, 200}, 0, 300, 0)), (Layouts{{2, 1}, {4, 3}}));
}

TEST(StockPlan, PiecesThatCannotBeCutNameTheirBar) {
    // With stock 1200 and allowance 5 the longest piece that fits is 1195: 1196 is refused and
    // 1195 passes. At the other end a cut length of 0 is refused like a negative one, as -5 + 5 =
    // 0 shows.
    const std::vector<std::tuple<std::vector<double>, double, std::string>> cases = {
        {{1000, 1196, 900}, 5, "bar 2 needs 1201 mm (length plus allowance), longer than the stock length 1200 mm"},
        {{1000, 1195, 1300}, 5, "bar 3 needs 1305 mm"},
        {{1300, 1250}, 5, "bar 1 needs 1305 mm (length plus allowance), longer than the stock length 1200 mm;"
                          " bar 2 is too long as well"},
        {{1300, 1000, 1250, 1400}, 5, "bar 1 needs 1305 mm (length plus allowance), longer than the stock length"
                                      " 1200 mm; bars 3, 4 are too long as well"},
        {{1000, -5, 900}, 5, "bar 2 would be cut at 0 mm"},
        {{-112.5}, 5, "bar 1 would be cut at -107.5 mm"},
    };
    for (const auto& [lengths, allowance, message] : cases) {
        auto result = job::PlanStock(Rows(lengths), allowance, {1200, 0});
        const auto* refusal = std::get_if<job::StockPlanRefusal>(&result);
        // Ends the whole test, not just this case, because the refusal is dereferenced next.
        ASSERT_NE(refusal, nullptr) << message;
        const std::string text = formats::StockPlanRefusalText(*refusal, ".");
        // Only the beginning is compared, so a case may give just the part of the text it is
        // about.
        EXPECT_TRUE(text.starts_with(message)) << text;
    }
}

TEST(StockPlan, PlanLines) {
    // With the allowance the pieces are 1002.5, 1002.5 and 500. Bar 2 does not fit beside bar 1
    // (1002.5 + 3 + 1002.5 = 2008), but bar 3 does: 2000 - 1002.5 - 3 - 500 - 3 = 491.5 is left.
    // The second stock bar keeps 2000 - 1002.5 - 3 = 994.5.
    const auto plan = Plan({1000, 1000, 497.5}, 2.5, 2000, 3);
    // The waste is 4000 - 2505 = 1495, which is both offcuts (1486) plus three cuts of 3. The
    // separator shows in the lengths with two decimals, while the stock length and kerf in the
    // heading stay short.
    EXPECT_EQ(formats::StockPlanLines(plan, ","), (std::vector<std::string>{
        "Cutting plan: stock bars of 2000 mm, kerf 3 mm",
        "Stock bar 1: bar 1 = 1002,50, bar 3 = 500,00, offcut 491,50",
        "Stock bar 2: bar 2 = 1002,50, offcut 994,50",
        "Stock bars needed: 2",
        "Total waste: 1495,00 mm (offcuts and saw cuts)",
    }));
}

}  // namespace
