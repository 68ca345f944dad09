// Writing a JSON document as gate-bars writes every one: numbers in their shortest form, a
// container of plain values on one line, everything else indented by two spaces.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace formats {

/// The document's text, ending in a newline.
std::string JsonDocumentText(const nlohmann::ordered_json& document);

}  // namespace formats
