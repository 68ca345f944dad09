#include "shortest_number.h"

#include <array>
#include <charconv>
#include <cmath>

#include "number_text.h"

namespace formats {

std::string ShortestText(double x) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x);
    return std::string(buffer.data(), result.ptr);
}

std::string HundredthsText(double x, std::string_view separator) {
    if (!(std::fabs(x) < 1e15)) return calc::FloatText(x, separator);
    // 15 integer digits at most, the sign, the point and two decimals.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::fixed, 2);
    std::string text(buffer.data(), result.ptr);
    if (text == "-0.00") text = "0.00";
    const std::size_t point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, separator);
    return text;
}

}  // namespace formats
