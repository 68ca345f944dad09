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
/// bar, the number, the length as the table writes it and the cut angle. railMessage is set
/// when a concave rail is as high as the radius; null when no table is computed.
val WorkshopView(const std::string& railText, const std::string& massText, const std::string& priceText,
                 const std::string& separator) {
    if (!page::TableIsComputed()) return val::null();
    const calc::ComputeState& state = page::State();
    const calc::Shape shape = page::ComputedShape();
    const auto gaps = static_cast<std::int32_t>(state.result.rows.size()) - 1;
    val view = val::object();
    view.set("railMessage", std::string());
    const calc::PanelInput input{{}, shape, gaps, std::nullopt, FieldNumber(railText, false),
                                 FieldNumber(massText, true), FieldNumber(priceText, true), true};
    job::WorkshopFigures figures;
    try {
        if (calc::FillPanelFigures(input, state, gaps, figures)) {
            view.set("railMessage", std::string("Madlo vysoké jako poloměr obráceného oblouku nebo vyšší nelze ohnout."));
        }
    } catch (const calc::FloatingPointError&) {
        // a figure beyond the 64-bit range is left out; the table stands
    }
    val lines = val::array();
    const std::vector<std::string> all = formats::WorkshopLines(figures, state, separator);
    for (std::size_t i = 2; i < all.size(); ++i) {  // without the empty line and the heading
        if (all[i] == "Úhly řezu horních konců:") {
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
/// field's text; or the message to show.
val GapsForMaxGap(const std::string& widthText, const std::string& thicknessText, const std::string& maxGapText,
                  const std::string& separator) {
    val answer = val::object();
    const calc::FieldValue width = calc::EvaluateFieldText(widthText);
    const calc::FieldValue thickness = calc::EvaluateFieldText(thicknessText);
    const std::optional<double> maxGap = FieldNumber(maxGapText, false);
    if (!width.parses || !thickness.parses || widthText.empty() || thicknessText.empty()) {
        answer.set("message", std::string("Pro počet mezer z největší světlé mezery zadejte šířku pole a tloušťku tyčky."));
        return answer;
    }
    if (!maxGap) {
        answer.set("message", std::string("Největší světlá mezera musí být číslo větší než 0."));
        return answer;
    }
    try {
        const calc::MaxGapChoice choice = calc::GapCountForMaxGap(*width.store, *thickness.store, *maxGap);
        if (choice.gapCount) {
            answer.set("gaps", calc::IntegerText(*choice.gapCount));
        } else {
            answer.set("message", "Ani " + calc::IntegerText(calc::kSpinMaxValue) + " mezer nedá světlou mezeru nejvýš " +
                                      formats::DecimalsText(*maxGap, 1, separator) + " mm: nechají " +
                                      formats::DecimalsText(choice.clearGapAtMostGaps, 1, separator) + " mm.");
        }
    } catch (const calc::FloatingPointError& failure) {
        answer.set("message", std::string(failure.what()) + ".");
    }
    return answer;
}

/// Whether a panel field holds a number above 0, as a job file takes the rail height.
bool AboveZero(const std::string& text) { return FieldNumber(text, false).has_value(); }

}  // namespace

std::string page::RefusalMessage(calc::ShapeRefusal refusal) {
    switch (refusal) {
        case calc::ShapeRefusal::NoSpan:
            return "Kruhový oblouk potřebuje místo mezi krajními tyčkami: šířka pole musí být větší než tloušťka tyčky.";
        case calc::ShapeRefusal::MoreThanSemicircle:
            return "Kruhový oblouk smí převýšit nejvýš polovinu rozpětí mezi středy krajních tyček, (šířka − tloušťka) / 2: "
                   "víc než půlkruh na svislých tyčkách nestojí.";
    }
    return {};
}

EMSCRIPTEN_BINDINGS(workshop) {
    emscripten::function("workshopView", &WorkshopView);
    emscripten::function("gapsForMaxGap", &GapsForMaxGap);
    emscripten::function("aboveZero", &AboveZero);
}
