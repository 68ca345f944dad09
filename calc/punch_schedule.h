// Where each picket's hole is punched in each rail of a leaf, and how long each rail is cut.
#pragma once

#include <vector>

#include "gate_top_line.h"
#include "whole_gate.h"

namespace calc {

/// One leaf's field between its stiles' inner faces, in distances e from the top line's left end.
struct LeafField {
    double from = 0;        ///< e of the left stile's inner face
    double to = 0;          ///< e of the right stile's inner face
    double face = 0;        ///< f
    double thickness = 0;   ///< t
    std::vector<double> pickets;  ///< e of each picket's centre line, left to right
    std::vector<double> holes;    ///< each picket's distance from the field's left end
    std::vector<bool> leftOfCentre;  ///< each picket left of the gate's centre, or on it (counted, not measured)
};

/// The bottom or a middle rail: straight, F long, the holes at the pickets' distances.
GateRailPiece StraightRail(const LeafField& field);

/// The top rail between the stiles, following the top line: one piece, or two mitred at a
/// roof's ridge strictly inside the field. Each picket's hole lies where its centre line meets
/// the underside; its mark is the centre line's length from the piece's left end to that point's
/// foot on it (along the same normal), the slot runs between the feet of the picket's two faces.
std::vector<GateRailPiece> TopRail(const GateTopLine& line, const LeafField& field);

}  // namespace calc
