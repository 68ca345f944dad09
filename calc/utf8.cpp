/*
 * Checks, decodes and encodes single UTF-8 characters without keeping state: SoleCharacter unpacks
 * bits only after CharacterLength has accepted the bytes, while AppendCharacter leaves the range
 * of the code to its caller.
 */
#include "utf8.h"

namespace calc::utf8 {

std::size_t CharacterLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return 1;
    // Below 0xC2 lie the continuation bytes and two leads that could only begin overlong pairs.
    const std::size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    // Must precede the read of text[1]: a lead 0xE2 with one byte after it needs 3, has 2, and
    // gives 0.
    if (length == 0 || text.size() < length) return 0;
    const auto second = static_cast<unsigned char>(text[1]);
    // The shortest form only, no surrogates, nothing above U+10FFFF.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second > 0x8F)) {
        return 0;
    }
    // Starts at the second byte again, because the range tests bound it on one side only: 0xE0
    // 0xC5 gets past them.
    for (std::size_t k = 1; k < length; ++k) {
        if (!IsContinuation(text[k])) return 0;
    }
    return length;
}

void AppendCharacter(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::optional<char32_t> SoleCharacter(std::string_view text) {
    const std::size_t length = CharacterLength(text);
    if (length == 0 || length != text.size()) return std::nullopt;
    // Indexed by length, the masks strip the lead's marker bits. Bytes D9 AB give 0x19, then 0x19
    // << 6 | 0x2B = 0x66B.
    static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t code = static_cast<unsigned char>(text[0]) & kLeadBits[length];
    for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3Fu);
    return code;
}

}  // namespace calc::utf8
