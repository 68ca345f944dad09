// The words of gate-bars' messages (stderr, refusals, the plan of --stock, the drawing's words):
// a catalogue's language, or none for the texts gate-bars has always written.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "catalogue.h"

namespace formats {

/// A value for a message's %s: a text as it is, or a word of the catalogues, put in words with it.
using MessageValue = std::variant<std::string, catalogue::Message>;

struct Words {
    /// None: each message's source text (its msgid), byte for byte what gate-bars wrote before
    /// its messages had languages; the C locale and a locale without a catalogue speak so.
    std::optional<catalogue::Language> language;

    std::string Text(catalogue::Message message) const;
    /// The message with its placeholders ("%s") replaced by the values, in order.
    std::string Fill(catalogue::Message message, std::initializer_list<std::string_view> values) const;
    /// The same with values that may be words of their own.
    std::string Fill(catalogue::Message message, const std::vector<MessageValue>& values) const;
    /// The message's pattern in these words.
    std::string_view Pattern(catalogue::Message message) const;
};

/// The catalogue whose code this is ("cs", "en", "de", "pl"), if any.
std::optional<catalogue::Language> LanguageOfCode(std::string_view code);

/// pattern with each "%s" replaced by the next of values (nothing once they run out).
std::string FillPattern(std::string_view pattern, std::initializer_list<std::string_view> values);
std::string FillPattern(std::string_view pattern, const std::vector<std::string>& values);

}  // namespace formats
