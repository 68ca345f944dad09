/*
 * Looks up message patterns and puts values in their placeholders. Both Fill overloads end in the
 * one Filled template, so the placeholder rules are the same for either value type.
 */
#include "words.h"

#include <algorithm>

namespace formats {

std::string Words::Text(catalogue::Message message) const {
    return std::string(Pattern(message));
}

std::string Words::Fill(catalogue::Message message, std::initializer_list<std::string_view> values) const {
    return FillPattern(Pattern(message), values);
}

std::string Words::Fill(catalogue::Message message, const std::vector<MessageValue>& values) const {
    std::vector<std::string> texts;
    for (const MessageValue& value : values) {
        const auto* word = std::get_if<catalogue::Message>(&value);
        // A catalogue word is resolved through Text, so it comes out in the same language as the
        // message.
        texts.push_back(word ? Text(*word) : std::get<std::string>(value));
    }
    return FillPattern(Pattern(message), texts);
}

std::string_view Words::Pattern(catalogue::Message message) const {
    return language ? catalogue::Text(*language, message) : catalogue::SourceText(message);
}

std::optional<catalogue::Language> LanguageOfCode(std::string_view code) {
    const auto& codes = catalogue::kLanguageCodes;
    const auto at = std::find(codes.begin(), codes.end(), code);
    if (at == codes.end()) return std::nullopt;
    // The position becomes the enum value, so kLanguageCodes must keep the order of Language.
    return static_cast<catalogue::Language>(at - codes.begin());
}

namespace {

template <typename Values>
std::string Filled(std::string_view pattern, const Values& values) {
    std::string text;
    auto value = values.begin();
    for (std::size_t at = 0; at < pattern.size();) {
        const std::size_t next = pattern.find("%s", at);
        // With no placeholder left, next is npos and substr clamps the count, so the tail is
        // copied before the break.
        text += pattern.substr(at, next - at);
        if (next == std::string_view::npos) break;
        // With the single value "x", "%s of %s" gives "x of ". Surplus values are dropped, and a
        // "%s" inside a value stays, since only pattern is searched.
        if (value != values.end()) text += *value++;
        at = next + 2;
    }
    return text;
}

}  // namespace

std::string FillPattern(std::string_view pattern, std::initializer_list<std::string_view> values) {
    return Filled(pattern, values);
}

std::string FillPattern(std::string_view pattern, const std::vector<std::string>& values) { return Filled(pattern, values); }

}  // namespace formats
