// The words of the module's texts on the page (the table, the workshop figures, the job and the
// gate): the page's language, as gate-bars --language speaks them.
#pragma once

#include <optional>
#include <string_view>

#include "inch_length.h"

#include "job/job_plan.h"
#include "job_words.h"
#include "words.h"

namespace page {

/// The catalogue of code ("cs", "en", "de", "pl"), if it has one.
std::optional<catalogue::Language> LanguageIn(std::string_view code);

/// The words of the module's messages (refusals, floating-point failures, the drawings' words)
/// in the language of code; an unknown code gives gate-bars' words without --language.
formats::Words WordsIn(std::string_view code);
/// The words of the form's own messages: the window's on the Czech page, whose form is the
/// window's, else WordsIn(code).
formats::Words MessageWordsIn(std::string_view code);

/// The texts in the language of code ("cs", "en", "de", "pl"), in millimetres; an unknown code
/// gives the window's Czech.
formats::Presentation PresentationIn(std::string_view code);
/// The same, its lengths in inches of that style when one is given.
formats::Presentation PresentationIn(std::string_view code, std::optional<calc::InchStyle> inches);

/// The page's inch style from its two numbers: none (millimetres) when denominator is 0.
std::optional<calc::InchStyle> InchStyleOf(int denominator, bool feet);

/// The job's texts in the language of code ("cs", "en", "de", "pl"), the panels' tables too,
/// their lengths in inches of that style when one is given (gate-bars --job --units in's texts;
/// the job itself holds millimetres); an unknown code gives today's texts (gate-bars without
/// --language). result may be null when there are no tables to show.
formats::JobWords JobWordsIn(std::string_view code, const job::JobResult* result, std::string_view separator,
                             std::optional<calc::InchStyle> inches = std::nullopt);

}  // namespace page
