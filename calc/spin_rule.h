// The rules of the gap-count spin field, over its text (the field's only state).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace calc {

inline constexpr std::int32_t kSpinMinValue = 1;
inline constexpr std::int32_t kSpinMaxValue = 22;
inline constexpr std::int32_t kSpinIncrement = 1;
inline constexpr std::int32_t kSpinInitialValue = 10;

/// The integer rule: spaces, then a signed decimal in int32 range or a hexadecimal
/// ("$", "x", "X", "0x", "0X" + digits, below 2^32, wrapping to negative from 2^31).
///   "007" -> 7   "+7" -> 7   "$A" -> 10   "0x1A" -> 26   "1.5" -> none   "" -> none
std::optional<std::int32_t> SpinIntegerRule(std::string_view text);

/// The value rule: the integer rule, or the minimum when the text fails. Never clamps.
std::int32_t SpinValue(std::string_view text, std::int32_t minValue = kSpinMinValue);

/// Clamps v into [minValue, maxValue]; when the two are equal, v itself.
std::int32_t SpinClamp(std::int32_t v, std::int32_t minValue = kSpinMinValue,
                       std::int32_t maxValue = kSpinMaxValue);

/// The text after the field is left: rewritten only when clamping changes the value.
///   "50" -> "22"   "007" -> "007"   "abc" -> "abc"   "-2147483648" -> "1"
std::string SpinTextAfterLeave(const std::string& text);

/// The text after one step up (+1) or down (-1): IntegerText of the clamped value +/- 1.
std::string SpinTextAfterStep(std::string_view text, int direction);

/// The gap count the bar routines use: the value of the text, clamped as on leaving.
std::int32_t GapCountOf(std::string_view text);

}  // namespace calc
