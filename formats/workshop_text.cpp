#include "workshop_text.h"

#include <cmath>

#include "number_text.h"
#include "shortest_number.h"

namespace formats {
namespace {

std::string Millimetres(double x, std::string_view separator) { return DecimalsText(x, 1, separator) + "mm"; }
std::string Degrees(double x, std::string_view separator) { return DecimalsText(x, 1, separator) + "°"; }

// The angle of the nearest bar that has one: a ridge bar's neighbours slope by the same angle.
std::optional<double> NeighbourAngle(const calc::WorkshopData& data, std::size_t bar) {
    if (bar > 0 && data.cutAngles[bar - 1]) return std::fabs(*data.cutAngles[bar - 1]);
    if (bar + 1 < data.cutAngles.size() && data.cutAngles[bar + 1]) return std::fabs(*data.cutAngles[bar + 1]);
    return std::nullopt;
}

}  // namespace

void AddMassAndPrice(WorkshopFigures& figures, double total, const PerMetreFigures& perMetre, const StockPlan* plan) {
    const double bought = plan ? static_cast<double>(plan->bars.size()) * plan->stock.length : 0;
    if (perMetre.massPerMetre) {
        figures.mass = calc::PerMetre(total, *perMetre.massPerMetre);
        if (plan) figures.stockMass = calc::PerMetre(bought, *perMetre.massPerMetre);
    }
    if (perMetre.pricePerMetre) {
        figures.price = calc::PerMetre(total, *perMetre.pricePerMetre);
        if (plan) figures.stockPrice = calc::PerMetre(bought, *perMetre.pricePerMetre);
    }
}

std::string CutAngleText(const calc::WorkshopData& data, std::size_t bar, std::string_view separator) {
    if (const auto& angle = data.cutAngles[bar]) return Degrees(*angle, separator);
    if (const auto neighbour = NeighbourAngle(data, bar)) return "±" + Degrees(*neighbour, separator);
    return "-";
}

std::vector<std::string> WorkshopLines(const WorkshopFigures& figures, const calc::ComputeState& state,
                                       std::string_view separator) {
    const calc::WorkshopData& data = figures.data;
    std::vector<std::string> lines = {"", "Dílenské údaje:"};
    lines.push_back("Světlá mezera mezi tyčkami = " + Millimetres(data.clearGap, separator));
    if (data.topLine.length) lines.push_back("Délka horní linie = " + Millimetres(*data.topLine.length, separator));
    if (data.topLine.radius) {
        lines.push_back("Poloměr oblouku = " + Millimetres(*data.topLine.radius, separator));
        if (data.topLine.angle) lines.push_back("Středový úhel oblouku = " + Degrees(*data.topLine.angle, separator));
    } else if (data.topLine.angle && *data.topLine.angle != 0) {
        lines.push_back("Sklon střechy = " + Degrees(*data.topLine.angle, separator));
    }
    if (const auto& rail = figures.rail) {
        lines.push_back("Výška madla = " + Millimetres(rail->height, separator));
        if (rail->insideRadius) {
            lines.push_back("Poloměr madla: vnitřní = " + Millimetres(*rail->insideRadius, separator) +
                            ", střední = " + Millimetres(*rail->centreRadius, separator) +
                            ", vnější = " + Millimetres(*rail->outsideRadius, separator));
        }
        lines.push_back("Délka madla před ohnutím (střednice) = " + Millimetres(rail->centreLength, separator));
    }
    lines.push_back("Úhly řezu horních konců:");
    for (std::size_t i = 0; i < data.cutAngles.size() && i < state.result.rows.size(); ++i) {
        const std::int32_t number = state.result.rows[i].number;
        std::string line = "   " + calc::IntegerText(number) + ".";
        line.append(number <= 9 ? 10 : 8, ' ');
        lines.push_back(line + CutAngleText(data, i, separator));
    }
    if (figures.mass) lines.push_back("Hmotnost materiálu = " + HundredthsText(*figures.mass, separator) + "kg");
    if (figures.price) lines.push_back("Cena materiálu = " + HundredthsText(*figures.price, separator));
    if (figures.stockMass) lines.push_back("Hmotnost nakoupených tyčí = " + HundredthsText(*figures.stockMass, separator) + "kg");
    if (figures.stockPrice) lines.push_back("Cena nakoupených tyčí = " + HundredthsText(*figures.stockPrice, separator));
    return lines;
}

}  // namespace formats
