// Conversions between numbers and the texts the user types and reads.
//
// Input always takes the point "."; output writes the decimal separator handed in
// (one UTF-8 character, see decimal_separator.h). Nothing here depends on the C locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "extended.h"
#include "utf8.h"

namespace calc {

struct ParsedNumber {
    Extended value;          ///< also set when the text fails (the digits read before the fault)
    std::int32_t errorCode = 0;  ///< 0: the whole text is a number; else 1-based fault position
};

/// The number rule of the edit fields.
///   "12.5" -> 12.5, code 0     "12.5x" -> 125, code 5     "" -> 0, code 1
///   "1e9999" -> inf, code 0    "1e-9999" -> 0, code 0
/// Raises FloatingPointError (overflow) when the scaling leaves the extended range ("1e5000").
ParsedNumber ParseNumber(std::string_view text);

/// The general float text: at most 15 significant digits (after a first rounding to 18).
///   100 -> "100"   1/3 -> "0.333333333333333"   0.00009 -> "9E-5"   1e15 -> "1E15"
///   0 -> "0"       inf -> "INF"                 nan -> "NAN"
std::string FloatText(Extended x, std::string_view separator);

/// The same for a 64-bit real, widened exactly.
std::string FloatText(double x, std::string_view separator);

/// The seven-character number field of the bar table and the report.
///   1 -> "1.00000"   0 -> "0.00000"   -12.5 -> "-12.500"   123456.7 -> "123456."
///   0.00001 -> "1E-5   "   12345678 -> "12345678"   inf -> "INF0000"
/// Always at least 7 characters; longer only where cutting would show a wrong number.
std::string FormatField(double x, std::string_view separator);

/// Decimal digits with "-" for negatives: 7 -> "7", -5 -> "-5".
std::string IntegerText(std::int32_t n);

using utf8::CharacterCount;

}  // namespace calc
