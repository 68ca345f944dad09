/*
 * Turns a table's bars into pieces with their allowance, refuses those that can't be cut, and lets
 * PlanCutting share out the rest among stock bars of one length. The planner sees bare lengths,
 * and its indices lead back to the bar numbers. AddStockMassAndPrice works afterwards, from the
 * finished plan.
 */
#include "job/stock_plan.h"

#include <algorithm>

#include "calc/float_env.h"
#include "calc/offcut.h"
#include "calc/workshop.h"
#include "cutting/planner.h"

namespace job {

std::variant<StockPlan, StockPlanRefusal> PlanStock(const std::vector<calc::BarRow>& rows, double allowance,
                                                    const StockOptions& stock) {
    std::vector<Piece> pieces;
    std::vector<Piece> tooLong;
    pieces.reserve(rows.size());
    for (const calc::BarRow& row : rows) {
        const Piece piece{row.number, row.length + allowance};
        // NaN is refused here too. This returns at once, so it takes precedence over any pieces
        // already found too long.
        if (!(piece.length > 0)) return StockPlanRefusal{PieceRefusalReason::NotAboveZero, piece, stock.length, {}};
        if (piece.length > stock.length) tooLong.push_back(piece);
        pieces.push_back(piece);
    }
    if (!tooLong.empty()) {
        StockPlanRefusal refusal{PieceRefusalReason::LongerThanStock, tooLong[0], stock.length, {}};
        for (std::size_t i = 1; i < tooLong.size(); ++i) refusal.alsoTooLong.push_back(tooLong[i].bar);
        return refusal;
    }
    cutting::CuttingJob job{{}, stock.length, stock.kerf, {}};
    // Same order as pieces, which the index lookup below depends on.
    for (const Piece& piece : pieces) job.pieces.push_back(piece.length);
    const cutting::CuttingPlan planned = cutting::PlanCutting(job);

    StockPlan plan;
    plan.stock = stock;
    plan.lowerBound = planned.lowerBound;
    plan.proven = planned.proven;
    for (const cutting::CutBar& cut : planned.bars) {
        StockBar& bar = plan.bars.emplace_back();
        for (const std::size_t index : cut.pieces) bar.pieces.push_back(pieces[index]);
    }

    calc::Extended piecesTotal = calc::kExtendedZero;
    for (StockBar& bar : plan.bars) {
        std::vector<double> lengths;
        for (const Piece& piece : bar.pieces) {
            lengths.push_back(piece.length);
            piecesTotal = calc::Add(piecesTotal, calc::Widen(piece.length));
        }
        bar.offcut = calc::Offcut(stock.length, lengths, stock.kerf);
    }
    // Kerfs are part of the waste: two 6000 bars for two pieces of 4000 waste 4000.
    const calc::Extended bought = calc::Mul(calc::Widen(stock.length), calc::FromInteger(static_cast<std::int64_t>(plan.bars.size())));
    plan.totalWaste = calc::HoldAsDouble(calc::Sub(bought, piecesTotal));
    return plan;
}

// A figure per metre that is absent leaves its field in figures as it was.
void AddStockMassAndPrice(WorkshopFigures& figures, const PerMetreFigures& perMetre, const StockPlan& plan) {
    const auto bars = static_cast<std::int64_t>(plan.bars.size());
    if (perMetre.massPerMetre) figures.stockMass = calc::StockPerMetre(bars, plan.stock.length, *perMetre.massPerMetre);
    if (perMetre.pricePerMetre) figures.stockPrice = calc::StockPerMetre(bars, plan.stock.length, *perMetre.pricePerMetre);
}

}  // namespace job
