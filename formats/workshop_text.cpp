/*
 * Builds the workshop text block by filling the presentation's messages with formatted figures. An
 * optional figure that is absent simply drops its line, so the block's length varies. The cut
 * angles close the geometry, matched by index with the computed rows, and mass and price come
 * last.
 */
#include "workshop_text.h"

#include <cmath>

#include "number_text.h"
#include "shortest_number.h"

namespace formats {
namespace {

std::string Degrees(double x, std::string_view separator) { return DecimalsText(x, 1, separator) + "°"; }

// The angle of the nearest bar that has one: a ridge bar's neighbours slope by the same angle.
std::optional<double> NeighbourAngle(const calc::WorkshopData& data, std::size_t bar) {
    // Tries the left neighbour first; the test for bar 0 also keeps the unsigned index from
    // wrapping. The sign is dropped because the caller prints ±, so with angles 16.9, none, -16.9
    // the middle bar gives 16.9.
    if (bar > 0 && data.cutAngles[bar - 1]) return std::fabs(*data.cutAngles[bar - 1]);
    if (bar + 1 < data.cutAngles.size() && data.cutAngles[bar + 1]) return std::fabs(*data.cutAngles[bar + 1]);
    return std::nullopt;
}

}  // namespace

std::string CutAngleText(const calc::WorkshopData& data, std::size_t bar, std::string_view separator) {
    // The index is not checked here: bar must be below cutAngles.size().
    if (const auto& angle = data.cutAngles[bar]) return Degrees(*angle, separator);
    if (const auto neighbour = NeighbourAngle(data, bar)) return "±" + Degrees(*neighbour, separator);
    return "-";
}

std::vector<std::string> WorkshopLines(const job::WorkshopFigures& figures, const calc::ComputeState& state,
                                       std::string_view separator, const Presentation& presentation) {
    using catalogue::Message;
    // The values are views, often of temporary strings that die with the calling expression, so a
    // result kept longer must own its text.
    const auto line = [&](Message message, std::initializer_list<std::string_view> values) {
        return presentation.Fill(message, values);
    };
    // Passes both the raw value and its one-decimal text, as the presentation may show inches
    // instead.
    const auto length = [&](double x) { return presentation.Length(x, DecimalsText(x, 1, separator)); };
    const auto mass = [&](double x) { return line(Message::UnitKilograms, {HundredthsText(x, separator)}); };
    const calc::WorkshopData& data = figures.data;
    std::vector<std::string> lines = {"", presentation.Text(Message::WorkshopHeading)};
    if (data.clearGap) lines.push_back(line(Message::WorkshopClearGap, {length(*data.clearGap)}));
    if (data.topLine.length) lines.push_back(line(Message::WorkshopTopLine, {length(*data.topLine.length)}));
    // The radius decides how the angle is worded: as an arc angle with it, as a roof pitch without
    // it, and then a pitch of 0 is left out.
    if (data.topLine.radius) {
        lines.push_back(line(Message::WorkshopRadius, {length(*data.topLine.radius)}));
        if (data.topLine.angle) lines.push_back(line(Message::WorkshopArcAngle, {Degrees(*data.topLine.angle, separator)}));
    } else if (data.topLine.angle && *data.topLine.angle != 0) {
        lines.push_back(line(Message::WorkshopRoofPitch, {Degrees(*data.topLine.angle, separator)}));
    }
    if (const auto& rail = figures.rail) {
        lines.push_back(line(Message::WorkshopRailHeight, {length(rail->height)}));
        // The inside radius stands for all three: the other two are dereferenced unchecked, so
        // they must be set together.
        if (rail->insideRadius) {
            lines.push_back(line(Message::WorkshopRailRadii, {length(*rail->insideRadius), length(*rail->centreRadius),
                                                              length(*rail->outsideRadius)}));
        }
        lines.push_back(line(Message::WorkshopRailLength, {length(rail->centreLength)}));
    }
    lines.push_back(presentation.Text(Message::WorkshopCutAngles));
    // Stops at the shorter list, so neither index runs past its end.
    for (std::size_t i = 0; i < data.cutAngles.size() && i < state.result.rows.size(); ++i) {
        const std::int32_t number = state.result.rows[i].number;
        std::string bar = "   " + calc::IntegerText(number) + ".";
        // Same padding as the bar table's rows: one-digit numbers get ten spaces, longer ones
        // eight.
        bar.append(number <= 9 ? 10 : 8, ' ');
        lines.push_back(bar + CutAngleText(data, i, separator));
    }
    if (figures.mass) lines.push_back(line(Message::WorkshopMass, {mass(*figures.mass)}));
    if (figures.price) lines.push_back(line(Message::WorkshopPrice, {HundredthsText(*figures.price, separator)}));
    if (figures.stockMass) lines.push_back(line(Message::WorkshopStockMass, {mass(*figures.stockMass)}));
    if (figures.stockPrice) lines.push_back(line(Message::WorkshopStockPrice, {HundredthsText(*figures.stockPrice, separator)}));
    return lines;
}

}  // namespace formats
