#include "gate_text.h"

#include <algorithm>

#include "number_text.h"
#include "shortest_number.h"

namespace formats {
namespace {

std::string Mm(double x, std::string_view separator) { return HundredthsText(x, separator) + " mm"; }

std::string Degrees(double x, std::string_view separator) { return HundredthsText(x, separator) + "°"; }

std::string Given(double x, std::string_view separator) { return calc::FloatText(x, separator) + " mm"; }

// Each member of one leaf, how many of it the job cuts (one per gate made), its length and cuts.
std::vector<std::string> MemberLines(const calc::GateLeaf& leaf, std::int32_t quantity, std::string_view separator) {
    const std::string times = " x " + calc::IntegerText(quantity) + ": ";
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < leaf.stiles.size(); ++i) {
        const calc::GateStile& stile = leaf.stiles[i];
        lines.push_back(std::string("  ") + (i == 0 ? "Left" : "Right") + " stile" + times +
                        Mm(std::max(stile.leftEdge, stile.rightEdge), separator) + " (edges " + Mm(stile.leftEdge, separator) +
                        " and " + Mm(stile.rightEdge, separator) + "), top cut " + Degrees(stile.cutAngle, separator));
    }
    if (leaf.bottomRail) lines.push_back("  Bottom rail" + times + Mm(leaf.bottomRail->length, separator));
    for (const calc::GateMiddleRail& rail : leaf.middleRails) {
        lines.push_back("  Middle rail at " + Given(rail.height, separator) + times + Mm(rail.rail.length, separator));
    }
    for (std::size_t i = 0; i < leaf.topRail.size(); ++i) {
        lines.push_back("  Top rail" + (leaf.topRail.size() > 1 ? " " + std::to_string(i + 1) : std::string()) + times +
                        Mm(leaf.topRail[i].length, separator) + " along its centre line" +
                        (leaf.topRail.size() > 1 ? ", mitred at the ridge" : ""));
    }
    for (const calc::GatePicket& picket : leaf.pickets) {
        lines.push_back("  Picket " + calc::IntegerText(picket.number) + times + Mm(picket.length, separator) + ", cut " +
                        Mm(picket.cutLength, separator) + ", top cut " +
                        (picket.cutAngle ? Degrees(*picket.cutAngle, separator) : std::string("two slopes (at the ridge or valley)")) +
                        ", at x " + Mm(picket.x, separator));
    }
    return lines;
}

std::string HolesText(const calc::GateRailPiece& piece, std::string_view separator) {
    std::string text;
    for (const calc::GateHole& hole : piece.holes) {
        text += (text.empty() ? " picket " : ", picket ") + calc::IntegerText(hole.picket) + " at " +
                HundredthsText(hole.position, separator) + " (slot " + HundredthsText(hole.slotLength, separator) + ")";
    }
    return text.empty() ? " no holes" : text;
}

std::vector<std::string> PunchLines(const calc::GateLeaf& leaf, std::string_view separator) {
    std::vector<std::string> lines;
    if (leaf.bottomRail) lines.push_back("  Bottom rail:" + HolesText(*leaf.bottomRail, separator));
    for (const calc::GateMiddleRail& rail : leaf.middleRails) {
        lines.push_back("  Middle rail at " + Given(rail.height, separator) + ":" + HolesText(rail.rail, separator));
    }
    for (std::size_t i = 0; i < leaf.topRail.size(); ++i) {
        lines.push_back("  Top rail" + (leaf.topRail.size() > 1 ? " " + std::to_string(i + 1) : std::string()) + ":" +
                        HolesText(leaf.topRail[i], separator));
    }
    return lines;
}

}  // namespace

std::vector<std::string> GateLines(const Job& job, std::size_t index, const calc::WholeGate& computed, std::string_view separator) {
    const JobGate& gate = job.gates[index];
    const calc::GateInput& in = gate.input;
    std::string heading = "Gate " + gate.name + ", quantity " + calc::IntegerText(gate.quantity) + ", " +
                          (in.leaves == 2 ? "two leaves" : "one leaf") + ", " + calc::ShapeKeyword(in.shape) + ", ";
    heading += in.face > 0 ? "frame " + job.profiles[gate.frameProfile].name + " (face " + Given(in.face, separator) + "), "
                           : std::string("frameless, ");
    heading += "pickets " + job.profiles[gate.picketProfile].name;
    std::vector<std::string> lines{heading};
    lines.push_back("Opening " + Given(in.opening, separator) + ", span " + Mm(computed.span, separator) + ", leaf width " +
                    Mm(computed.leafWidth, separator));
    for (std::size_t l = 0; l < computed.leaves.size(); ++l) {
        const calc::GateLeaf& leaf = computed.leaves[l];
        lines.push_back("Leaf " + std::to_string(l + 1) + ", from " + Mm(leaf.from, separator) + " to " + Mm(leaf.to, separator) + ": " +
                        std::to_string(leaf.pickets.size()) + " pickets, clear gap " + Mm(leaf.clearGap, separator));
        for (std::string& line : MemberLines(leaf, gate.quantity, separator)) lines.push_back(std::move(line));
    }
    for (const GateMaterial& material : GateMaterials(job, index, computed)) {
        std::string line = "Profile " + job.profiles[material.profile].name + " per gate: " + Mm(material.length, separator);
        if (material.mass) line += ", " + HundredthsText(*material.mass, separator) + " kg";
        if (material.price) line += ", price " + HundredthsText(*material.price, separator);
        lines.push_back(line);
    }
    if (in.face > 0) {
        for (std::size_t l = 0; l < computed.leaves.size(); ++l) {
            lines.push_back("Punch schedule, leaf " + std::to_string(l + 1) +
                            " (marks from each rail's left end along its centre line, on the flat bar):");
            for (std::string& line : PunchLines(computed.leaves[l], separator)) lines.push_back(std::move(line));
        }
    }
    return lines;
}

}  // namespace formats
