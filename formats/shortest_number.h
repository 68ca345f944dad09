// Numbers for files that other programs read back: never locale-dependent.
#pragma once

#include <string>
#include <string_view>

namespace formats {

/// The shortest text that reads back to exactly x ("1000", "1092.7050983124842", "1e+21"),
/// always with "." as the decimal mark. Infinities and NaN give "inf", "-inf", "nan".
std::string ShortestText(double x);

/// x rounded to two decimals with the given decimal separator ("1097.71"), for people at the saw.
/// From 1e15 on, where a double has no hundredths left, the 15 significant digits of FloatText
/// ("1E300") instead of hundreds of digits.
std::string HundredthsText(double x, std::string_view separator);

/// The same with the given number of decimals (1: "2087.8", for lengths and angles at the bench).
std::string DecimalsText(double x, int decimals, std::string_view separator);

}  // namespace formats
