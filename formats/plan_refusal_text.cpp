/*
 * Words the refusals of the planning, from the outside in: first whose piece, panel or gate it is,
 * then why it fails. Bars of a single panel and pieces of a job share PieceRefusalText and differ
 * only in the name put first and the tail put last. A refused panel inside a job goes to
 * PanelRefusalText with the job file's own wording. Refusals carry indexes rather than names, so
 * the job passed in must be the one that was planned.
 */
#include "plan_refusal_text.h"

#include "job_words.h"
#include "number_text.h"
#include "panel_refusal_text.h"
#include "shortest_number.h"

namespace formats {
namespace {

using catalogue::Message;

// The unit is the same in every language; only the decimal separator varies.
std::string Millimetres(double x, std::string_view separator) { return calc::FloatText(x, separator) + " mm"; }

// Why a piece cannot be cut, whose piece it is first; tooLongTail follows the stock length.
std::string PieceRefusalText(const std::string& who, job::PieceRefusalReason reason, double length, double stockLength,
                             std::string_view separator, const std::string& tooLongTail, const Words& words) {
    // The tail is used only for a piece longer than the stock; for one not above zero it is
    // dropped.
    switch (reason) {
        case job::PieceRefusalReason::NotAboveZero:
            return words.Fill(Message::PlanNotAboveZero, {who, Millimetres(length, separator)});
        case job::PieceRefusalReason::LongerThanStock:
            return words.Fill(Message::PlanLongerThanStock,
                              {who, Millimetres(length, separator), Millimetres(stockLength, separator), tooLongTail});
    }
    return {};
}

// The index is not checked; it must come from a refusal of this same job.
std::string PanelName(const job::Job& job, std::size_t panel, const Words& words) {
    return words.Fill(Message::PlanPanel, {job.panels[panel].name});
}

std::string GateName(const job::Job& job, std::size_t gate, const Words& words) {
    return words.Fill(Message::PlanGate, {job.gates[gate].name});
}

// A gate member as the plan keeps it ("leaf 1 picket 3"), in the words' language.
std::string MemberName(const std::string& member, const Words& words) {
    // Without a language the stored name is already the wanted text. Otherwise a JobWords is set
    // up for this one call, to borrow its translation of member names.
    if (!words.language) return member;
    JobWords said;
    said.presentation.language = *words.language;
    said.chosen = true;
    return said.MemberName(member);
}

// Whose piece it is, for a message: panel "X": bar 3, gate "X": leaf 1 picket 3, piece "X".
std::string PieceWho(const job::Job& job, const job::JobPiece& piece, const Words& words) {
    // The source decides which list piece.panel points into: job.panels for a bar, job.gates for a
    // gate member, job.pieces for a loose piece. Reading it against the wrong list would name the
    // wrong thing or run past the end.
    switch (piece.source) {
        case job::PieceSource::PanelBar:
            return words.Fill(Message::PlanNamed, {PanelName(job, piece.panel, words),
                                                   words.Fill(Message::PlanBar, {calc::IntegerText(piece.bar)})});
        case job::PieceSource::GateMember:
            return words.Fill(Message::PlanNamed, {GateName(job, piece.panel, words), MemberName(piece.member, words)});
        case job::PieceSource::LoosePiece: return words.Fill(Message::PlanPiece, {job.pieces[piece.panel].name});
    }
    return {};
}

// How a job words a refused panel: the job file's keys, lengths as given in millimetres.
const PanelWording kJobWording{
    [](calc::PanelField field) -> std::string {
        // These are keys as they stand in the job file, so they stay the same in every language
        // and the reader can find them there.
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

// The sentence is about refusal.piece; the other bars that are too long only appear in its tail.
// With 4 and 7 in alsoTooLong the list is "4, 7" and takes the plural message; with 4 alone, the
// singular; with none the tail is empty.
std::string StockPlanRefusalText(const job::StockPlanRefusal& refusal, std::string_view separator, const Words& words) {
    std::string others;
    const std::size_t count = refusal.alsoTooLong.size();
    if (count > 0) {
        std::string bars;
        for (std::size_t i = 0; i < count; ++i) bars += (i > 0 ? ", " : "") + calc::IntegerText(refusal.alsoTooLong[i]);
        others = words.Fill(count == 1 ? Message::PlanAlsoOne : Message::PlanAlsoMany, {bars});
    }
    return PieceRefusalText(words.Fill(Message::PlanBar, {calc::IntegerText(refusal.piece.bar)}), refusal.reason,
                            refusal.piece.length, refusal.stockLength, separator, others, words);
}

std::string GateRefusalText(const calc::GateRefused& refused, std::string_view separator, const Words& words) {
    // Formatted once for all cases. What it measures depends on the reason, and the first two
    // reasons do not use it.
    const std::string figure = Millimetres(refused.figure, separator);
    switch (refused.reason) {
        case calc::GateRefusal::NoSpan: return words.Text(Message::GateRefusalNoSpan);
        case calc::GateRefusal::LeafCannotStand: return words.Text(Message::GateRefusalLeafCannotStand);
        case calc::GateRefusal::NoField: return words.Fill(Message::GateRefusalNoField, {figure});
        case calc::GateRefusal::CircleTooHigh: return words.Fill(Message::GateRefusalCircleTooHigh, {figure});
        case calc::GateRefusal::UndersideFolds: return words.Fill(Message::GateRefusalUndersideFolds, {figure});
        case calc::GateRefusal::PicketsDoNotFit: return words.Fill(Message::GateRefusalPicketsDoNotFit, {figure});
        case calc::GateRefusal::MiddleRailOutside: return words.Fill(Message::GateRefusalMiddleRailOutside, {figure});
        // The one message with two values: the limit on pickets per leaf comes before the figure.
        case calc::GateRefusal::NoPicketCountKeepsGap:
            return words.Fill(Message::GateRefusalNoPicketCount, {calc::IntegerText(calc::kMostPicketsPerLeaf), figure});
    }
    return {};
}

std::string JobPlanRefusalText(const job::Job& job, const job::JobPlanRefusal& refusal, std::string_view separator,
                               const Words& words) {
    // The panel's lengths are written by kJobWording, always with a point; separator reaches only
    // the gate and piece texts below.
    if (const auto* panel = std::get_if<job::JobPanelRefused>(&refusal)) {
        return words.Fill(Message::PlanNamed,
                          {PanelName(job, panel->panel, words), PanelRefusalText(panel->refusal, kJobWording, words)});
    }
    if (const auto* gate = std::get_if<job::JobGateRefused>(&refusal)) {
        return words.Fill(Message::PlanNamed, {GateName(job, gate->gate, words), GateRefusalText(gate->refused, separator, words)});
    }
    // By now only this alternative is left. Should the variant gain another, std::get would throw
    // here until it has a branch of its own.
    const auto& piece = std::get<job::JobPieceRefused>(refusal);
    const job::JobProfile& profile = job.profiles[piece.profile];
    // The length shown is cutLength, the one compared with the profile's stock length in this
    // message, and the tail says which profile that is.
    return PieceRefusalText(PieceWho(job, piece.piece, words), piece.reason, piece.piece.cutLength, profile.stockLength,
                            separator, words.Fill(Message::PlanOfProfile, {profile.name}), words);
}

}  // namespace formats
