/*
 * Turns table rows into pieces, refuses those that cannot be cut, and hands the lengths to
 * cutting::PlanCutting. The planner answers with indexes, which are mapped back to bar numbers
 * before the offcuts and the total waste are worked out. No planning happens unless every piece is
 * above zero and fits the stock length.
 */
#include "stock_plan.h"

#include <algorithm>

#include "float_env.h"
#include "number_text.h"
#include "offcut.h"
#include "cutting/planner.h"

namespace formats {
namespace {

std::string Millimetres(double x, std::string_view separator) {
    return calc::FloatText(x, separator) + " mm";
}

}  // namespace

std::variant<StockPlan, StockPlanError> PlanStock(const std::vector<calc::BarRow>& rows, double allowance,
                                                  const StockOptions& stock, std::string_view separator) {
    std::vector<Piece> pieces;
    std::vector<Piece> tooLong;
    pieces.reserve(rows.size());
    for (const calc::BarRow& row : rows) {
        const Piece piece{row.number, row.length + allowance};
        // Written as a negation so that a NaN length is refused too. It returns at once, so this
        // error wins over any piece that is too long.
        if (!(piece.length > 0)) {
            return StockPlanError{"bar " + calc::IntegerText(row.number) + " would be cut at " +
                                  Millimetres(piece.length, separator) + " (length plus allowance), which cannot be cut"};
        }
        if (piece.length > stock.length) tooLong.push_back(piece);
        pieces.push_back(piece);
    }
    if (!tooLong.empty()) {
        std::string message = "bar " + calc::IntegerText(tooLong[0].bar) + " needs " +
                              Millimetres(tooLong[0].length, separator) +
                              " (length plus allowance), longer than the stock length " +
                              Millimetres(stock.length, separator);
        if (tooLong.size() > 1) {
            // The first long bar opens the message, so a size of 2 means one other bar and takes
            // the singular.
            message += tooLong.size() == 2 ? "; bar " : "; bars ";
            for (std::size_t i = 1; i < tooLong.size(); ++i) {
                message += (i > 1 ? ", " : "") + calc::IntegerText(tooLong[i].bar);
            }
            message += tooLong.size() == 2 ? " is too long as well" : " are too long as well";
        }
        return StockPlanError{message};
    }
    cutting::CuttingJob job{{}, stock.length, stock.kerf, {}};
    // Keeps the order of pieces, so an index in the plan's cut.pieces also finds the bar number in
    // pieces.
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

    // The sum stays in Extended across all stock bars and becomes a double only once, after the
    // subtraction below.
    calc::Extended piecesTotal = calc::kExtendedZero;
    for (StockBar& bar : plan.bars) {
        std::vector<double> lengths;
        for (const Piece& piece : bar.pieces) {
            lengths.push_back(piece.length);
            piecesTotal = calc::Add(piecesTotal, calc::Widen(piece.length));
        }
        bar.offcut = calc::Offcut(stock.length, lengths, stock.kerf);
    }
    // Kerfs are not subtracted, so they count as waste: two 6000 bars holding pieces of 5000, 900
    // and 4000 give 12000 - 9900 = 2100, whatever the kerf.
    const calc::Extended bought = calc::Mul(calc::Widen(stock.length), calc::FromInteger(static_cast<std::int64_t>(plan.bars.size())));
    plan.totalWaste = calc::HoldAsDouble(calc::Sub(bought, piecesTotal));
    return plan;
}

}  // namespace formats
