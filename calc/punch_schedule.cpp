#include "punch_schedule.h"

#include <cstdint>

namespace calc {
namespace {

// A stretch of the top rail cut as one piece; a roof's piece lies on one side of the ridge.
struct Stretch {
    double from = 0, to = 0;
    bool leftOfRidge = true;
};

std::vector<Stretch> Stretches(const GateTopLine& line, const LeafField& field) {
    const double span = line.Span();
    if (line.IsRoof() && 2 * field.from < span && span < 2 * field.to) {
        return {{field.from, span / 2, true}, {span / 2, field.to, false}};
    }
    return {{field.from, field.to, 2 * field.from < span}};
}

}  // namespace

GateRailPiece StraightRail(const LeafField& field) {
    GateRailPiece rail;
    rail.length = detail::Finite(field.to - field.from);
    for (std::size_t i = 0; i < field.holes.size(); ++i) {
        rail.holes.push_back({static_cast<std::int32_t>(i + 1), field.holes[i], field.thickness});
    }
    return rail;
}

std::vector<GateRailPiece> TopRail(const GateTopLine& line, const LeafField& field) {
    const double centre = field.face / 2, underside = field.face;
    const std::vector<Stretch> stretches = Stretches(line, field);
    std::vector<GateRailPiece> pieces;
    for (std::size_t p = 0; p < stretches.size(); ++p) {
        const Stretch& stretch = stretches[p];
        const bool left = stretch.leftOfRidge;
        const double start = line.Below(stretch.from, centre, left).parameter;
        const double end = line.Below(stretch.to, centre, left).parameter;
        GateRailPiece& piece = pieces.emplace_back();
        // The holes' centres, ascending along the rail, then the piece's far end.
        std::vector<double> marks;
        std::vector<std::size_t> pickets;
        for (std::size_t i = 0; i < field.pickets.size(); ++i) {
            // With two pieces, a picket under the ridge or in the valley is punched in the left one.
            if (stretches.size() == 2 && field.leftOfCentre[i] != (p == 0)) continue;
            pickets.push_back(i);
            marks.push_back(line.Below(field.pickets[i], underside, left).parameter);
        }
        marks.push_back(end);
        const std::vector<double> lengths = line.LengthsBelow(centre, start, marks, left);
        piece.length = detail::Finite(lengths.back());
        for (std::size_t h = 0; h < pickets.size(); ++h) {
            const double e = field.pickets[pickets[h]];
            const double slotStart = line.Below(e - field.thickness / 2, underside, left).parameter;
            const double slotEnd = line.Below(e + field.thickness / 2, underside, left).parameter;
            piece.holes.push_back({static_cast<std::int32_t>(pickets[h] + 1), detail::Finite(lengths[h]),
                                   detail::Finite(line.LengthBelow(centre, slotStart, slotEnd, left))});
        }
    }
    return pieces;
}

}  // namespace calc
