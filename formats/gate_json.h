// A computed whole gate as JSON: the figures of both leaves, every member and every hole.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "job/job_plan.h"
#include "whole_gate.h"

namespace formats {

/// {name, quantity, span, leafWidth, leaves: [{from, to, clearGap, pickets: [{number, x, length,
/// cutLength, cutAngle}], stiles: [{x, leftEdge, rightEdge, cutAngle}], bottomRail: {length,
/// holes}, middleRails: [{height, length, holes}], topRail: {pieces: [{length, holes}]}}]}, each
/// hole {picket, position, slotLength}, and materials: [{profile, length, mass, price}] of one
/// gate. A frameless gate has no stiles and null rails.
nlohmann::ordered_json GateJson(const job::Job& job, std::size_t gate, const calc::WholeGate& computed);

}  // namespace formats
