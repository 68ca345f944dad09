/*
 * Chooses the language of messages from an explicit choice or the environment, and words system
 * errors in it. LocaleLanguage first settles on one locale name and only then consults LANGUAGE;
 * entries of both go through CataloguedLanguage. The environment arrives as a callable, so the
 * lookup works on any source of variables, and nothing is kept between calls.
 */
#include "language.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace cli {

std::optional<std::string> ProcessEnvironment(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

std::optional<catalogue::Language> CataloguedLanguage(std::string_view code) {
    // Without a separator find_first_of gives npos and substr keeps the whole code;
    // "de_DE.UTF-8@euro" is cut at the underscore to "de".
    return formats::LanguageOfCode(code.substr(0, code.find_first_of("_.@")));
}

std::optional<catalogue::Language> LocaleLanguage(const EnvironmentReader& environment) {
    std::string locale;
    for (const std::string_view name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable set to an empty string counts as unset: with LC_ALL="" and LANG="pl_PL" the
        // loop goes on to "pl_PL".
        if (const auto value = environment(name); value && !value->empty()) {
            locale = *value;
            break;
        }
    }
    const bool plainLocale = locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.");
    if (plainLocale) return std::nullopt;
    if (const auto list = environment("LANGUAGE")) {
        std::string_view rest = *list;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            if (const auto language = CataloguedLanguage(rest.substr(0, colon))) return language;
            // For "fr:de" without a French catalogue, rest becomes "de"; the next pass finds no
            // colon and empties rest, which ends the loop.
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    return CataloguedLanguage(locale);
}

formats::Words MessageWords(std::optional<catalogue::Language> asked, const EnvironmentReader& environment) {
    if (asked) return formats::Words{asked};
    // A Czech locale is where gate-bars has always run: its messages stay as they were there,
    // as a job's texts do, so that what reads them reads the same bytes.
    const auto language = LocaleLanguage(environment);
    // Only the locale's Czech is dropped here; Czech asked for explicitly has already returned
    // above with its words.
    if (language == catalogue::Language::Cs) return {};
    return formats::Words{language};
}

std::string SystemErrorText(std::string_view reason, const formats::Words& words) {
    using catalogue::Message;
    if (!words.language) return std::string(reason);
    static constexpr std::pair<int, Message> kReasons[] = {
        {ENOENT, Message::SystemNoSuchFile},  {EACCES, Message::SystemPermissionDenied}, {ENOSPC, Message::SystemNoSpace},
        {EFBIG, Message::SystemFileTooLarge}, {EISDIR, Message::SystemIsDirectory},      {ENOTDIR, Message::SystemNotDirectory},
        {EROFS, Message::SystemReadOnly},     {EIO, Message::SystemInputOutput},         {EBADF, Message::SystemBadDescriptor},
        {EPIPE, Message::SystemBrokenPipe},   {EDQUOT, Message::SystemQuota},
    };
    // The reasons come from strerror in the C locale, which the program never leaves.
    for (const auto& [code, message] : kReasons) {
        // Only the text reaches this function, not the errno value, so the match must be exact.
        if (reason == std::strerror(code)) return words.Text(message);
    }
    return std::string(reason);
}

std::string LanguageDecimalSeparator(catalogue::Language language) {
    return language == catalogue::Language::En ? "." : ",";
}

}  // namespace cli
