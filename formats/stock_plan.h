// Cutting the bars from stock bars of one length.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "gate.h"

namespace formats {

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

/// Why the pieces cannot be cut (names the bar).
struct StockPlanError {
    std::string message;
};

/// Cuts the pieces from the fewest stock bars (PlanCutting; equal pieces in the order of their
/// bar numbers). Pieces on one stock bar are separated by a kerf; the last needs no cut when it
/// ends exactly at the stock bar's end.
/// A piece not longer than 0 is an error naming its bar; so is a piece longer than the stock
/// (the error names every such bar).
std::variant<StockPlan, StockPlanError> PlanStock(const std::vector<calc::BarRow>& rows, double allowance,
                                                  const StockOptions& stock, std::string_view separator);

}  // namespace formats
