// Which catalogue gate-bars speaks from, chosen as GNU programs choose their messages.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue.h"
#include "words.h"

namespace cli {

/// Reads one environment variable; none when it is not set.
using EnvironmentReader = std::function<std::optional<std::string>(std::string_view name)>;

/// The process environment.
std::optional<std::string> ProcessEnvironment(std::string_view name);

/// The language of the locale's messages: the first set of LC_ALL, LC_MESSAGES and LANG names
/// the locale; in the C or POSIX locale (or none) there is no language, and LANGUAGE is not
/// read, as gettext does. Otherwise the first entry of LANGUAGE (a colon-separated list, such
/// as "de:en") that has a catalogue, else the locale's own language ("pl" of "pl_PL.UTF-8")
/// when it has one. None means the texts of a locale without a catalogue: the window's.
std::optional<catalogue::Language> LocaleLanguage(const EnvironmentReader& environment);

/// The catalogue of a code such as "de", "de_AT" or "de_DE.UTF-8@euro", if there is one.
std::optional<catalogue::Language> CataloguedLanguage(std::string_view code);

/// The words of gate-bars' messages on stderr, of its refusals, its --stock plan and its drawings:
/// the language asked for by --language, else the locale's. None in the C locale, a Czech one
/// or one without a catalogue: then every message is byte for byte what gate-bars always wrote.
formats::Words MessageWords(std::optional<catalogue::Language> asked, const EnvironmentReader& environment = ProcessEnvironment);

/// The system's reason a file or standard output failed (strerror's text) in the words: the
/// common ones from the catalogues, any other as the system gives it.
std::string SystemErrorText(std::string_view reason, const formats::Words& words);

/// The decimal mark of a language's numbers: "," for Czech, German and Polish, "." for English.
std::string LanguageDecimalSeparator(catalogue::Language language);

}  // namespace cli
