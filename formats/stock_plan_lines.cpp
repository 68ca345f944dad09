#include "stock_plan_lines.h"

#include "number_text.h"
#include "shortest_number.h"

namespace formats {

std::vector<std::string> StockPlanLines(const job::StockPlan& plan, std::string_view separator, const Words& words) {
    using catalogue::Message;
    std::vector<std::string> lines;
    lines.push_back(words.Fill(Message::StockHeading,
                               {calc::FloatText(plan.stock.length, separator), calc::FloatText(plan.stock.kerf, separator)}));
    for (std::size_t i = 0; i < plan.bars.size(); ++i) {
        std::string line = words.Fill(Message::StockBar, {std::to_string(i + 1)});
        for (const job::Piece& piece : plan.bars[i].pieces) {
            line += words.Fill(Message::StockPiece, {calc::IntegerText(piece.bar), HundredthsText(piece.length, separator)});
        }
        line += words.Fill(Message::StockOffcut, {HundredthsText(plan.bars[i].offcut, separator)});
        lines.push_back(line);
    }
    lines.push_back(words.Fill(Message::StockCount, {std::to_string(plan.bars.size())}));
    lines.push_back(words.Fill(Message::StockWaste, {HundredthsText(plan.totalWaste, separator)}));
    return lines;
}

}  // namespace formats
