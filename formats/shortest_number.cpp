#include "shortest_number.h"

#include <cmath>
#include <cstdlib>

// {fmt} header-only, and without std::locale: no number here depends on a locale.
#define FMT_HEADER_ONLY
#define FMT_STATIC_THOUSANDS_SEPARATOR ','
#include <fmt/format.h>

#include "number_text.h"

namespace formats {
namespace {

// The shortest round-trip digits of |x| and its decimal exponent: |x| = d.ddd × 10^exponent.
// {fmt}'s shortest form chooses between fixed and exponent form by its own rule; only its
// digits are taken here.
struct ShortestDigits {
    std::string digits;
    int exponent = 0;
};

ShortestDigits DigitsOf(double magnitude) {
    const std::string text = fmt::format("{}", magnitude);
    ShortestDigits result;
    const std::size_t e = text.find('e');
    const std::string mantissa = text.substr(0, e);
    const int written = e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1);
    const std::size_t point = mantissa.find('.');
    const int wholeDigits = static_cast<int>(point == std::string::npos ? mantissa.size() : point);
    for (const char c : mantissa)
        if (c != '.') result.digits += c;
    const std::size_t first = result.digits.find_first_not_of('0');
    result.digits = result.digits.substr(first);
    while (result.digits.size() > 1 && result.digits.back() == '0') result.digits.pop_back();
    result.exponent = written + wholeDigits - 1 - static_cast<int>(first);
    return result;
}

std::string ExponentForm(const ShortestDigits& d) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    const int magnitude = std::abs(d.exponent);
    text += d.exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) text += '0';
    return text + std::to_string(magnitude);
}

// A whole number is written with all its exact digits, as printf's %f would.
std::string FixedForm(const ShortestDigits& d, double magnitude) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent < 0) return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    if (d.exponent >= count - 1) return fmt::format("{:.0f}", magnitude);
    const auto whole = static_cast<std::size_t>(d.exponent + 1);
    return d.digits.substr(0, whole) + "." + d.digits.substr(whole);
}

}  // namespace

// The form of C++'s std::to_chars(double): the shorter of fixed and exponent form, fixed on a
// tie. Written here because not every target's library has floating-point to_chars.
std::string ShortestText(double x) {
    if (std::isnan(x)) return std::signbit(x) ? "-nan" : "nan";
    if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
    const std::string sign = std::signbit(x) ? "-" : "";
    if (x == 0) return sign + "0";
    const ShortestDigits d = DigitsOf(std::fabs(x));
    const std::string fixed = FixedForm(d, std::fabs(x)), exponent = ExponentForm(d);
    return sign + (fixed.size() <= exponent.size() ? fixed : exponent);
}

std::string HundredthsText(double x, std::string_view separator) { return DecimalsText(x, 2, separator); }

std::string DecimalsText(double x, int decimals, std::string_view separator) {
    if (!(std::fabs(x) < 1e15)) return calc::FloatText(x, separator);  // no 300-digit figures
    std::string text = fmt::format("{:.{}f}", x, decimals);  // correctly rounded, like printf's %.Nf
    if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-') text.erase(0, 1);  // no "-0.0"
    const std::size_t point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, separator);
    return text;
}

}  // namespace formats
