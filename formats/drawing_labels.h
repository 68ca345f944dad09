// How a drawing labels its lengths. Its coordinates stay in millimetres whatever the labels say.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "inch_length.h"

namespace formats {

struct DrawingLabels {
    // From a separator alone: millimetres, as every drawing was labelled before inches.
    DrawingLabels(std::string_view decimalSeparator, std::optional<calc::InchStyle> inchStyle = std::nullopt)
        : separator(decimalSeparator), inches(inchStyle) {}
    DrawingLabels(const std::string& decimalSeparator) : DrawingLabels(std::string_view(decimalSeparator)) {}

    std::string_view separator;
    std::optional<calc::InchStyle> inches;

    /// A length as the user gave it: every digit in millimetres, else inches to the step.
    std::string Given(double millimetres) const;
    /// A computed length: to hundredths in millimetres, else inches to the step.
    std::string Computed(double millimetres) const;
};

}  // namespace formats
