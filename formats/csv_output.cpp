#include "csv_output.h"

#include "number_text.h"
#include "shortest_number.h"

namespace formats {

std::string CsvText(const calc::ComputeState& state) {
    // Numbers never contain a comma, a quote or a line break, so no field needs quoting.
    std::string text = "bar,length,centre_distance,cut_length\r\n";
    const double allowance = state.computedParameters.allowance;
    for (const calc::BarRow& row : state.result.rows) {
        text += calc::IntegerText(row.number) + "," + ShortestText(row.length) + "," + ShortestText(row.centreDistance) +
                "," + ShortestText(row.length + allowance) + "\r\n";
    }
    return text;
}

}  // namespace formats
