// Text put into an SVG drawing's elements and attribute values.
#pragma once

#include <string>
#include <string_view>

namespace formats {

/// The text with &, <, > and " written as entities, so any name or separator keeps the
/// drawing well-formed.
inline std::string XmlEscaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace formats
