// UTF-8 texts counted and cut by characters, not bytes: the one place that knows the encoding.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace calc::utf8 {

/// A byte that continues a character (10xxxxxx) rather than starting one.
constexpr bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

/// Number of characters: "12,5" -> 4, "٫" -> 1.
constexpr std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char byte : text)
        if (!IsContinuation(byte)) ++count;
    return count;
}

/// The bytes of the first `characters` characters (all of the text when it has fewer).
constexpr std::size_t PrefixBytes(std::string_view text, std::size_t characters) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(text[i])) continue;
        if (seen++ == characters) return i;
    }
    return text.size();
}

/// The longest prefix of at most `bytes` bytes that ends between two characters.
constexpr std::size_t PrefixWithin(std::string_view text, std::size_t bytes) {
    if (bytes >= text.size()) return text.size();
    while (bytes > 0 && IsContinuation(text[bytes])) --bytes;
    return bytes;
}

/// The bytes of the well-formed character the text starts with; 0 when it starts with none
/// (overlong forms, surrogates and values past U+10FFFF are not characters).
std::size_t CharacterLength(std::string_view text);

/// Appends a code point (at most U+10FFFF, no surrogate) in UTF-8.
void AppendCharacter(std::string& out, char32_t code);

/// The code point of a text that is exactly one well-formed character; nothing otherwise
/// (overlong forms, surrogates and values past U+10FFFF are not characters).
std::optional<char32_t> SoleCharacter(std::string_view text);

}  // namespace calc::utf8
