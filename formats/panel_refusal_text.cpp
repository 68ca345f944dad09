/*
 * Picks one sentence by the refusal's reason and fills it through the two PanelWording callbacks.
 * Both must be set, since calling an empty std::function throws. FieldsFail and MoreThanSemicircle
 * call neither: the first hands back the refusal's own message, the second is fixed text.
 */
#include "panel_refusal_text.h"

#include "number_text.h"
#include "spin_rule.h"

namespace formats {

std::string PanelRefusalText(const calc::PanelRefusal& refusal, const PanelWording& wording) {
    using Reason = calc::PanelRefusalReason;
    switch (refusal.reason) {
        case Reason::FieldsFail: return refusal.message;
        case Reason::NoSpan:
            return "a circular arc needs room between the end bars: " + wording.field(calc::PanelField::Width) +
                   " must be larger than " + wording.field(calc::PanelField::Thickness);
        case Reason::MoreThanSemicircle:
            return "a circular arc can rise at most half the span between the end bars' centre lines, "
                   "(width - thickness) / 2: more than a semicircle cannot stand on upright bars";
        case Reason::NoGapCountKeepsMaxGap:
            // Here figure is the gap still left at kSpinMaxValue gaps and given is the limit it
            // exceeds.
            return "even " + calc::IntegerText(calc::kSpinMaxValue) + " gaps leave a clear gap of " +
                   wording.length(refusal.figure) + ", more than " + wording.field(refusal.field) + " " +
                   wording.length(refusal.given);
        case Reason::RailNotBelowRadius:
            return wording.field(refusal.field) + " " + wording.length(refusal.given) + " is not below the radius of the concave arc, " +
                   wording.length(refusal.figure);
    }
    // Reached only if reason holds none of the listed values.
    return {};
}

}  // namespace formats
