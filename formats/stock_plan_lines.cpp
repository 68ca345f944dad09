/*
 * Turns a stock cutting plan into printable lines: a heading, one line per stock bar, then the bar
 * count and the waste. The heading gives stock length and kerf through FloatText, while the other
 * measures are rounded to hundredths, so printed pieces, offcut and cuts may not add up exactly.
 */
#include "stock_plan_lines.h"

#include "number_text.h"
#include "shortest_number.h"

namespace formats {

std::vector<std::string> StockPlanLines(const job::StockPlan& plan, std::string_view separator) {
    std::vector<std::string> lines;
    lines.push_back("Cutting plan: stock bars of " + calc::FloatText(plan.stock.length, separator) + " mm, kerf " +
                    calc::FloatText(plan.stock.kerf, separator) + " mm");
    for (std::size_t i = 0; i < plan.bars.size(); ++i) {
        std::string line = "Stock bar " + std::to_string(i + 1) + ":";
        for (const job::Piece& piece : plan.bars[i].pieces) {
            // The piece keeps its own bar number, unlike the stock bar's running number. Its
            // trailing comma is right even for the last piece, because the offcut follows.
            line += " bar " + calc::IntegerText(piece.bar) + " = " + HundredthsText(piece.length, separator) + ",";
        }
        line += " offcut " + HundredthsText(plan.bars[i].offcut, separator);
        lines.push_back(line);
    }
    lines.push_back("Stock bars needed: " + std::to_string(plan.bars.size()));
    lines.push_back("Total waste: " + HundredthsText(plan.totalWaste, separator) + " mm (offcuts and saw cuts)");
    return lines;
}

}  // namespace formats
