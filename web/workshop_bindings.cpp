// The page's workshop panel: the figures calc computes beside the table, the gap count from a
// maximum clear gap, and the drawing's radius. The panel's fields are read by the number rule
// of the edit fields; an empty field asks for nothing.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <string>

#include "float_failure_text.h"
#include "inch_length.h"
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

/// The millimetres of a panel length (max gap, rail height), typed in its unit; none when it is
/// empty, no length, or not above 0.
std::optional<double> FieldLength(const std::string& text, bool inches) {
    if (text.empty()) return std::nullopt;
    return calc::LengthFigure(text, false, inches);
}

/// The price per metre of the price field: in inches the field holds a price per foot (as
/// gate-bars --price-per-foot takes it).
std::optional<double> PricePerMetre(const std::string& text, bool inches) {
    const std::optional<double> price = FieldNumber(text, true);
    if (!price || !inches) return price;
    return calc::PricePerMetreOfPerFoot(*price);
}

/// A form field (width, thickness) as the compute command reads it, in either unit.
calc::FieldValue FormField(const std::string& text, bool inches) {
    return calc::EvaluateFieldText(calc::CommandFieldText(text, inches));
}

/// The panel after a passing computation: its lines (those of gate-bars --workshop) and, per
/// bar, the number, the length as the table writes it and the cut angle. railTooHigh is true
/// when a concave rail is as high as the radius; null when no table is computed. The lines are
/// in the page's language.
/// denominator 8, 16 or 32: the lengths typed and shown in inches (feet: in feet and inches),
/// the price then per foot; 0: millimetres and a price per metre.
val WorkshopView(const std::string& railText, const std::string& massText, const std::string& priceText,
                 const std::string& separator, const std::string& language, int denominator, bool feet) {
    const std::optional<calc::InchStyle> inches = page::InchStyleOf(denominator, feet);
    if (!page::TableIsComputed()) return val::null();
    const calc::ComputeState& state = page::State();
    const calc::Shape shape = page::ComputedShape();
    const auto gaps = static_cast<std::int32_t>(state.result.rows.size()) - 1;
    val view = val::object();
    view.set("railTooHigh", false);
    const calc::PanelInput input{{}, shape, gaps, std::nullopt, FieldLength(railText, inches.has_value()),
                                 FieldNumber(massText, true), PricePerMetre(priceText, inches.has_value()), true};
    job::WorkshopFigures figures;
    try {
        if (calc::FillPanelFigures(input, state, gaps, figures)) {
            view.set("railTooHigh", true);
        }
    } catch (const calc::FloatingPointError&) {
        // a figure beyond the 64-bit range is left out; the table stands
    }
    val lines = val::array();
    const formats::Presentation presentation = page::PresentationIn(language, inches);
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
        bar.set("length", inches ? calc::InchText(row.length, *inches) : calc::FormatField(row.length, separator));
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
/// In inches (denominator 8, 16 or 32) the three fields are inch texts and the gaps in
/// tooSmall are shown to the step. A failure is said in the page's language.
val GapsForMaxGap(const std::string& widthText, const std::string& thicknessText, const std::string& maxGapText,
                  const std::string& separator, int denominator, bool feet, const std::string& language) {
    const std::optional<calc::InchStyle> inches = page::InchStyleOf(denominator, feet);
    const auto shown = [&](double millimetres) {
        return inches ? calc::InchText(millimetres, *inches) : formats::DecimalsText(millimetres, 1, separator);
    };
    val answer = val::object();
    const calc::FieldValue width = FormField(widthText, inches.has_value());
    const calc::FieldValue thickness = FormField(thicknessText, inches.has_value());
    const std::optional<double> maxGap = FieldLength(maxGapText, inches.has_value());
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
            tooSmall.call<void>("push", shown(*maxGap));
            tooSmall.call<void>("push", shown(choice.clearGapAtMostGaps));
            answer.set("tooSmall", tooSmall);
        }
    } catch (const calc::FloatingPointError& failure) {
        answer.set("failure", formats::FloatFailureText(failure.failure(), page::MessageWordsIn(language)));
    }
    return answer;
}

/// Whether a panel field holds a length above 0 (in inches when inches), as a job file takes
/// the rail height.
bool AboveZero(const std::string& text, bool inches) { return FieldLength(text, inches).has_value(); }

/// A price per foot as a price per metre (toFoot false: gate-bars' value) or a price per metre
/// as one per foot, as its shortest text; the text itself when it is no price.
std::string PriceInOtherUnit(const std::string& text, bool toFoot) {
    const std::optional<double> price = FieldNumber(text, true);
    if (!price) return text;
    return formats::ShortestText(toFoot ? calc::PricePerFootOfPerMetre(*price) : calc::PricePerMetreOfPerFoot(*price));
}

}  // namespace

EMSCRIPTEN_BINDINGS(workshop) {
    emscripten::function("workshopView", &WorkshopView);
    emscripten::function("gapsForMaxGap", &GapsForMaxGap);
    emscripten::function("aboveZero", &AboveZero);
    emscripten::function("priceInOtherUnit", &PriceInOtherUnit);
}
