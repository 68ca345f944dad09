/*
 * Words the refusals of a bar cutting plan, a gate and a whole job. JobPlanRefusalText names the
 * panel, gate or piece first and then lets PanelRefusalText, GateRefusalText or PieceRefusalText
 * finish the sentence. StockPlanRefusalText shares PieceRefusalText, so both kinds of plan
 * describe an uncuttable piece in the same words. Indexes in a job refusal point into the job
 * passed beside it, so the two must belong together.
 */
#include "plan_refusal_text.h"

#include "number_text.h"
#include "panel_refusal_text.h"
#include "shortest_number.h"

namespace formats {
namespace {

// The separator is the decimal mark. Panel refusals in a job do not come through here: kJobWording
// writes their lengths with ShortestText, always with a point.
std::string Millimetres(double x, std::string_view separator) { return calc::FloatText(x, separator) + " mm"; }

// The reason a piece cannot be cut, after its name; tooLongTail follows the stock length.
std::string PieceRefusalText(job::PieceRefusalReason reason, double length, double stockLength, std::string_view separator,
                             const std::string& tooLongTail) {
    // Each text starts with a space because the caller has already written the piece's name.
    // NotAboveZero uses neither stockLength nor tooLongTail, so callers may pass both for either
    // reason.
    switch (reason) {
        case job::PieceRefusalReason::NotAboveZero:
            return " would be cut at " + Millimetres(length, separator) + " (length plus allowance), which cannot be cut";
        case job::PieceRefusalReason::LongerThanStock:
            return " needs " + Millimetres(length, separator) + " (length plus allowance), longer than the stock length " +
                   Millimetres(stockLength, separator) + tooLongTail;
    }
    return {};
}

std::string PanelName(const job::Job& job, std::size_t panel) { return "panel \"" + job.panels[panel].name + "\""; }

std::string GateName(const job::Job& job, std::size_t gate) { return "gate \"" + job.gates[gate].name + "\""; }

// Whose piece it is, for a message: panel "X": bar 3, gate "X": leaf 1 picket 3, piece "X".
std::string PieceWho(const job::Job& job, const job::JobPiece& piece) {
    // The field panel is an index whose list depends on source: job.panels for a bar, job.gates
    // for a gate member, job.pieces for a loose piece. Reading it against another list would name
    // the wrong thing.
    switch (piece.source) {
        case job::PieceSource::PanelBar: return PanelName(job, piece.panel) + ": bar " + calc::IntegerText(piece.bar);
        case job::PieceSource::GateMember: return GateName(job, piece.panel) + ": " + piece.member;
        case job::PieceSource::LoosePiece: return "piece \"" + job.pieces[piece.panel].name + "\"";
    }
    return {};
}

// How a job words a refused panel: the job file's keys, lengths as given in millimetres.
const PanelWording kJobWording{
    [](calc::PanelField field) -> std::string {
        // These are the job file's keys, so they must match its spelling exactly. The explicit
        // std::string return type is needed because the closing empty braces give the compiler
        // nothing to deduce from.
        switch (field) {
            case calc::PanelField::MaxGap: return "maxGap";
            case calc::PanelField::RailHeight: return "railHeight";
            case calc::PanelField::Width: return "width";
            case calc::PanelField::EndHeight: return "endHeight";
            case calc::PanelField::Rise: return "rise";
            case calc::PanelField::Thickness: return "thickness";
            case calc::PanelField::Allowance: return "allowance";
        }
        return {};
    },
    [](double millimetres) { return ShortestText(millimetres) + " mm"; }};

}  // namespace

std::string StockPlanRefusalText(const job::StockPlanRefusal& refusal, std::string_view separator) {
    // Stays empty when no other bar is too long, so the sentence then ends at the stock length.
    // With alsoTooLong holding 4 and 7 it becomes "; bars 4, 7 are too long as well"; with 4
    // alone, "; bar 4 is too long as well".
    std::string others;
    const std::size_t count = refusal.alsoTooLong.size();
    if (count > 0) {
        others += count == 1 ? "; bar " : "; bars ";
        for (std::size_t i = 0; i < count; ++i) others += (i > 0 ? ", " : "") + calc::IntegerText(refusal.alsoTooLong[i]);
        others += count == 1 ? " is too long as well" : " are too long as well";
    }
    return "bar " + calc::IntegerText(refusal.piece.bar) +
           PieceRefusalText(refusal.reason, refusal.piece.length, refusal.stockLength, separator, others);
}

std::string GateRefusalText(const calc::GateRefused& refused, std::string_view separator) {
    // What figure measures depends on the reason: a field width, half the span, a radius or a rail
    // height. NoSpan and LeafCannotStand do not print it.
    const std::string figure = Millimetres(refused.figure, separator);
    switch (refused.reason) {
        case calc::GateRefusal::NoSpan: return "the hinge and latch gaps leave no span between the posts";
        case calc::GateRefusal::LeafCannotStand: return "the two leaves cannot stand: the span is not wider than the centre gap";
        case calc::GateRefusal::NoField: return "no field between the stiles: the leaf width less two frame faces is " + figure;
        case calc::GateRefusal::CircleTooHigh:
            return "a circular arc can rise at most half the span, " + figure + ": more than a semicircle cannot stand on the stiles";
        case calc::GateRefusal::UndersideFolds:
            return "the top rail's underside would fold: the frame face must be below the top line's smallest radius of curvature, " +
                   figure;
        case calc::GateRefusal::PicketsDoNotFit: return "the pickets are together wider than the field between the stiles, " + figure;
        case calc::GateRefusal::MiddleRailOutside:
            return "the middle rail at " + figure + " does not fit between the bottom rail and the top rail's underside";
        case calc::GateRefusal::NoPicketCountKeepsGap:
            return "no number of pickets up to " + calc::IntegerText(calc::kMostPicketsPerLeaf) +
                   " per leaf keeps every clear gap within maxGap in a field of " + figure;
    }
    return {};
}

std::string JobPlanRefusalText(const job::Job& job, const job::JobPlanRefusal& refusal, std::string_view separator) {
    // The refusal is a variant of panel, gate and piece. The first two are tested, and the
    // std::get below takes what remains, so a further alternative needs its own branch here or
    // that call throws.
    if (const auto* panel = std::get_if<job::JobPanelRefused>(&refusal)) {
        return PanelName(job, panel->panel) + ": " + PanelRefusalText(panel->refusal, kJobWording);
    }
    if (const auto* gate = std::get_if<job::JobGateRefused>(&refusal)) {
        return GateName(job, gate->gate) + ": " + GateRefusalText(gate->refused, separator);
    }
    const auto& piece = std::get<job::JobPieceRefused>(refusal);
    const job::JobProfile& profile = job.profiles[piece.profile];
    // The stock length comes from the piece's profile, so the tail names that profile: a loose
    // piece "X" of 6010 mm reads: piece "X" needs 6010 mm (length plus allowance), longer than the
    // stock length 6000 mm of profile "Y".
    return PieceWho(job, piece.piece) + PieceRefusalText(piece.reason, piece.piece.cutLength, profile.stockLength, separator,
                                                         " of profile \"" + profile.name + "\"");
}

}  // namespace formats
