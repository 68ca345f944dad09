#include <array>

#include "exact_decimal.h"
#include "extended_constants.h"
#include "float_env.h"
#include "number_text.h"

namespace calc {
namespace {

constexpr std::size_t kFirstRoundingDigits = 18;
constexpr std::size_t kSignificantDigits = 15;
constexpr int kLowestFixedExponent = -3;
constexpr int kHighestFixedExponent = 15;
constexpr std::size_t kFieldWidth = 7;
constexpr Extended kFieldOffset = kTenToMinus10;

// The significant digits while they are rounded: at most kKeptDigits of them.
struct Digits {
    std::array<char, detail::kKeptDigits> at{};
    std::size_t count = 0;
    std::int32_t exponent = 0;

    // Adds one unit in the last kept place; a carry out of the top gives 1 and a higher
    // exponent (the trailing zeros it leaves are dropped later).
    void Increment() {
        for (std::size_t i = count; i-- > 0;) {
            if (at[i] != '9') {
                ++at[i];
                return;
            }
            at[i] = '0';
        }
        at[0] = '1';
        ++exponent;
    }
};

// First rounding: to nearest at 18 digits, ties to even, exactly.
void RoundToNearestEven(Digits& d, bool moreNonZero, std::size_t keep) {
    if (d.count <= keep) return;
    const char next = d.at[keep];
    bool beyondHalf = moreNonZero;
    for (std::size_t i = keep + 1; i < d.count; ++i) beyondHalf = beyondHalf || d.at[i] != '0';
    const bool lastOdd = (d.at[keep - 1] - '0') % 2 != 0;
    d.count = keep;
    if (next > '5' || (next == '5' && (beyondHalf || lastOdd))) d.Increment();
}

// Second rounding: to 15 digits, up when the 16th digit is 5 or more.
void RoundHalfUp(Digits& d, std::size_t keep) {
    if (d.count <= keep) return;
    const bool up = d.at[keep] >= '5';
    d.count = keep;
    if (up) d.Increment();
}

std::string Compose(std::string_view digits, std::int32_t exponent, std::string_view separator) {
    std::string text;
    text.reserve(24);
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

// Whether cutting or padding the text to the field would show another number: it would drop
// the exponent or whole digits, or append zeros to a whole number (244444 -> 2444440).
bool CutWouldChangeTheNumber(std::string_view text, std::string_view separator) {
    if (IsExponentForm(text)) return true;
    const std::size_t whole = WholePartLength(text, separator);
    if (whole > kFieldWidth) return true;
    const bool wholeNumber = text.find(separator) == std::string_view::npos && !text.empty() &&
                             text.back() >= '0' && text.back() <= '9';
    return wholeNumber && whole < kFieldWidth;
}

// Cuts or pads (with zeros) a UTF-8 text to exactly `width` characters.
void FitWithZeros(std::string& text, std::size_t width) {
    const std::size_t characters = CharacterCount(text);
    if (characters > width) text.resize(utf8::PrefixBytes(text, width));
    else text.append(width - characters, '0');
}

}  // namespace

std::string FloatText(Extended x, std::string_view separator) {
    // Encodings the x87 refuses as operands are no numbers either: above the subnormal range
    // the integer bit must be set (unnormals, pseudo-infinities and pseudo-NaNs lack it). Only
    // raw bits make them; pseudo-denormals are read by their value (exact_decimal.h).
    const bool refused = x.BiasedExponent() != 0 && (x.significand & Extended::kIntegerBit) == 0;
    if (refused || IsNaN(x)) return "NAN";
    if (IsInfinite(x)) return x.Negative() ? "-INF" : "INF";
    if (IsZero(x)) return "0";
    const detail::ExactDecimal exact = detail::ExactDecimalOf(x);
    Digits d{exact.digits, exact.count, exact.exponent};
    RoundToNearestEven(d, exact.moreNonZero, kFirstRoundingDigits);
    RoundHalfUp(d, kSignificantDigits);
    while (d.count > 1 && d.at[d.count - 1] == '0') --d.count;
    std::string text = Compose(std::string_view(d.at.data(), d.count), d.exponent, separator);
    if (x.Negative()) text.insert(text.begin(), '-');
    return text;
}

std::string FloatText(double x, std::string_view separator) { return FloatText(Widen(x), separator); }

std::string FormatField(double x, std::string_view separator) {
    if (x == 0) return "0" + std::string(separator) + "00000";
    // The offset moves the value away from zero, so cutting never lowers its magnitude.
    const Extended wide = Widen(x);
    const Extended shifted = x < 0 ? Sub(wide, kFieldOffset) : Add(wide, kFieldOffset);
    std::string text = FloatText(shifted, separator);
    if (CutWouldChangeTheNumber(text, separator)) {
        // Show the value itself, uncut.
        std::string own = FloatText(wide, separator);
        const std::size_t length = CharacterCount(own);
        if (length < kFieldWidth) own.append(kFieldWidth - length, ' ');
        return own;
    }
    // The padding of six zeros, cut to the width: at least one character always comes first.
    FitWithZeros(text, kFieldWidth);
    return text;
}

}  // namespace calc
