/*
 * Puts lengths and gate member names into the words and units a job's texts use. The length
 * methods differ in the millimetre text they prepare and in whether a unit goes with it, and leave
 * the wording to Presentation. MemberName splits a stored English name into leaf number and kind,
 * and KindName translates the kind.
 */
#include "job_words.h"

#include <optional>

#include "number_text.h"
#include "shortest_number.h"

namespace formats {
namespace {

// The member's kind in words: "picket 3", "left stile", "top rail 2" and so on.
std::string KindName(std::string_view kind, const Presentation& say) {
    using catalogue::Message;
    // Matches a kind that ends in a number and passes the rest on as text: "middle rail 2" fills
    // the message with "2". The names given to it end in a space, so a plain "top rail" does not
    // match here and has its own message above.
    const auto numbered = [&](std::string_view name, Message message) -> std::optional<std::string> {
        if (!kind.starts_with(name)) return std::nullopt;
        return say.Fill(message, {kind.substr(name.size())});
    };
    if (kind == "left stile") return say.Text(Message::MemberNameLeftStile);
    if (kind == "right stile") return say.Text(Message::MemberNameRightStile);
    if (kind == "bottom rail") return say.Text(Message::MemberNameBottomRail);
    if (kind == "top rail") return say.Text(Message::MemberNameTopRail);
    if (auto name = numbered("top rail ", Message::MemberNameTopRailPiece)) return *name;
    if (auto name = numbered("middle rail ", Message::MemberNameMiddleRail)) return *name;
    if (auto name = numbered("picket ", Message::MemberNamePicket)) return *name;
    // A kind not listed stays as it is, so a new one shows up untranslated instead of being lost.
    return std::string(kind);
}

}  // namespace

std::string JobWords::Length(double millimetres, std::string_view separator) const {
    return presentation.Length(millimetres, HundredthsText(millimetres, separator));
}

std::string JobWords::Given(double millimetres, std::string_view separator) const {
    return presentation.Length(millimetres, calc::FloatText(millimetres, separator));
}

std::string JobWords::Figure(double millimetres, std::string_view separator) const {
    // The inch text is chosen here directly because a bare figure must not carry the unit that
    // presentation.Length adds.
    if (presentation.InInches()) return calc::InchText(millimetres, presentation.inches);
    return HundredthsText(millimetres, separator);
}

}  // namespace formats

namespace formats {

std::string JobWords::MemberName(const std::string& member) const {
    const std::string_view leaf = "leaf ";
    // The search starts after "leaf ", so it finds the space behind the leaf number: in "leaf 1
    // middle rail 2" it is at 6, giving "1" and "middle rail 2". A name without that space is
    // returned unchanged.
    const std::size_t space = member.find(' ', leaf.size());
    if (!chosen || !member.starts_with(leaf) || space == std::string::npos) return member;
    const std::string_view name = member;
    return presentation.Fill(catalogue::Message::MemberNameLeaf,
                             {name.substr(leaf.size(), space - leaf.size()), KindName(name.substr(space + 1), presentation)});
}

}  // namespace formats
