/*
 * Formats bar numbers and lengths as the Czech text table. TableLines puts the header first and
 * calls RowLine for each row, while TotalLine is built separately and is not among those lines.
 */
#include "bar_table.h"

#include "number_text.h"

namespace calc {

std::string HeaderLine() { return "č.tyčky        délka             od kraje na střed"; }

std::string RowLine(std::int32_t barNumber, double length, double centreDistance, std::string_view separator) {
    std::string line;
    line.reserve(48);
    line += "   ";
    line += IntegerText(barNumber);
    line += '.';
    line.append(barNumber <= 9 ? 10 : 8, ' ');
    line += FormatField(length, separator);
    line.append(13, ' ');
    line += FormatField(centreDistance, separator);
    return line;
}

std::string TotalLine(double total, std::string_view separator) {
    return "Délka materiálu je: " + FloatText(total, separator);
}

std::vector<std::string> TableLines(const BarTable& table, std::string_view separator) {
    std::vector<std::string> lines;
    // A table that never started gives no lines; one that started without rows gives the header
    // alone.
    if (!table.started) return lines;
    lines.reserve(table.rows.size() + 1);
    lines.push_back(HeaderLine());
    for (const BarRow& row : table.rows) lines.push_back(RowLine(row.number, row.length, row.centreDistance, separator));
    return lines;
}

}  // namespace calc
