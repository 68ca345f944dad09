#include "gate_json.h"

namespace formats {
namespace {

using Json = nlohmann::ordered_json;

Json Holes(const calc::GateRailPiece& piece) {
    Json holes = Json::array();
    for (const calc::GateHole& hole : piece.holes) {
        holes.push_back({{"picket", hole.picket}, {"position", hole.position}, {"slotLength", hole.slotLength}});
    }
    return holes;
}

Json Rail(const calc::GateRailPiece& piece) { return {{"length", piece.length}, {"holes", Holes(piece)}}; }

Json Leaf(const calc::GateLeaf& leaf) {
    Json pickets = Json::array(), stiles = Json::array(), middle = Json::array(), top = Json::array();
    for (const calc::GatePicket& picket : leaf.pickets) {
        pickets.push_back({{"number", picket.number},
                           {"x", picket.x},
                           {"length", picket.length},
                           {"cutLength", picket.cutLength},
                           {"cutAngle", picket.cutAngle ? Json(*picket.cutAngle) : Json(nullptr)}});
    }
    for (const calc::GateStile& stile : leaf.stiles) {
        stiles.push_back({{"x", stile.x}, {"leftEdge", stile.leftEdge}, {"rightEdge", stile.rightEdge}, {"cutAngle", stile.cutAngle}});
    }
    for (const calc::GateMiddleRail& rail : leaf.middleRails) {
        middle.push_back({{"height", rail.height}, {"length", rail.rail.length}, {"holes", Holes(rail.rail)}});
    }
    for (const calc::GateRailPiece& piece : leaf.topRail) top.push_back(Rail(piece));
    return {{"from", leaf.from},
            {"to", leaf.to},
            {"clearGap", leaf.clearGap},
            {"pickets", pickets},
            {"stiles", stiles},
            {"bottomRail", leaf.bottomRail ? Rail(*leaf.bottomRail) : Json(nullptr)},
            {"middleRails", middle},
            {"topRail", leaf.topRail.empty() ? Json(nullptr) : Json{{"pieces", top}}}};
}

}  // namespace

nlohmann::ordered_json GateJson(const std::string& name, std::int32_t quantity, const calc::WholeGate& gate) {
    Json leaves = Json::array();
    for (const calc::GateLeaf& leaf : gate.leaves) leaves.push_back(Leaf(leaf));
    return {{"name", name}, {"quantity", quantity}, {"span", gate.span}, {"leafWidth", gate.leafWidth}, {"leaves", leaves}};
}

}  // namespace formats
