// The page's door into calc: every rule the page applies is calc's own, called from here.
// The page keeps one ComputeState, as the window does, so the report and the downloads
// describe the last passing computation.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app_info.h"
#include "bar_table.h"
#include "compute_command.h"
#include "csv_output.h"
#include "float_env.h"
#include "float_failure_text.h"
#include "job_file.h"
#include "inch_length.h"
#include "page_state.h"
#include "page_words.h"
#include "report_lines.h"
#include "shortest_number.h"
#include "spin_rule.h"
#include "svg_drawing.h"
#include "text_output.h"
#include "utf8.h"

namespace {

using emscripten::val;

calc::ComputeState state;
calc::Shape computedShape = calc::Shape::Arc;
bool tableIsComputed = false;  ///< the result area holds the table of the last passing run

val LinesOf(const std::vector<std::string>& lines) {
    val array = val::array();
    for (const std::string& line : lines) array.call<void>("push", line);
    return array;
}

/// The lines of a text whose every line ends in "\n".
std::vector<std::string> LinesOfText(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

/// The text without its last UTF-8 character.
std::string WithoutLastCharacter(const std::string& text) {
    if (text.empty()) return text;
    return text.substr(0, calc::utf8::PrefixWithin(text, text.size() - 1));
}

/// What a number field shows after its guard has run on a change: a failing text loses its
/// last character, again and again (each cut is a change of its own), until it parses or is
/// empty.
std::string GuardedText(std::string text) {
    while (!calc::EvaluateFieldText(text).parses && !text.empty()) text = WithoutLastCharacter(text);
    return text;
}

/// The page's view of the state after a command: the result lines, the total label, the
/// print button.
val StateView() {
    val view = val::object();
    view.set("lines", LinesOf(state.result.lines));
    view.set("total", state.total.text);
    view.set("totalShown", state.total.shown);
    view.set("printShown", state.printButtonShown);
    return view;
}

/// One press of the compute button: the five field texts in the window's read order
/// (thickness before allowance); shape 0 arc, 1 inverted arc, 2 roof, 3 inverted roof,
/// 4 circular arc, 5 inverted circular arc. inches: the texts are lengths in inches. A failure is
/// said in the page's language (the window's words on the Czech page).
val Compute(const std::string& width, const std::string& endHeight, const std::string& rise,
            const std::string& thickness, const std::string& allowance, int shape, const std::string& gapText,
            const std::string& separator, bool inches, const std::string& language) {
    const auto command = [inches](const std::string& typed) { return calc::CommandFieldText(typed, inches); };
    const calc::FieldTexts texts{command(width), command(endHeight), command(rise), command(thickness), command(allowance)};
    const auto chosen = static_cast<calc::Shape>(shape);
    const std::int32_t gapCount = calc::GapCountOf(gapText);
    val view = val::object();
    try {
        const calc::ComputeOutcome outcome =
            calc::RunComputeCommand(texts, calc::ShapeFlags::Only(chosen), gapCount, separator, state);
        view = StateView();
        view.set("message", outcome.message);
        // The failing fields by their place in the read order, for the message in another language.
        val failed = val::array();
        for (std::size_t i = 0; i < calc::kFields.size(); ++i) {
            for (const calc::Field field : outcome.failedFields) {
                if (field == calc::kFields[i].field) failed.call<void>("push", static_cast<int>(i));
            }
        }
        view.set("failedFields", failed);
        tableIsComputed = outcome.Passed();
        if (outcome.Passed()) {
            computedShape = chosen;
        }
    } catch (const calc::FloatingPointError& failure) {
        // The rows written before the failure stay, as in the window.
        tableIsComputed = false;
        view = StateView();
        view.set("failure", formats::FloatFailureText(failure.failure(), page::MessageWordsIn(language)));
    } catch (const calc::ShapeRefusedError& refused) {
        tableIsComputed = false;
        view = StateView();
        view.set("refusal", std::string(refused.refusal() == calc::ShapeRefusal::NoSpan ? "noSpan" : "semicircle"));
    }
    return view;
}

/// The last passing table again, its numbers written with another decimal separator: the
/// rows are numbers, so only the formatting runs again.
val Rewrite(const std::string& separator) {
    if (!tableIsComputed) return StateView();
    calc::BarTable table;
    table.started = true;
    table.rows = state.result.rows;
    table.total = state.computedTotal;
    state.result.lines = calc::TableLines(table, separator);
    state.total.text = calc::TotalLine(table.total, separator);
    return StateView();
}

/// The last passing table in the page's language: {lines, total} as the result area and the
/// total label show them (gate-bars --language's table); null when no table is computed.
/// denominator 8, 16 or 32: in inches to that step (feet: in feet and inches); 0: millimetres.
val PresentedTable(const std::string& separator, const std::string& language, int denominator, bool feet) {
    if (!tableIsComputed) return val::null();
    const formats::Presentation presentation = page::PresentationIn(language, page::InchStyleOf(denominator, feet));
    std::vector<std::string> lines = LinesOfText(cli::TableText(state, separator, presentation));
    val view = val::object();
    view.set("total", lines.empty() ? std::string() : lines.back());
    if (!lines.empty()) lines.pop_back();
    view.set("lines", LinesOf(lines));
    return view;
}

/// The printed report's ten lines: the window's in Czech millimetres, else gate-bars --report's
/// in the language and unit.
val ReportLines(const std::string& separator, const std::string& language, int denominator, bool feet) {
    const std::optional<calc::InchStyle> inches = page::InchStyleOf(denominator, feet);
    if (language == "cs" && !inches) {
        return LinesOf(calc::ReportLines(state, {app_info::kAuthorLine, app_info::kWebAddress}, separator));
    }
    return LinesOf(LinesOfText(cli::ReportText(state, separator, page::PresentationIn(language, inches))));
}

/// gate-bars --format csv, with the lengths as shown in inches beside the millimetres when asked.
std::string CsvText(int denominator, bool feet) {
    const auto gaps = static_cast<std::int32_t>(state.result.rows.size()) - 1;
    return formats::CsvText(state, calc::ComputeWorkshop(computedShape, state.computedParameters, gaps),
                            page::PresentationIn("cs", page::InchStyleOf(denominator, feet)));
}

/// The drawing, its words in the page's language and its labels in millimetres or in inches; its
/// coordinates are millimetres.
std::string SvgText(const std::string& separator, const std::string& language, int denominator, bool feet) {
    return formats::SvgDrawing(state, computedShape, {separator, page::InchStyleOf(denominator, feet), page::LanguageIn(language)});
}

/// A field's text written again in the other unit, the same length: millimetres as the shortest
/// inch decimal that reads back to them, inches as the shortest millimetre number. A text that
/// is no length in its unit (or empty) stays as it is.
std::string TextInOtherUnit(const std::string& text, bool toInches) {
    if (toInches) {
        const calc::FieldValue value = calc::EvaluateFieldText(text);
        if (text.empty() || !value.parses || !value.store) return text;
        return calc::InchFieldText(*value.store).value_or(text);
    }
    const std::optional<double> millimetres = calc::InchTextToMillimetres(text);
    if (!millimetres) return text;
    const std::string shortest = formats::ShortestText(*millimetres);
    return calc::EvaluateFieldText(shortest).store == millimetres ? shortest : calc::FieldTextOf(*millimetres);
}

bool FieldParses(const std::string& text) { return calc::EvaluateFieldText(text).parses; }

std::string SpinLeave(const std::string& text) { return calc::SpinTextAfterLeave(text); }

std::string SpinStep(const std::string& text, int direction) { return calc::SpinTextAfterStep(text, direction); }

int SpinValue(const std::string& text) { return calc::SpinValue(text); }

std::string ShapeKeyword(int shape) { return calc::ShapeKeyword(static_cast<calc::Shape>(shape)); }

std::string ShapePicture(int shape) { return calc::InfoOf(static_cast<calc::Shape>(shape)).picture; }

/// The field's name in the page's address: gate-bars' option without its dashes ("width").
std::string FieldKey(int readOrder) { return std::string(calc::kFields.at(static_cast<std::size_t>(readOrder)).option).substr(2); }

/// The millimetres of a length typed in inches ("5' 3-7/16\""), calc's exact reading; null when
/// the text is no length in inches.
val InchToMillimetres(const std::string& text) {
    const std::optional<double> millimetres = calc::InchTextToMillimetres(text);
    return millimetres ? val(*millimetres) : val::null();
}

/// A length in inches as the shop reads it: to the nearest 1/denominator inch (8, 16 or 32),
/// in feet and inches when asked.
std::string InchText(double millimetres, int denominator, bool feet) {
    return calc::InchText(millimetres, calc::InchStyle{static_cast<std::uint32_t>(denominator), feet});
}

std::string AuthorLine() { return app_info::kAuthorLine; }

std::string WebAddress() { return app_info::kWebAddress; }

}  // namespace

const calc::ComputeState& page::State() { return state; }
calc::Shape page::ComputedShape() { return computedShape; }
bool page::TableIsComputed() { return tableIsComputed; }

EMSCRIPTEN_BINDINGS(branky) {
    // The most copies of a panel, gate or piece a job file takes.
    emscripten::constant("mostCopies", formats::kMaxPanelQuantity);
    emscripten::function("fieldParses", &FieldParses);
    emscripten::function("guardedText", &GuardedText);
    emscripten::function("spinLeave", &SpinLeave);
    emscripten::function("spinStep", &SpinStep);
    emscripten::function("spinValue", &SpinValue);
    emscripten::function("compute", &Compute);
    emscripten::function("rewrite", &Rewrite);
    emscripten::function("reportLines", &ReportLines);
    emscripten::function("presentedTable", &PresentedTable);
    emscripten::function("csvText", &CsvText);
    emscripten::function("svgText", &SvgText);
    emscripten::function("shapeKeyword", &ShapeKeyword);
    emscripten::function("shapePicture", &ShapePicture);
    emscripten::function("fieldKey", &FieldKey);
    emscripten::function("textInOtherUnit", &TextInOtherUnit);
    emscripten::function("inchToMillimetres", &InchToMillimetres);
    emscripten::function("inchText", &InchText);
    emscripten::function("authorLine", &AuthorLine);
    emscripten::function("webAddress", &WebAddress);
}
