/*
 * Lays out a cutting plan as text: a heading with stock length and kerf, one line per bar, then
 * the bar count and total waste. The wording comes from words, and whether inches is set picks
 * both the number format and, for heading and waste, the message.
 */
#include "stock_plan_lines.h"

#include "number_text.h"
#include "shortest_number.h"

namespace formats {

std::vector<std::string> StockPlanLines(const job::StockPlan& plan, std::string_view separator, const Words& words,
                                        const std::optional<calc::InchStyle>& inches) {
    using catalogue::Message;
    // A computed length: to hundredths of a millimetre, or to the inch step with its marks.
    const auto figure = [&](double millimetres) {
        return inches ? calc::InchText(millimetres, *inches) : HundredthsText(millimetres, separator);
    };
    std::vector<std::string> lines;
    if (inches) {
        lines.push_back(words.Fill(Message::StockHeadingInches,
                                   {calc::InchText(plan.stock.length, *inches), calc::InchText(plan.stock.kerf, *inches)}));
    } else {
        // Stock length and kerf go through FloatText, not figure, so they skip the rounding to
        // hundredths that computed lengths get.
        lines.push_back(words.Fill(Message::StockHeading,
                                   {calc::FloatText(plan.stock.length, separator), calc::FloatText(plan.stock.kerf, separator)}));
    }
    for (std::size_t i = 0; i < plan.bars.size(); ++i) {
        std::string line = words.Fill(Message::StockBar, {std::to_string(i + 1)});
        for (const job::Piece& piece : plan.bars[i].pieces) {
            // Pieces are appended with nothing between them, so any spacing has to come from the
            // message patterns.
            line += words.Fill(Message::StockPiece, {calc::IntegerText(piece.bar), figure(piece.length)});
        }
        line += words.Fill(Message::StockOffcut, {figure(plan.bars[i].offcut)});
        lines.push_back(line);
    }
    lines.push_back(words.Fill(Message::StockCount, {std::to_string(plan.bars.size())}));
    lines.push_back(words.Fill(inches ? Message::StockWasteInches : Message::StockWaste, {figure(plan.totalWaste)}));
    return lines;
}

}  // namespace formats
