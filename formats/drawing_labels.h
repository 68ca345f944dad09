// How a drawing labels its lengths. Its coordinates stay in millimetres whatever the labels say.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "catalogue.h"
#include "inch_length.h"
#include "words.h"

namespace formats {

struct DrawingLabels {
    // From a separator alone: millimetres and the words every drawing had before languages.
    DrawingLabels(std::string_view decimalSeparator, std::optional<calc::InchStyle> inchStyle = std::nullopt,
                  std::optional<catalogue::Language> wordsLanguage = std::nullopt)
        : separator(decimalSeparator), inches(inchStyle), language(wordsLanguage) {}
    DrawingLabels(const std::string& decimalSeparator) : DrawingLabels(std::string_view(decimalSeparator)) {}

    std::string_view separator;
    std::optional<calc::InchStyle> inches;
    /// The language of the drawing's words (its title, captions, the clear gap); none: the
    /// window's shape name and the words gate-bars has always drawn.
    std::optional<catalogue::Language> language;

    Words words() const { return Words{language}; }

    /// A length as the user gave it: every digit in millimetres, else inches to the step.
    std::string Given(double millimetres) const;
    /// A computed length: to hundredths in millimetres, else inches to the step.
    std::string Computed(double millimetres) const;
};

}  // namespace formats
