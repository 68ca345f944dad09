// The page's door to the whole gate: a job file's text holding the gate in, and the gate's member
// list with the punch schedule of each rail, and its drawing out, made by the same code as
// gate-bars --job. (Not its JSON: the JSON writer would add 11 kB to the page's first visit.)
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <variant>

#include "float_env.h"
#include "float_failure_text.h"
#include "gate_drawing.h"
#include "gate_text.h"
#include "job_file.h"
#include "job/job_plan.h"
#include "page_words.h"
#include "plan_refusal_text.h"
#include "whole_gate.h"

namespace {

using emscripten::val;

/// {"text", "svg"} of the job file's first gate, or {"error"}: the file's refused place,
/// the gate that cannot be made, a floating-point failure. The file's lengths are millimetres; with a step of 8, 16
/// or 32 the texts and the drawing's labels show them in inches, as gate-bars --units in does.
val ComputeGate(const std::string& jobText, const std::string& separator, const std::string& language, int denominator,
                bool feet) {
    val answer = val::object();
    const formats::Words words = page::WordsIn(language);
    try {
        auto read = formats::ReadJobFile(jobText);
        if (const auto* error = std::get_if<formats::JobFileError>(&read)) {
            answer.set("error", formats::JobFileErrorText(*error, words));
            return answer;
        }
        const job::Job& job = std::get<job::Job>(read);
        if (job.gates.empty()) {
            answer.set("error", formats::JobFileErrorText({"gates", catalogue::Message::JobFileNoGate, {}, {}, {}}, words));
            return answer;
        }
        const job::JobGate& gate = job.gates.front();
        const auto computed = calc::ComputeWholeGate(gate.input);
        if (const auto* refused = std::get_if<calc::GateRefused>(&computed)) {
            // Worded as gate-bars --job words the gate it cannot make.
            answer.set("error", formats::JobPlanRefusalText(job, job::JobGateRefused{0, *refused}, separator, words));
            return answer;
        }
        const calc::WholeGate& whole = std::get<calc::WholeGate>(computed);
        const auto inches = page::InchStyleOf(denominator, feet);
        std::string text;
        for (const std::string& line : formats::GateLines(job, 0, whole, separator, page::JobWordsIn(language, nullptr, separator, inches))) {
            text += line + "\n";
        }
        answer.set("text", text);
        answer.set("svg", formats::GateSvg(gate, whole, formats::DrawingLabels(separator, inches, page::LanguageIn(language))));
    } catch (const calc::FloatingPointError& failure) {
        answer.set("error", formats::FloatFailureText(failure.failure(), words));
    }
    return answer;
}

}  // namespace

EMSCRIPTEN_BINDINGS(branky_gate) {
    emscripten::function("computeGate", &ComputeGate);
}
