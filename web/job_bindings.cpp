// The page's door to the job planner: a job file's text in, the job sheet out,
// made by the same code as gate-bars --job, so the page and the tool print the same plan.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "float_env.h"
#include "float_failure_text.h"
#include "inch_length.h"
#include "job_file.h"
#include "job_output.h"
#include "job/job_plan.h"
#include "page_words.h"
#include "plan_refusal_text.h"

namespace {

using emscripten::val;

/// {"text"} of the planned job (the sheet gate-bars --job --language prints), or {"error"}: a refused file's place and
/// reason, a panel that cannot be computed or cut, a floating-point failure, each in the page's language as gate-bars
/// --language says it. The file's lengths are millimetres; with a step of 8, 16 or 32 the sheet shows them in inches
/// (feet and inches when asked) as gate-bars --units in does. onProgress(spent, budget), when a function, hears the
/// planner's steps spent of the job's work budget as it goes.
val PlanJob(const std::string& jobText, const std::string& separator, const std::string& language, int denominator,
            bool feet, val onProgress) {
    val answer = val::object();
    const formats::Words words = page::WordsIn(language);
    try {
        auto read = formats::ReadJobFile(jobText);
        if (const auto* error = std::get_if<formats::JobFileError>(&read)) {
            answer.set("error", formats::JobFileErrorText(*error, words));
            return answer;
        }
        const job::Job& job = std::get<job::Job>(read);
        job::JobPlanningProgress progress;
        if (onProgress.typeOf().as<std::string>() == "function") {
            progress = [&onProgress](std::uint64_t spent, std::uint64_t budget) {
                onProgress(static_cast<double>(spent), static_cast<double>(budget));
            };
        }
        auto planned = job::PlanJob(job, separator, progress);
        if (const auto* refusal = std::get_if<job::JobPlanRefusal>(&planned)) {
            answer.set("error", formats::JobPlanRefusalText(job, *refusal, separator, words));
            return answer;
        }
        const job::JobResult& result = std::get<job::JobResult>(planned);
        answer.set("text", formats::JobText(job, result, separator, {},
                                                 page::JobWordsIn(language, &result, separator, page::InchStyleOf(denominator, feet))));
    } catch (const calc::FloatingPointError& failure) {
        answer.set("error", formats::FloatFailureText(failure.failure(), words));
    }
    return answer;
}

/// {"error"} naming why the job file's reader refuses jobText, in the language of code (gate-bars'
/// words for an unknown one), or {} when it reads. The job the page keeps is that file, and may
/// still have no panel while it is being built: only that one refusal, which the reader gives
/// after everything else has passed, is let through.
val ReadJobIn(const std::string& jobText, const std::string& code) {
    val answer = val::object();
    auto read = formats::ReadJobFile(jobText);
    if (const auto* error = std::get_if<formats::JobFileError>(&read)) {
        const bool noPanelYet = error->place == "panels" && error->reason == catalogue::Message::JobFileNoPanel;
        if (!noPanelYet) answer.set("error", formats::JobFileErrorText(*error, page::WordsIn(code)));
    }
    return answer;
}

/// The millimetres of a length typed in inches as the job file keeps them: the text the fields' number rule reads to
/// exactly the millimetres nearest the inch text's exact length (as gate-bars --units in hands a typed inch text on);
/// null when the text is no length in inches.
val MillimetreText(const std::string& inchText) {
    const std::optional<std::string> text = calc::MillimetreFieldTextOfInches(inchText);
    return text ? val(*text) : val::null();
}

}  // namespace

EMSCRIPTEN_BINDINGS(branky_job) {
    emscripten::function("planJob", &PlanJob);
    emscripten::function("millimetreText", &MillimetreText);
    emscripten::function("readJobIn", &ReadJobIn);
}
