/*
 * Turns a language code and an optional inch style into the settings the text makers take.
 * LanguageIn looks the code up for the other functions, and an unknown code leaves defaults in
 * place instead of failing. JobWordsIn builds on these and also writes the panel tables in
 * advance.
 */
#include "page_words.h"

#include <optional>

#include "text_output.h"

namespace page {

std::optional<catalogue::Language> LanguageIn(std::string_view code) { return formats::LanguageOfCode(code); }

formats::Words WordsIn(std::string_view code) { return formats::Words{LanguageIn(code)}; }

// "cs" is tested before any lookup, so it gets a default Words rather than one built from
// LanguageIn's result.
formats::Words MessageWordsIn(std::string_view code) { return code == "cs" ? formats::Words{} : WordsIn(code); }

formats::Presentation PresentationIn(std::string_view code) {
    formats::Presentation presentation;
    if (const auto language = LanguageIn(code)) presentation.language = *language;
    return presentation;
}

formats::Presentation PresentationIn(std::string_view code, std::optional<calc::InchStyle> inches) {
    formats::Presentation presentation = PresentationIn(code);
    if (inches) {
        presentation.unit = formats::LengthUnit::Inches;
        presentation.inches = *inches;
    }
    return presentation;
}

std::optional<calc::InchStyle> InchStyleOf(int denominator, bool feet) {
    if (denominator == 0) return std::nullopt;
    const bool known = denominator == 8 || denominator == 16 || denominator == 32;
    // Any other nonzero step becomes sixteenths: 10 or -8 gives 16, so a negative number never
    // reaches the unsigned cast.
    return calc::InchStyle{static_cast<std::uint32_t>(known ? denominator : 16), feet};
}

formats::JobWords JobWordsIn(std::string_view code, const job::JobResult* result, std::string_view separator,
                            std::optional<calc::InchStyle> inches) {
    formats::JobWords words;
    const auto language = LanguageIn(code);
    if (language) {
        words.presentation.language = *language;
        // Inches alone don't set this; it takes a known code.
        words.chosen = true;
    }
    if (inches) {
        words.presentation.unit = formats::LengthUnit::Inches;
        words.presentation.inches = *inches;
    }
    // Without a language or inches the tables are the window's own, which the job's text makes.
    if (result == nullptr || (!language && !inches)) return words;
    // result is non-null from here on. An unknown code with inches still gets tables, in the
    // default language.
    const formats::Presentation tables = PresentationIn(code, inches);
    for (const job::JobPanelTable& panel : result->panels) {
        words.tables.push_back(cli::TableText(panel.state, separator, tables));
    }
    return words;
}

}  // namespace page
