/*
 * Builds the report's text from the stored state alone and computes nothing: the parameters are
 * formatted here, while the shape name, the total's text and the footer go in as they stand.
 */
#include "report_lines.h"

#include "number_text.h"

namespace calc {

std::vector<std::string> ReportLines(const ComputeState& state, const ReportFooter& footer,
                                     std::string_view separator) {
    const GateParameters& gate = state.computedParameters;
    // The unit follows the number without a space; the total's line bypasses this helper.
    const auto millimetres = [separator](double value) { return FormatField(value, separator) + "mm"; };
    return {
        "Provedení tvaru = " + state.shapeName,
        "Délka plotu = " + millimetres(gate.gateWidth),
        "Výška v kraji plotu = " + millimetres(gate.endHeight),
        "Velikost převýšení = " + millimetres(gate.rise),
        "Tloušťka tyčky = " + millimetres(gate.barThickness),
        "Přídavky na obrábění = " + millimetres(gate.allowance),
        state.total.text,
        "",
        footer.authorLine,
        footer.webAddress,
    };
}

}  // namespace calc
