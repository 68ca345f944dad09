// The unit the job module's texts show lengths in, as the page hands it over: a step of 8, 16
// or 32 (inches to that fraction, in feet and inches when asked), or 0 for millimetres. The job
// the page keeps holds millimetres whatever the unit, so only the presentation changes; the
// texts are gate-bars --job --units in's for the same lengths.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "inch_length.h"
#include "page_words.h"
#include "text_output.h"

namespace page {

/// The inch style of a step (8, 16, 32) and the feet form; none for any other step (millimetres).
inline std::optional<calc::InchStyle> InchStyleOf(int denominator, bool feet) {
    if (denominator != 8 && denominator != 16 && denominator != 32) return std::nullopt;
    return calc::InchStyle{static_cast<std::uint32_t>(denominator), feet};
}

/// JobWordsIn, its lengths and the panels' tables in inches when inches are given.
inline formats::JobWords JobWordsInUnit(std::string_view code, const job::JobResult* result, std::string_view separator,
                                        const std::optional<calc::InchStyle>& inches) {
    if (!inches) return JobWordsIn(code, result, separator);
    formats::JobWords words = JobWordsIn(code, nullptr, separator);
    words.presentation.unit = formats::LengthUnit::Inches;
    words.presentation.inches = *inches;
    if (result == nullptr) return words;
    formats::Presentation tables = PresentationIn(code);
    tables.unit = formats::LengthUnit::Inches;
    tables.inches = *inches;
    for (const job::JobPanelTable& panel : result->panels) words.tables.push_back(cli::TableText(panel.state, separator, tables));
    return words;
}

}  // namespace page
