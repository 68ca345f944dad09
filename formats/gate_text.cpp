/*
 * Writes a computed gate as lines of text, with wording taken from the presentation's messages and
 * lengths formatted by JobWords. GateLines sets the order: heading, opening, the leaves with their
 * members, the materials, and finally the holes to punch if the gate has a frame. MemberLines and
 * PunchLines go through the rails of a leaf in the same order and take the names from the same
 * helpers, so a cut piece can be matched with its hole list. Both return fresh lines, which
 * GateLines moves into its own list.
 */
#include "gate_text.h"

#include <algorithm>

#include "number_text.h"
#include "shortest_number.h"

namespace formats {
namespace {

using catalogue::Message;

std::string Degrees(double x, std::string_view separator) { return HundredthsText(x, separator) + "°"; }

// "Top rail", or "Top rail 2" of a rail in pieces.
std::string TopRailName(std::size_t piece, std::size_t pieces, const JobWords& words) {
    // The number counts from 1 and appears only when there is something to tell apart: index 1 of
    // 3 pieces adds " 2", a single piece adds nothing.
    return words.presentation.Text(Message::GateTopRail) + (pieces > 1 ? " " + std::to_string(piece + 1) : std::string());
}

std::string MiddleRailName(const calc::GateMiddleRail& rail, std::string_view separator, const JobWords& words) {
    // The height serves as the rail's name, since a leaf can have several middle rails. It is
    // written as a given length, not a computed one.
    return words.presentation.Fill(Message::GateMiddleRail, {words.Given(rail.height, separator)});
}

// Each member of one leaf, how many of it the job cuts (one per gate made), its length and cuts.
std::vector<std::string> MemberLines(const calc::GateLeaf& leaf, std::int32_t quantity, std::string_view separator,
                                     const JobWords& words) {
    const Presentation& say = words.presentation;
    // The same count goes on every line: two leaves list their members separately, so a member is
    // needed once for each gate made, not once per leaf.
    const std::string times = calc::IntegerText(quantity);
    const auto length = [&](double x) { return words.Length(x, separator); };
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < leaf.stiles.size(); ++i) {
        const calc::GateStile& stile = leaf.stiles[i];
        // Relies on the order of the stiles: the first is named left and any later one right. The
        // length listed is that of the longer edge, as the piece must reach it before the slanted
        // cut; edges of 1450 and 1500 give 1500.
        lines.push_back(say.Fill(i == 0 ? Message::GateLeftStile : Message::GateRightStile,
                                 {times, length(std::max(stile.leftEdge, stile.rightEdge)), length(stile.leftEdge),
                                  length(stile.rightEdge), Degrees(stile.cutAngle, separator)}));
    }
    if (leaf.bottomRail) lines.push_back(say.Fill(Message::GateMember, {say.Text(Message::GateBottomRail), times, length(leaf.bottomRail->length)}));
    for (const calc::GateMiddleRail& rail : leaf.middleRails) {
        lines.push_back(say.Fill(Message::GateMember, {MiddleRailName(rail, separator, words), times, length(rail.rail.length)}));
    }
    for (std::size_t i = 0; i < leaf.topRail.size(); ++i) {
        // The name and length are followed by a note on how the length is measured, and by the
        // mitre note only if the rail is in several pieces, as a single piece has no joint to its
        // neighbour.
        lines.push_back(say.Fill(Message::GateMember, {TopRailName(i, leaf.topRail.size(), words), times, length(leaf.topRail[i].length)}) +
                        say.Text(Message::GateAlongCentre) + (leaf.topRail.size() > 1 ? say.Text(Message::GateMitred) : ""));
    }
    for (const calc::GatePicket& picket : leaf.pickets) {
        // Lists both the picket's length and its cut length. Without a single cut angle the text
        // for two slopes takes the angle's place, so the message gets the same number of values
        // either way.
        lines.push_back(say.Fill(Message::GatePicket,
                                 {calc::IntegerText(picket.number), times, length(picket.length), length(picket.cutLength),
                                  picket.cutAngle ? Degrees(*picket.cutAngle, separator) : say.Text(Message::GateTwoSlopes),
                                  length(picket.x)}));
    }
    return lines;
}

std::string HolesText(const calc::GateRailPiece& piece, std::string_view separator, const JobWords& words) {
    std::string text;
    for (const calc::GateHole& hole : piece.holes) {
        // The comma depends on the text so far, so none stands before the first hole.
        text += (text.empty() ? "" : ",") + words.presentation.Fill(Message::GateHole, {calc::IntegerText(hole.picket),
                                                                                       words.Figure(hole.position, separator),
                                                                                       words.Figure(hole.slotLength, separator)});
    }
    // A rail with no holes gets a message of its own, so its line doesn't end in nothing.
    return text.empty() ? words.presentation.Text(Message::GateNoHoles) : text;
}

// Gives one line per rail or rail piece. Stiles and pickets don't appear, because holes are kept
// only for rails.
std::vector<std::string> PunchLines(const calc::GateLeaf& leaf, std::string_view separator, const JobWords& words) {
    const Presentation& say = words.presentation;
    std::vector<std::string> lines;
    if (leaf.bottomRail) lines.push_back(say.Fill(Message::GateHoles, {say.Text(Message::GateBottomRail), HolesText(*leaf.bottomRail, separator, words)}));
    for (const calc::GateMiddleRail& rail : leaf.middleRails) {
        lines.push_back(say.Fill(Message::GateHoles, {MiddleRailName(rail, separator, words), HolesText(rail.rail, separator, words)}));
    }
    for (std::size_t i = 0; i < leaf.topRail.size(); ++i) {
        lines.push_back(say.Fill(Message::GateHoles, {TopRailName(i, leaf.topRail.size(), words), HolesText(leaf.topRail[i], separator, words)}));
    }
    return lines;
}

}  // namespace

std::vector<std::string> GateLines(const job::Job& job, std::size_t index, const calc::WholeGate& computed, std::string_view separator,
                                   const JobWords& words) {
    const Presentation& say = words.presentation;
    // The index must name a gate of the job, and computed must belong to that gate; the index is
    // used again below for the materials.
    const job::JobGate& gate = job.gates[index];
    const calc::GateInput& in = gate.input;
    // A face width above 0 is what makes a gate framed. The frame profile is looked up only then,
    // so a frameless gate's frameProfile is never used as an index here.
    const std::string frame = in.face > 0 ? say.Fill(Message::GateFrame, {job.profiles[gate.frameProfile].name, words.Given(in.face, separator)})
                                          : say.Text(Message::GateFrameless);
    // Exactly two leaves select the two-leaf wording; any other count reads as one. If
    // words.chosen is false the shape appears as its keyword instead of its name in the
    // presentation.
    std::vector<std::string> lines{say.Fill(Message::GateHeading,
                                            {gate.name, calc::IntegerText(gate.quantity),
                                             say.Text(in.leaves == 2 ? Message::GateTwoLeaves : Message::GateOneLeaf),
                                             words.chosen ? say.ShapeName(in.shape) : std::string(calc::ShapeKeyword(in.shape)), frame,
                                             job.profiles[gate.picketProfile].name})};
    lines.push_back(say.Fill(Message::GateOpening, {words.Given(in.opening, separator), words.Length(computed.span, separator),
                                                    words.Length(computed.leafWidth, separator)}));
    for (std::size_t l = 0; l < computed.leaves.size(); ++l) {
        const calc::GateLeaf& leaf = computed.leaves[l];
        // Leaves are numbered from 1 here and again in the punching part, so both headings refer
        // to the same leaf.
        lines.push_back(say.Fill(Message::GateLeaf, {std::to_string(l + 1), words.Length(leaf.from, separator), words.Length(leaf.to, separator),
                                                     std::to_string(leaf.pickets.size()), words.Length(leaf.clearGap, separator)}));
        // The reference is not const because a const string would be copied by the move instead of
        // handed over.
        for (std::string& line : MemberLines(leaf, gate.quantity, separator, words)) lines.push_back(std::move(line));
    }
    for (const job::GateMaterial& material : job::GateMaterials(job, index, computed)) {
        std::string line = say.Fill(Message::GateProfile, {job.profiles[material.profile].name, words.Length(material.length, separator)});
        // Mass and price are tested for presence, not for value, so a figure of 0 is still
        // printed. The comma before the mass is added here, whereas the price message is appended
        // as it stands.
        if (material.mass) line += ", " + say.Fill(Message::UnitKilograms, {HundredthsText(*material.mass, separator)});
        if (material.price) line += say.Fill(Message::GatePrice, {HundredthsText(*material.price, separator)});
        lines.push_back(line);
    }
    // Hole lists come after the materials in a second pass over the leaves, which keeps punching
    // apart from cutting. A frameless gate skips them, heading included.
    if (in.face > 0) {
        for (std::size_t l = 0; l < computed.leaves.size(); ++l) {
            lines.push_back(say.Fill(Message::GatePunch, {std::to_string(l + 1)}));
            for (std::string& line : PunchLines(computed.leaves[l], separator, words)) lines.push_back(std::move(line));
        }
    }
    return lines;
}

}  // namespace formats
