#include "csv_output.h"

#include "number_text.h"
#include "shortest_number.h"

namespace formats {

std::string CsvText(const calc::ComputeState& state, const calc::WorkshopData& workshop) {
    // Numbers never contain a comma, a quote or a line break, so no field needs quoting.
    std::string text = "bar,length,centre_distance,cut_length,cut_angle\r\n";
    const double allowance = state.computedParameters.allowance;
    for (std::size_t i = 0; i < state.result.rows.size(); ++i) {
        const calc::BarRow& row = state.result.rows[i];
        const std::optional<double> angle = i < workshop.cutAngles.size() ? workshop.cutAngles[i] : std::nullopt;
        text += calc::IntegerText(row.number) + "," + ShortestText(row.length) + "," + ShortestText(row.centreDistance) +
                "," + ShortestText(row.length + allowance) + "," + (angle ? ShortestText(*angle) : "") + "\r\n";
    }
    return text;
}

}  // namespace formats
