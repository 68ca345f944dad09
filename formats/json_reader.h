// A small, strict JSON reader (RFC 8259) for the files gate-bars reads: objects keep their
// members in the file's order, and a fault is reported with its line and column.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "catalogue.h"
#include "words.h"

namespace formats {

struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object } kind = Kind::Null;
    bool boolean = false;
    double number = 0;   ///< the nearest double to the number's text
    std::string text;    ///< a string's value (UTF-8)
    std::vector<JsonValue> items;    ///< an array's items, or an object's member values in order
    std::vector<std::string> names;  ///< an object's member names, one per item

    /// The member named key, or nullptr.
    const JsonValue* Find(std::string_view key) const;
};

/// "line 3, column 5: JSON syntax error: expected ',' or '}'"
struct JsonSyntaxError {
    std::string message;               ///< in the source words
    std::size_t line = 0, column = 0;  ///< from 1; a column counts characters
    catalogue::Message reason = catalogue::Message::JsonExpected;  ///< "expected %s"
    std::vector<MessageValue> values;  ///< for the reason's %s
};

/// "line 3, column 5: JSON syntax error: expected ',' or '}'" in words.
std::string JsonSyntaxErrorText(const JsonSyntaxError& error, const Words& words);

/// text in double quotes as JSON writes it (quotes, backslashes and control characters
/// escaped), for a message that must stay one line.
std::string Quoted(std::string_view text);

/// Reads one JSON text. Refused: anything RFC 8259 does not allow (comments, trailing commas,
/// leading zeros, control characters in strings, lone surrogates), text that is no UTF-8, a
/// name given twice in one object, nesting deeper than 200.
std::variant<JsonValue, JsonSyntaxError> ReadJson(std::string_view text);

}  // namespace formats
