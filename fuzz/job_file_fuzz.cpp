// The job file reader on any bytes: it either refuses them with one line naming the place, or
// gives a job whose every field text parses and whose references hold (panels, gates, pieces).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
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
            // Worded in every language it stays one line; without a language it is the message.
            if (formats::JobFileErrorText(*error, {}) != error->message) std::abort();
            for (std::size_t i = 0; i < catalogue::kLanguageCodes.size(); ++i) {
                const std::string said = formats::JobFileErrorText(*error, {static_cast<catalogue::Language>(i)});
                if (said.empty() || said.find('\n') != std::string::npos) std::abort();
            }
            return 0;
        }
        const job::Job& job = std::get<job::Job>(read);
        if (job.profiles.empty() || (job.panels.empty() && job.gates.empty() && job.pieces.empty())) std::abort();
        for (const job::JobPanel& panel : job.panels) {
            if (panel.profile >= job.profiles.size() || panel.quantity < 1) std::abort();
            for (const auto& field : calc::kFields) {
                if (!calc::EvaluateFieldText(panel.fields.*field.text).parses) std::abort();
            }
        }
        for (const job::JobGate& gate : job.gates) {
            const calc::GateInput& in = gate.input;
            if (gate.frameProfile >= job.profiles.size() || gate.picketProfile >= job.profiles.size() || gate.quantity < 1) std::abort();
            if ((in.leaves != 1 && in.leaves != 2) || !(in.picketThickness > 0) || !(in.face >= 0)) std::abort();
            if (in.pickets.has_value() == in.maxGap.has_value()) std::abort();
            if (in.face == 0 && !in.middleRails.empty()) std::abort();
        }
        for (const job::JobLoosePiece& piece : job.pieces) {
            if (piece.profile >= job.profiles.size() || !(piece.length > 0) || piece.quantity < 1) std::abort();
        }
        for (const job::JobProfile& profile : job.profiles) {
            if (!(profile.stockLength > 0) || !(profile.kerf >= 0) || !(profile.kerf < profile.stockLength)) std::abort();
        }
    } catch (const calc::FloatingPointError&) {
        // "1e5000" overflows the fields' rule, as it does in the window: reported by the fronts.
    }
    return 0;
}
