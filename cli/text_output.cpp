/*
 * Lays out the bar table and the printed report as plain text. TableText joins a header, the bar
 * lines and the total; ReportText lists the shape, the gate's measurements, the same total line
 * and the closing author lines. Both only read a computed state, and the presentation decides
 * words and units. Millimetre rows come from calc::RowLine, while inch rows are padded here.
 */
#include "text_output.h"

#include "app_info.h"
#include "bar_table.h"
#include "number_text.h"

namespace cli {
namespace {

using catalogue::Message;

// The window's columns: the length starts at character 15, the centre heading at 33 and the
// centre figure at 35.
constexpr std::size_t kLengthColumn = 15;
constexpr std::size_t kCentreHeadingColumn = 33;
constexpr std::size_t kCentreColumn = 35;

// Pads text with spaces to end at column (characters), at least one space after it.
void PadTo(std::string& text, std::size_t column) {
    // Counts characters, not bytes, so accented UTF-8 headings still line up. "   7." has 5
    // characters, so padding to 15 adds 10 spaces; a text already 15 or longer gets one space and
    // pushes the rest of its line right.
    const std::size_t characters = calc::CharacterCount(text);
    text.append(characters < column ? column - characters : 1, ' ');
}

std::string HeaderLine(const formats::Presentation& presentation) {
    std::string line = presentation.Text(Message::TableBar);
    PadTo(line, kLengthColumn);
    line += presentation.Text(Message::TableLength);
    PadTo(line, kCentreHeadingColumn);
    return line + presentation.Text(Message::TableCentre);
}

std::string InchRowLine(const calc::BarRow& row, const formats::Presentation& presentation) {
    std::string line = "   " + calc::IntegerText(row.number) + ".";
    PadTo(line, kLengthColumn);
    line += calc::InchText(row.length, presentation.inches);
    PadTo(line, kCentreColumn);
    return line + calc::InchText(row.centreDistance, presentation.inches);
}

std::string TotalText(const calc::ComputeState& state, std::string_view separator,
                      const formats::Presentation& presentation) {
    // The total is read from the state, not summed again from the rows. The separator matters only
    // for millimetres.
    const double total = state.computedTotal;
    const std::string shown = presentation.InInches() ? calc::InchText(total, presentation.inches)
                                                      : calc::FloatText(total, separator);
    return presentation.Fill(Message::TableTotal, {shown});
}

}  // namespace

std::string TableText(const calc::ComputeState& state, std::string_view separator,
                      const formats::Presentation& presentation) {
    std::string text = HeaderLine(presentation) + "\n";
    // Without rows the table is just the header and the total line.
    for (const calc::BarRow& row : state.result.rows) {
        text += presentation.InInches() ? InchRowLine(row, presentation)
                                        : calc::RowLine(row.number, row.length, row.centreDistance, separator);
        text += "\n";
    }
    return text + TotalText(state, separator, presentation) + "\n";
}

std::string ReportText(const calc::ComputeState& state, std::string_view separator,
                       const formats::Presentation& presentation) {
    const calc::GateParameters& gate = state.computedParameters;
    const auto length = [&](Message message, double value) {
        return presentation.Fill(message, {presentation.Length(value, calc::FormatField(value, separator))});
    };
    // A shape name that is not recognised is printed as it stands in the state, untranslated.
    const auto shape = formats::ShapeOfName(state.shapeName);
    const std::string shapeName = shape ? presentation.ShapeName(*shape) : state.shapeName;
    const std::string lines[] = {
        presentation.Fill(Message::ReportShape, {shapeName}),
        length(Message::ReportWidth, gate.gateWidth),
        length(Message::ReportEndHeight, gate.endHeight),
        length(Message::ReportRise, gate.rise),
        length(Message::ReportThickness, gate.barThickness),
        length(Message::ReportAllowance, gate.allowance),
        TotalText(state, separator, presentation),
        "",
        app_info::kAuthorLine,
        app_info::kWebAddress,
    };
    std::string text;
    // The empty entry becomes the blank line before the author lines.
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

}  // namespace cli
