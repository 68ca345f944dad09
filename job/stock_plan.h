// Cutting the bars from stock bars of one length.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "calc/gate.h"
#include "calc/panel.h"

namespace job {

/// Stock bars to cut the pieces from.
struct StockOptions {
    double length = 0;  ///< L, finite and above 0
    double kerf = 0;    ///< K, lost per cut, finite and 0 or more
};

/// One piece to cut: a bar of the table at its length plus the allowance.
struct Piece {
    std::int32_t bar = 0;
    double length = 0;
};

/// One stock bar: its pieces from one end, in cutting order, and what is left at the other.
struct StockBar {
    std::vector<Piece> pieces;
    double offcut = 0;  ///< the usable rest after the last cut (0 when less than a kerf was left)
};

struct StockPlan {
    StockOptions stock;
    std::vector<StockBar> bars;
    double totalWaste = 0;  ///< stock bought minus the pieces: offcuts plus kerf losses
    std::int64_t lowerBound = 0;  ///< no plan needs fewer stock bars
    bool proven = false;          ///< bars.size() == lowerBound
};

/// Why a piece cannot be cut from its stock.
enum class PieceRefusalReason {
    NotAboveZero,     ///< its length plus allowance is 0 or less
    LongerThanStock,  ///< its length plus allowance is above the stock length
};

/// Why the pieces cannot be cut: the first piece refused, and when pieces are too long, every
/// other bar too long as well. Each front words it.
struct StockPlanRefusal {
    PieceRefusalReason reason = PieceRefusalReason::NotAboveZero;
    Piece piece;
    double stockLength = 0;
    std::vector<std::int32_t> alsoTooLong;  ///< the other bars longer than the stock, in table order
};

/// Cuts the pieces from the fewest stock bars (PlanCutting; equal pieces in the order of their
/// bar numbers). Pieces on one stock bar are separated by a kerf; the last needs no cut when it
/// ends exactly at the stock bar's end.
/// A piece not longer than 0 is refused; so are pieces longer than the stock (all of them).
std::variant<StockPlan, StockPlanRefusal> PlanStock(const std::vector<calc::BarRow>& rows, double allowance,
                                                    const StockOptions& stock);

/// Everything the workshop outputs show besides the table: the panel's figures, and with a plan
/// what the stock bars bought weigh and cost.
struct WorkshopFigures : calc::PanelFigures {
    std::optional<double> stockMass, stockPrice;
};

/// Per metre figures that go with the computation.
struct PerMetreFigures {
    std::optional<double> massPerMetre;   ///< kg/m
    std::optional<double> pricePerMetre;
};

/// Mass and price of the stock bars the plan buys.
void AddStockMassAndPrice(WorkshopFigures& figures, const PerMetreFigures& perMetre, const StockPlan& plan);

}  // namespace job
