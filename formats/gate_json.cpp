/*
 * Turns a computed gate into a JSON tree from the inside out: holes into rails, rails and pickets
 * into leaves, leaves and materials into the gate. Keys come out in the order written here,
 * because ordered_json keeps insertion order. Values that don't apply are written as null, not
 * dropped, so a reader finds the same keys in every object of a kind.
 */
#include "gate_json.h"

namespace formats {
namespace {

using Json = nlohmann::ordered_json;

Json Holes(const calc::GateRailPiece& piece) {
    // Starts as an explicit array so that a piece without holes gives [] and not null, which a
    // default Json would be.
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
        // The rail's length and holes are written beside its height, not nested as Rail would have
        // them.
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

nlohmann::ordered_json GateJson(const job::Job& job, std::size_t index, const calc::WholeGate& computed) {
    // The index must name a gate of this job, and computed must be the result for that same gate;
    // neither is checked here.
    const job::JobGate& gate = job.gates[index];
    Json leaves = Json::array(), materials = Json::array();
    for (const calc::GateLeaf& leaf : computed.leaves) leaves.push_back(Leaf(leaf));
    for (const job::GateMaterial& material : job::GateMaterials(job, index, computed)) {
        // A material refers to its profile by index into the job's profiles; the output carries
        // the name instead. Mass and price are null when absent, so a real 0 stays visible.
        materials.push_back({{"profile", job.profiles[material.profile].name},
                             {"length", material.length},
                             {"mass", material.mass ? Json(*material.mass) : Json(nullptr)},
                             {"price", material.price ? Json(*material.price) : Json(nullptr)}});
    }
    return {{"name", gate.name},          {"quantity", gate.quantity}, {"span", computed.span},
            {"leafWidth", computed.leafWidth}, {"leaves", leaves},          {"materials", materials}};
}

}  // namespace formats
