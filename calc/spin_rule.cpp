/*
 * Reads the text of a spin box as a 32-bit integer and settles what the box holds after focus
 * leaves it or a step is taken. Text goes through SpinIntegerRule, which tries a hexadecimal or a
 * decimal form; SpinValue replaces unreadable text by a minimum, and SpinClamp then brings the
 * number into range. The functions share no state, so they can be called in any order.
 */
#include "spin_rule.h"

#include "number_text.h"

namespace calc {
namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Zero means decimal. The prefix is looked for before any sign, so "-$5" goes to DecimalForm and
// is refused at the "$".
std::size_t HexPrefixLength(std::string_view rest) {
    if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) return 1;
    if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) return 2;
    return 0;
}

// One or more hex digits to the end, below 2^32; from 2^31 on they stand for negatives.
std::optional<std::int32_t> HexadecimalForm(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(digit);
        // Tested after each digit, so value stays below 2^36 and cannot wrap, however long the
        // text is.
        if (value >= (std::uint64_t{1} << 32)) return std::nullopt;
    }
    // "$FFFFFFFF" gives -1 and "$80000000" gives INT32_MIN.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// An optional sign, then one or more decimal digits to the end, within int32.
std::optional<std::int32_t> DecimalForm(std::string_view rest) {
    bool negative = false;
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
        negative = rest[0] == '-';
        rest.remove_prefix(1);
    }
    if (rest.empty()) return std::nullopt;
    std::int64_t magnitude = 0;
    for (const char c : rest) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // 2^31 itself must pass here, since "-2147483648" is valid; the range test after the loop
        // refuses it without the minus.
        if (magnitude > std::int64_t{1} << 31) return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::optional<std::int32_t> SpinIntegerRule(std::string_view text) {
    // Leading spaces alone are skipped: "  12" is 12, but "12 " fails at its last character.
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    const std::string_view rest = text.substr(start);
    if (const std::size_t prefix = HexPrefixLength(rest); prefix != 0) return HexadecimalForm(rest.substr(prefix));
    return DecimalForm(rest);
}

std::int32_t SpinValue(std::string_view text, std::int32_t minValue) {
    return SpinIntegerRule(text).value_or(minValue);
}

std::int32_t SpinClamp(std::int32_t v, std::int32_t minValue, std::int32_t maxValue) {
    // Equal limits mean no limit at all, not a single permitted value.
    if (minValue == maxValue) return v;
    if (v < minValue) return minValue;
    if (v > maxValue) return maxValue;
    return v;
}

// Text whose value needs no clamping comes back as typed, so "007" or "$10" in range keeps its
// spelling.
std::string SpinTextAfterLeave(const std::string& text) {
    const std::int32_t value = SpinValue(text);
    const std::int32_t clamped = SpinClamp(value);
    return clamped == value ? text : IntegerText(clamped);
}

std::string SpinTextAfterStep(std::string_view text, int direction) {
    // Widened, so a step from the int32 limits clamps instead of wrapping around.
    const std::int64_t stepped = std::int64_t{SpinValue(text)} + std::int64_t{direction} * kSpinIncrement;
    const std::int64_t clamped = stepped < kSpinMinValue ? kSpinMinValue : stepped > kSpinMaxValue ? kSpinMaxValue : stepped;
    return IntegerText(static_cast<std::int32_t>(clamped));
}

std::int32_t GapCountOf(std::string_view text) { return SpinClamp(SpinValue(text)); }

}  // namespace calc
