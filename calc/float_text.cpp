#include <cmath>

#include "exact_decimal.h"
#include "number_text.h"

namespace calc {
namespace {

constexpr std::size_t kFirstRoundingDigits = 18;
constexpr std::size_t kSignificantDigits = 15;
constexpr int kLowestFixedExponent = -3;
constexpr int kHighestFixedExponent = 15;
constexpr std::size_t kFieldWidth = 7;
constexpr long double kFieldOffset = 1e-10L;  // nearest extended value
constexpr std::string_view kFieldPadding = "000000";

// Adds one unit in the last place of a digit string; a carry out of the top gives "1" and
// a higher exponent (the string keeps its length, its zeros are dropped later).
void IncrementDigits(std::string& digits, std::int32_t& exponent) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
    digits.pop_back();
    ++exponent;
}

// First rounding: to nearest at 18 digits, ties to even, exactly.
void RoundToNearestEven(std::string& digits, std::int32_t& exponent, bool moreNonZero, std::size_t count) {
    if (digits.size() <= count) return;
    const char next = digits[count];
    const bool beyondHalf = moreNonZero || digits.find_first_not_of('0', count + 1) != std::string::npos;
    const bool lastOdd = (digits[count - 1] - '0') % 2 != 0;
    const bool up = next > '5' || (next == '5' && (beyondHalf || lastOdd));
    digits.resize(count);
    if (up) IncrementDigits(digits, exponent);
}

// Second rounding: to 15 digits, up when the 16th digit is 5 or more.
void RoundHalfUp(std::string& digits, std::int32_t& exponent, std::size_t count) {
    if (digits.size() <= count) return;
    const bool up = digits[count] >= '5';
    digits.resize(count);
    if (up) IncrementDigits(digits, exponent);
}

std::string Compose(const std::string& digits, std::int32_t exponent, std::string_view separator) {
    std::string text;
    if (exponent > kHighestFixedExponent || exponent < kLowestFixedExponent) {
        text += digits[0];
        if (digits.size() > 1) {
            text += separator;
            text.append(digits, 1);
        }
        text += 'E';
        text += IntegerText(exponent - 1);
    } else if (exponent >= 1) {
        const auto wholeDigits = static_cast<std::size_t>(exponent);
        text.append(digits, 0, wholeDigits);
        if (digits.size() < wholeDigits) text.append(wholeDigits - digits.size(), '0');
        if (digits.size() > wholeDigits) {
            text += separator;
            text.append(digits, wholeDigits);
        }
    } else {
        text += '0';
        text += separator;
        text.append(static_cast<std::size_t>(-exponent), '0');
        text += digits;
    }
    return text;
}

bool IsExponentForm(std::string_view text) { return text.find('E') != std::string_view::npos; }

std::size_t WholePartLength(std::string_view text, std::string_view separator) {
    const auto at = text.find(separator);
    return CharacterCount(text.substr(0, at));
}

// The first `count` characters (not bytes) of a UTF-8 text.
std::string FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size(); ++end) {
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && seen++ == count) break;
    }
    return std::string(text.substr(0, end));
}

}  // namespace

std::string FloatText(long double x, std::string_view separator) {
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
    if (x == 0) return "0";
    auto [digits, exponent, moreNonZero] = detail::ExactDecimalOf(x);
    RoundToNearestEven(digits, exponent, moreNonZero, kFirstRoundingDigits);
    RoundHalfUp(digits, exponent, kSignificantDigits);
    digits.erase(digits.find_last_not_of('0') + 1);
    std::string text = Compose(digits, exponent, separator);
    return std::signbit(x) ? "-" + text : text;
}

std::string FormatField(double x, std::string_view separator) {
    if (x == 0) return "0" + std::string(separator) + "00000";
    // The offset moves the value away from zero, so cutting never lowers its magnitude.
    const long double wide = x;
    const long double shifted = x < 0 ? wide - kFieldOffset : wide + kFieldOffset;
    const std::string text = FloatText(shifted, separator);
    if (IsExponentForm(text) || WholePartLength(text, separator) > kFieldWidth) {
        // Cutting would drop the exponent or whole digits: show the value itself, uncut.
        std::string own = FloatText(wide, separator);
        const std::size_t length = CharacterCount(own);
        if (length < kFieldWidth) own.append(kFieldWidth - length, ' ');
        return own;
    }
    return FirstCharacters(text + std::string(kFieldPadding), kFieldWidth);
}

}  // namespace calc
