#include "csv_output.h"

#include "number_text.h"
#include "shortest_number.h"

namespace formats {

namespace {

// A field in quotes, its quotes doubled: the inch mark is a quote.
std::string Quoted(std::string_view field) {
    std::string text = "\"";
    for (const char c : field) text += c == '"' ? std::string("\"\"") : std::string(1, c);
    return text + "\"";
}

}  // namespace

std::string CsvText(const calc::ComputeState& state, const calc::WorkshopData& workshop, const Presentation& presentation) {
    // Numbers never contain a comma, a quote or a line break, so only the shown lengths need quoting.
    const bool shown = presentation.InInches();
    std::string text = std::string("bar,length,centre_distance,cut_length,cut_angle") +
                       (shown ? ",length_shown,cut_length_shown" : "") + "\r\n";
    const double allowance = state.computedParameters.allowance;
    for (std::size_t i = 0; i < state.result.rows.size(); ++i) {
        const calc::BarRow& row = state.result.rows[i];
        std::string angle;  // empty where the bar has none
        if (i < workshop.cutAngles.size() && workshop.cutAngles[i]) angle = ShortestText(*workshop.cutAngles[i]);
        text += calc::IntegerText(row.number) + "," + ShortestText(row.length) + "," + ShortestText(row.centreDistance) +
                "," + ShortestText(row.length + allowance) + "," + angle;
        if (shown) {
            text += "," + Quoted(presentation.Length(row.length, {})) + "," +
                    Quoted(presentation.Length(row.length + allowance, {}));
        }
        text += "\r\n";
    }
    return text;
}

}  // namespace formats
