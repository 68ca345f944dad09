// Lengths in inches as a US or UK shop writes them, read to millimetres and shown from them.
//
// Both ways are exact: a text is read as an exact rational number of inches and its
// millimetres (× 25.4) rounded once to the nearest 64-bit value; a shown length is rounded to
// the chosen step on the exact value of the 64-bit millimetres. Nothing depends on a locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace calc {

/// Millimetres in an inch: exactly 25.4 by the international inch.
inline constexpr std::uint32_t kTenthsOfMillimetrePerInch = 254;

/// The millimetres of an inch text, the 64-bit value nearest to the exact length (ties to
/// even); none when the text is no length in inches or its value lies beyond the normal
/// 64-bit range. Spaces around the text are ignored; a leading "-" or "+" is allowed.
///   decimal inches:           "36.5"  "36"  ".5"  "36.5\""
///   whole and fraction:       "36 1/2"  "36-1/2"  "1/2"  "36 1/2\""
///   feet and inches:          "5'"  "5' 3\""  "5' 3-7/16\""  "5'3.5\""  "5' 3 7/16"
/// The typographic marks ′ and ″ are read like ' and ".
std::optional<double> InchTextToMillimetres(std::string_view text);

/// How a length in inches is shown.
struct InchStyle {
    std::uint32_t denominator = 16;  ///< the step: 1/8, 1/16 or 1/32 inch
    bool feet = false;               ///< 5' 3 7/16" rather than 63 7/16"
};

/// A length to the nearest step, the fraction reduced: 1612.9 -> "63 1/2\"", 2000 with feet ->
/// "6' 6 3/4\"", 0 -> "0\"", 11.1125 -> "7/16\"". Halfway between two steps it goes to the
/// longer one. When the exact length lies more than a quarter step from the fraction shown, a
/// "+" (it is longer) or "−" (U+2212, shorter) follows. Negative lengths start with "-";
/// infinities and NaN show as "INF", "-INF", "NAN" like the number texts.
std::string InchText(double millimetres, const InchStyle& style);

/// A text that the fields' number rule (EvaluateFieldText) reads to exactly this value (finite,
/// 0 or normal: every value InchTextToMillimetres gives),
/// "1.611312500000000000e3": how a length read from inches reaches the compute command. Its 19
/// significant digits are the value's exact ones, cut; that is far closer to the value than
/// half a unit in its last place, so the rule's rounding lands on it.
std::string FieldTextOf(double value);

/// The millimetre text a length typed in inches reaches the compute command as:
/// FieldTextOf(InchTextToMillimetres(text)); none when the text is no length in inches.
std::optional<std::string> MillimetreFieldTextOfInches(std::string_view inchText);

/// The text a field typed in its unit reaches the compute command as: in millimetres as typed;
/// in inches MillimetreFieldTextOfInches, or for a text that is no length in inches one the
/// fields' number rule refuses, so that the field is named as a bad number is.
std::string CommandFieldText(std::string_view typed, bool inches);

/// A length figure (stock, kerf, max gap, rail height) typed in its unit: FieldFigure of a
/// millimetre text, or the millimetres of an inch text, in the same range.
std::optional<double> LengthFigure(std::string_view typed, bool zeroAllowed, bool inches);

/// A price per foot as the price per metre (a foot is 0.3048 m, so 1250 / 381 times it), and
/// back; in the plain 64-bit arithmetic of the figures per metre.
double PricePerMetreOfPerFoot(double perFoot);
double PricePerFootOfPerMetre(double perMetre);

/// The shortest plain decimal inch text ("78.74015748031496") that InchTextToMillimetres reads
/// to exactly these millimetres (finite; 0 gives "0"): a length typed in millimetres written
/// again in inches without changing it. None when even 21 digits would not do (lengths far
/// beyond any gate, whose text would be longer than the reader takes).
std::optional<std::string> InchFieldText(double millimetres);

}  // namespace calc
