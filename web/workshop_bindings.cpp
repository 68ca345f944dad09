// The page's workshop panel: the figures calc computes beside the table, the gap count from a
// maximum clear gap, and the drawing's radius. The panel's fields are read by the number rule
// of the edit fields; an empty field asks for nothing.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <string>

#include "max_gap.h"
#include "number_text.h"
#include "panel.h"
#include "page_state.h"
#include "page_words.h"
#include "shortest_number.h"
#include "spin_rule.h"
#include "workshop.h"
#include "workshop_text.h"

namespace {

using emscripten::val;

/// The value of a panel field: none when it is empty, no number, or not above the least.
std::optional<double> FieldNumber(const std::string& text, bool zeroAllowed) {
    if (text.empty()) return std::nullopt;
    return calc::FieldFigure(text, zeroAllowed);
}

/// The panel after a passing computation: its lines (those of gate-bars --workshop) and, per
/// bar, the number, the length as the table writes it and the cut angle. railTooHigh is true
/// when a concave rail is as high as the radius; null when no table is computed. The lines are
/// in the page's language.
val WorkshopView(const std::string& railText, const std::string& massText, const std::string& priceText,
                 const std::string& separator, const std::string& language) {
    if (!page::TableIsComputed()) return val::null();
    const calc::ComputeState& state = page::State();
    const calc::Shape shape = page::ComputedShape();
    const auto gaps = static_cast<std::int32_t>(state.result.rows.size()) - 1;
    val view = val::object();
    view.set("railTooHigh", false);
    const calc::PanelInput input{{}, shape, gaps, std::nullopt, FieldNumber(railText, false),
                                 FieldNumber(massText, true), FieldNumber(priceText, true), true};
    job::WorkshopFigures figures;
    try {
        if (calc::FillPanelFigures(input, state, gaps, figures)) {
            view.set("railTooHigh", true);
        }
    } catch (const calc::FloatingPointError&) {
        // a figure beyond the 64-bit range is left out; the table stands
    }
    val lines = val::array();
    const formats::Presentation presentation = page::PresentationIn(language);
    const std::vector<std::string> all = formats::WorkshopLines(figures, state, separator, presentation);
    for (std::size_t i = 2; i < all.size(); ++i) {  // without the empty line and the heading
        if (all[i] == presentation.Text(catalogue::Message::WorkshopCutAngles)) {
            while (i + 1 < all.size() && all[i + 1].starts_with("   ")) ++i;  // the angles go beside the rows
            continue;
        }
        lines.call<void>("push", all[i]);
    }
    view.set("lines", lines);
    val bars = val::array();
    for (std::size_t i = 0; i < state.result.rows.size(); ++i) {
        const calc::BarRow& row = state.result.rows[i];
        val bar = val::object();
        bar.set("number", row.number);
        bar.set("length", calc::FormatField(row.length, separator));
        bar.set("cutAngle", formats::CutAngleText(figures.data, i, separator));
        bars.call<void>("push", bar);
    }
    view.set("bars", bars);
    view.set("circle", calc::RoutineOf(shape) == calc::BarRoutine::Circle);
    return view;
}

/// The gap count that keeps the clear gap at most the max-gap field's value, as the spin
/// field's text; or why not: {refusal: "needsWidth" | "notPositive"}, {tooSmall: [the most
/// gaps, the gap asked for, the gap they leave]} (the page says it in its words), {failure}.
val GapsForMaxGap(const std::string& widthText, const std::string& thicknessText, const std::string& maxGapText,
                  const std::string& separator) {
    val answer = val::object();
    const calc::FieldValue width = calc::EvaluateFieldText(widthText);
    const calc::FieldValue thickness = calc::EvaluateFieldText(thicknessText);
    const std::optional<double> maxGap = FieldNumber(maxGapText, false);
    if (!width.parses || !thickness.parses || widthText.empty() || thicknessText.empty()) {
        answer.set("refusal", std::string("needsWidth"));
        return answer;
    }
    if (!maxGap) {
        answer.set("refusal", std::string("notPositive"));
        return answer;
    }
    try {
        const calc::MaxGapChoice choice = calc::GapCountForMaxGap(*width.store, *thickness.store, *maxGap);
        if (choice.gapCount) {
            answer.set("gaps", calc::IntegerText(*choice.gapCount));
        } else {
            val tooSmall = val::array();
            tooSmall.call<void>("push", calc::IntegerText(calc::kSpinMaxValue));
            tooSmall.call<void>("push", formats::DecimalsText(*maxGap, 1, separator));
            tooSmall.call<void>("push", formats::DecimalsText(choice.clearGapAtMostGaps, 1, separator));
            answer.set("tooSmall", tooSmall);
        }
    } catch (const calc::FloatingPointError& failure) {
        answer.set("failure", std::string(failure.what()) + ".");
    }
    return answer;
}

/// Whether a panel field holds a number above 0, as a job file takes the rail height.
bool AboveZero(const std::string& text) { return FieldNumber(text, false).has_value(); }

}  // namespace

EMSCRIPTEN_BINDINGS(workshop) {
    emscripten::function("workshopView", &WorkshopView);
    emscripten::function("gapsForMaxGap", &GapsForMaxGap);
    emscripten::function("aboveZero", &AboveZero);
}
