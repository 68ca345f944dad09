/*
 * Turns a refused panel's reason and figures into one sentence: the reason picks the message, and
 * the front's two wording functions supply the field names and lengths that fill it.
 */
#include "panel_refusal_text.h"

#include "number_text.h"
#include "spin_rule.h"

namespace formats {

std::string PanelRefusalText(const calc::PanelRefusal& refusal, const PanelWording& wording, const Words& words) {
    using Reason = calc::PanelRefusalReason;
    using catalogue::Message;
    switch (refusal.reason) {
        // Handed on as it came; neither wording nor words has a say in it.
        case Reason::FieldsFail: return refusal.message;
        case Reason::NoSpan:
            return words.Fill(Message::RefusalNoSpan,
                              {wording.field(calc::PanelField::Width), wording.field(calc::PanelField::Thickness)});
        case Reason::MoreThanSemicircle: return words.Text(Message::RefusalSemicircle);
        case Reason::NoGapCountKeepsMaxGap:
            return words.Fill(Message::RefusalMaxGap, {calc::IntegerText(calc::kSpinMaxValue), wording.length(refusal.figure),
                                                       wording.field(refusal.field), wording.length(refusal.given)});
        case Reason::RailNotBelowRadius:
            return words.Fill(Message::RefusalRail,
                              {wording.field(refusal.field), wording.length(refusal.given), wording.length(refusal.figure)});
    }
    // Reached only by a reason without a case above; the text is then empty.
    return {};
}

}  // namespace formats
