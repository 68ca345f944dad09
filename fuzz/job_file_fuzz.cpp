// The job file reader on any bytes: it either refuses them with one line naming the place, or
// gives a job whose every field text parses and whose references hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "float_env.h"
#include "job_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto read = formats::ReadJobFile(text);
        if (const auto* error = std::get_if<formats::JobFileError>(&read)) {
            if (error->message.empty() || error->message.find('\n') != std::string::npos) std::abort();
            return 0;
        }
        const formats::Job& job = std::get<formats::Job>(read);
        if (job.profiles.empty() || job.panels.empty()) std::abort();
        for (const formats::JobPanel& panel : job.panels) {
            if (panel.profile >= job.profiles.size() || panel.quantity < 1) std::abort();
            for (const auto& field : calc::kFields) {
                if (!calc::EvaluateFieldText(panel.fields.*field.text).parses) std::abort();
            }
        }
        for (const formats::JobProfile& profile : job.profiles) {
            if (!(profile.stockLength > 0) || !(profile.kerf >= 0) || !(profile.kerf < profile.stockLength)) std::abort();
        }
    } catch (const calc::FloatingPointError&) {
        // "1e5000" overflows the fields' rule, as it does in the window: reported by the fronts.
    }
    return 0;
}
