/*
 * Turns inch text into millimetres and millimetres into inch text, with exact integers in between
 * so that a reading rounds only once. Reading goes from a left-to-right parser to an exact
 * fraction of inches, which is scaled to millimetres and rounded to the nearest 64-bit real.
 * Writing takes the real apart into its binary significand and exponent and rounds to a step of an
 * inch by long division. For input fields the text must give the same real when read back, and
 * both field writers check this through the matching reader. The small functions near the end
 * choose between typed millimetres and typed inches for their callers.
 */
#include "inch_length.h"

#include <cmath>
#include <tuple>
#include <utility>

#include "big_unsigned.h"
#include "compute_command.h"
#include "double_bits.h"
#include "exact_decimal.h"
#include "float_env.h"
#include "number_text.h"

namespace calc {
namespace {

using detail::BigUnsigned;

constexpr std::size_t kLongestText = 200;  // far beyond any length a person types
constexpr std::uint32_t kInchesPerFoot = 12;

// An exact non-negative rational number, numerator / denominator (denominator > 0).
struct Rational {
    BigUnsigned numerator{0};
    BigUnsigned denominator{1};
};

// The result is not reduced, since only its value matters: 36 + 1/2 becomes (36 × 2 + 1 × 1) / (1
// × 2) = 73/2. Both denominators are above 0, so their product is too.
Rational Sum(const Rational& a, const Rational& b) {
    Rational sum;
    sum.numerator = BigUnsigned::Product(a.numerator, b.denominator);
    sum.numerator.Add(BigUnsigned::Product(b.numerator, a.denominator));
    sum.denominator = BigUnsigned::Product(a.denominator, b.denominator);
    return sum;
}

// quotient = floor(n / d), remainder = n - quotient d, by shifting and subtracting.
struct Division {
    BigUnsigned quotient{0};
    BigUnsigned remainder{0};
};

// The divisor is lined up with the top bit of n and halved once per quotient bit. 13 / 3 starts
// with 3 shifted by 2: 12 goes into 13 and leaves 1, then 6 and 3 do not fit, so the quotient bits
// are 100 = 4 and the remainder is 1.
Division Divide(const BigUnsigned& n, const BigUnsigned& d) {
    BRANKY_EXPECTS(!d.IsZero());
    Division result;
    result.remainder = n;
    if (n < d) return result;
    const int shift = n.BitWidth() - d.BitWidth();
    BigUnsigned shifted = d;
    shifted.ShiftLeft(shift);
    for (int bit = shift; bit >= 0; --bit) {
        result.quotient.ShiftLeft(1);
        if (result.remainder >= shifted) {
            result.remainder.Subtract(shifted);
            result.quotient.Add(BigUnsigned(1));
        }
        // The halvings down to d itself are exact, because shifted is d times a power of two; the
        // one after the last bit is never used.
        shifted.HalveDown();
    }
    return result;
}

// The 64-bit value nearest to n / d, ties to even; none beyond the normal range.
std::optional<double> NearestDouble(const BigUnsigned& n, const BigUnsigned& d) {
    if (n.IsZero()) return 0.0;
    // Scale so that the quotient has exactly 53 bits: 2^52 <= n 2^s / d < 2^53.
    int s = 52 - (n.BitWidth() - d.BitWidth());
    auto scaled = [&](int shift) {
        BigUnsigned a = n, b = d;
        if (shift >= 0) a.ShiftLeft(shift);
        else b.ShiftLeft(-shift);
        return std::pair{a, b};
    };
    auto [a, b] = scaled(s);
    BigUnsigned lowest = b;
    lowest.ShiftLeft(52);
    // The bit widths place the quotient only between 2^51 and 2^53, so one more doubling is
    // enough. For 1/3 the first s is 53 and 2^53 / 3 lies below 2^52; s = 54 gives the full 53
    // bits. Scaling restarts from n and d, not from the shifted pair.
    if (a < lowest) std::tie(a, b) = scaled(++s);
    const Division division = Divide(a, b);
    BRANKY_EXPECTS(division.quotient.FitsIn64());
    std::uint64_t significand = division.quotient.Low64();
    BigUnsigned twice = division.remainder;
    twice.ShiftLeft(1);
    const auto half = twice <=> b;
    // Twice the remainder against the divisor tells whether the dropped part is below, at or above
    // a half; at exactly a half only an odd significand goes up.
    if (half > 0 || (half == 0 && (significand & 1) != 0)) ++significand;
    // value = significand 2^-s, significand <= 2^53: normal when its exponent is in range.
    const int exponent = 52 - s;  // of the leading bit, before a carry to 2^53
    // The shift adds 1 when rounding carried to 2^53, so a value just under 2^1024 that rounds up
    // to it is refused instead of becoming infinite.
    if (exponent + static_cast<int>(significand >> 53) > 1023 || exponent < DoubleFields::kMinNormalExponent) return std::nullopt;
    return std::ldexp(static_cast<double>(significand), -s);  // exact: a power-of-two scaling
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the inch text left to right; every Take... either takes its part or leaves the
// position unchanged.
class InchReader {
public:
    explicit InchReader(std::string_view text) : text_(text) {}

    // Gives the magnitude only; the sign is kept aside for Negative(). The whole text must be used
    // up, or there is no result. For 5' 3 1/2" the feet give 60/1, the rest 7/2, and the sum is
    // 127/2 inches.
    std::optional<Rational> ReadInches() {
        SkipSpaces();
        if (Take("-")) negative_ = true;
        else Take("+");
        const std::size_t start = pos_;
        Rational inches;
        // Feet are tried first, because only the mark after the number tells them from inches.
        if (auto feet = TakeDecimal(); feet && TakeFootMark()) {
            inches.numerator = feet->numerator;
            inches.numerator.MultiplyBy(kInchesPerFoot);
            inches.denominator = feet->denominator;
            SkipSpaces();
            if (AtEnd()) return inches;
            const auto rest = TakeInchPart();
            if (!rest) return std::nullopt;
            inches = Sum(inches, *rest);
        } else {
            // A number without a foot mark may already have been taken, such as the 36 of "36
            // 1/2"; going back lets the inch rules read it from its first digit.
            pos_ = start;
            const auto part = TakeInchPart();
            if (!part) return std::nullopt;
            inches = *part;
        }
        SkipSpaces();
        if (!AtEnd()) return std::nullopt;
        return inches;
    }

    // Set while ReadInches runs, so it has a meaning only after that call.
    bool Negative() const { return negative_; }

private:
    std::string_view text_;
    // Never passes the text's size, which substr in Take relies on: it throws beyond the end.
    std::size_t pos_ = 0;
    bool negative_ = false;

    bool AtEnd() const { return pos_ >= text_.size(); }
    bool Take(std::string_view what) {
        if (text_.substr(pos_).starts_with(what)) {
            pos_ += what.size();
            return true;
        }
        return false;
    }
    bool TakeFootMark() { return Take("'") || Take("′"); }
    bool TakeInchMark() { return Take("\"") || Take("″"); }
    bool TakeSpaces() {
        const std::size_t start = pos_;
        SkipSpaces();
        return pos_ > start;
    }
    void SkipSpaces() {
        while (!AtEnd() && text_[pos_] == ' ') ++pos_;
    }

    // Digits into a big integer; none when there is no digit.
    std::optional<BigUnsigned> TakeDigits(std::size_t* count = nullptr) {
        BigUnsigned value(0);
        const std::size_t start = pos_;
        for (; !AtEnd() && IsDigit(text_[pos_]); ++pos_) {
            value.MultiplyBy(10);
            value.Add(BigUnsigned(static_cast<std::uint64_t>(text_[pos_] - '0')));
        }
        if (count) *count = pos_ - start;
        if (pos_ == start) return std::nullopt;
        return value;
    }

    // "36", "36.5", "36.", ".5".
    std::optional<Rational> TakeDecimal() {
        // The fraction's digits join the same numerator, and each one multiplies the denominator
        // by 10: "36.5" becomes 365/10. A lone point has no digits and is put back.
        const std::size_t start = pos_;
        Rational value;
        std::size_t wholeDigits = 0, fractionDigits = 0;
        if (auto whole = TakeDigits(&wholeDigits)) value.numerator = *whole;
        if (Take(".")) {
            for (; !AtEnd() && IsDigit(text_[pos_]); ++pos_, ++fractionDigits) {
                value.numerator.MultiplyBy(10);
                value.numerator.Add(BigUnsigned(static_cast<std::uint64_t>(text_[pos_] - '0')));
                value.denominator.MultiplyBy(10);
            }
        }
        if (wholeDigits + fractionDigits == 0) {
            pos_ = start;
            return std::nullopt;
        }
        return value;
    }

    // "7/16": a numerator and a denominator above 0, digits only.
    std::optional<Rational> TakeFraction() {
        const std::size_t start = pos_;
        const auto numerator = TakeDigits();
        if (numerator && Take("/")) {
            // A zero denominator is turned down here, which keeps the rule that a Rational's
            // denominator is above 0 and so that Divide never gets a zero divisor.
            if (const auto denominator = TakeDigits(); denominator && !denominator->IsZero()) {
                return Rational{*numerator, *denominator};
            }
        }
        pos_ = start;
        return std::nullopt;
    }

    // The inches: "36.5", "36 1/2", "36-1/2", "1/2", each with an optional inch mark.
    std::optional<Rational> TakeInchPart() {
        // A bare fraction has to be tried before a whole number: otherwise "1/2" would be read as
        // 1 with "/2" left over, and refused.
        std::optional<Rational> inches = TakeFraction();
        if (!inches) {
            const std::size_t start = pos_;
            const auto whole = TakeDigits();
            std::optional<Rational> fraction;
            // A space or a hyphen must part the whole number from its fraction; without one,
            // "361/2" has already been read as 361 halves.
            if (whole && (TakeSpaces() || Take("-"))) fraction = TakeFraction();
            if (fraction) {
                inches = Sum(Rational{*whole, BigUnsigned(1)}, *fraction);
            } else {
                // Goes back over the digits and any spaces, so that "36.5" is read whole and not
                // just up to its point, and trailing spaces are left to ReadInches.
                pos_ = start;
                inches = TakeDecimal();
                if (!inches) return std::nullopt;
            }
        }
        // The result is ignored because the mark is optional. It must follow the number directly.
        TakeInchMark();
        return inches;
    }
};

// The exact value of a finite non-negative 64-bit real: significand × 2^exponent.
struct BinaryValue {
    std::uint64_t significand = 0;
    int exponent = 0;
};

// For 1.0 the significand is 2^52 and the exponent -52. A biased exponent of 0 marks zero and the
// subnormals, which have no hidden bit and share the exponent of biased value 1.
BinaryValue ExactValue(double magnitude) {
    const std::uint64_t bits = BitsOfDouble(magnitude);
    const int biased = DoubleFields::BiasedExponent(bits);
    BinaryValue value;
    value.significand = bits & DoubleFields::kFractionMask;
    if (biased != 0) value.significand |= DoubleFields::kHiddenBit;
    value.exponent = (biased == 0 ? 1 : biased) - DoubleFields::kExponentBias - DoubleFields::kFractionBits;
    return value;
}

std::string Decimal(const BigUnsigned& n) { return n.IsZero() ? "0" : n.ToDecimal(); }

std::uint32_t GreatestCommonDivisor(std::uint32_t a, std::uint32_t b) {
    while (b != 0) {
        const std::uint32_t r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// "63 7/16\"", "7/16\"", "63\"", "0\"".
std::string InchesAndFraction(const BigUnsigned& wholeInches, std::uint32_t steps, std::uint32_t denominator) {
    std::string text;
    if (!wholeInches.IsZero() || steps == 0) text = Decimal(wholeInches);
    if (steps != 0) {
        // 8 steps of 16 have the common divisor 8 and are written 1/2.
        const std::uint32_t common = GreatestCommonDivisor(steps, denominator);
        if (!text.empty()) text += ' ';
        text += std::to_string(steps / common) + "/" + std::to_string(denominator / common);
    }
    return text + "\"";
}

}  // namespace

std::optional<double> InchTextToMillimetres(std::string_view text) {
    // Checked before any digit is read, so it bounds the big integers the digits build up.
    if (text.size() > kLongestText) return std::nullopt;
    InchReader reader(text);
    const auto inches = reader.ReadInches();
    if (!inches) return std::nullopt;
    BigUnsigned numerator = inches->numerator;
    numerator.MultiplyBy(kTenthsOfMillimetrePerInch);
    // The factor 25.4 is split into a whole number above and 10 below, so nothing is rounded
    // before NearestDouble: 1/2 inch becomes 254/20 and then 12.7.
    BigUnsigned denominator = inches->denominator;
    denominator.MultiplyBy(10);
    const auto millimetres = NearestDouble(numerator, denominator);
    if (!millimetres) return std::nullopt;
    // "-0" gives plain 0, not a negative zero.
    return reader.Negative() && *millimetres != 0 ? -*millimetres : *millimetres;
}

// Works on the magnitude in steps of 1/denominator inch and puts the sign back at the end. 1000 mm
// in sixteenths is 629.92 steps, rounded to 630, which is 39 inches and 6 steps: 39 3/8".
std::string InchText(double millimetres, const InchStyle& style) {
    BRANKY_EXPECTS(style.denominator == 8 || style.denominator == 16 || style.denominator == 32);
    // Must come before ExactValue, which holds for finite values only.
    if (std::isnan(millimetres)) return "NAN";
    if (std::isinf(millimetres)) return millimetres < 0 ? "-INF" : "INF";
    // steps = mm × denominator / 25.4 = significand 2^exponent × 10 denominator / 254, exactly.
    const BinaryValue value = ExactValue(std::fabs(millimetres));
    BigUnsigned numerator(value.significand);
    numerator.MultiplyBy(10 * style.denominator);
    BigUnsigned denominator(kTenthsOfMillimetrePerInch);
    // The power of two goes to whichever side keeps both numbers whole.
    if (value.exponent >= 0) numerator.ShiftLeft(value.exponent);
    else denominator.ShiftLeft(-value.exponent);
    Division steps = Divide(numerator, denominator);
    // The part of a step beyond the lower fraction, remainder / denominator, in quarter steps:
    // 4 remainder against 1, 2 and 3 denominators rounds it (a half up) and marks it.
    BigUnsigned quarters = steps.remainder;
    quarters.ShiftLeft(2);
    BigUnsigned twoQuarters = denominator, threeQuarters = denominator;
    twoQuarters.ShiftLeft(1);
    threeQuarters.MultiplyBy(3);
    const bool roundUp = quarters >= twoQuarters;
    std::string mark;
    // The marks show that the true length is more than a quarter step off the printed one. 10 mm
    // is 6.299 sixteenths, printed as 3/8" with a plus; at exactly a quarter or three quarters
    // there is no mark.
    if (quarters > denominator && !roundUp) mark = "+";
    if (roundUp && quarters < threeQuarters) mark = "−";
    // Rounding up comes before the split into inches and feet, so that 15.6 sixteenths carry to 1"
    // and are not written as 16/16.
    if (roundUp) steps.quotient.Add(BigUnsigned(1));

    // A negative length that rounds to no steps gets no minus sign, but its mark still shows the
    // side: -0.5 mm in sixteenths is 0" with a minus mark.
    const bool negative = millimetres < 0 && !steps.quotient.IsZero();
    // When the sign flips the side, the mark flips with it.
    if (millimetres < 0 && !mark.empty()) mark = mark == "+" ? "−" : "+";
    BigUnsigned wholeInches = steps.quotient;
    // DivideBy leaves the quotient in place and returns the remainder: 630 steps by 16 leave 39
    // whole inches and return 6.
    const std::uint32_t restSteps = wholeInches.DivideBy(style.denominator);
    std::string text;
    if (style.feet) {
        BigUnsigned feet = wholeInches;
        const std::uint32_t inchesLeft = feet.DivideBy(kInchesPerFoot);
        if (!feet.IsZero()) text = Decimal(feet) + "' ";
        text += InchesAndFraction(BigUnsigned(inchesLeft), restSteps, style.denominator);
    } else {
        text = InchesAndFraction(wholeInches, restSteps, style.denominator);
    }
    return (negative ? "-" : "") + text + mark;
}

// Writes one digit, a point, the rest and a power of ten, so 0.5 becomes 5e-1. Takes zero and
// normal values only; negative zero becomes "0".
std::string FieldTextOf(double value) {
    BRANKY_EXPECTS(std::isfinite(value) && (value == 0 || std::fabs(value) >= 0x1p-1022));
    if (value == 0) return "0";
    constexpr std::size_t kDigits = 19;  // below 2^64: the rule gathers them without rounding
    const detail::ExactDecimal exact = detail::ExactDecimalOf(Widen(value));
    // Digits past the 19th are cut off, not rounded. That changes the value by less than one part
    // in 10^18, well under half the spacing of 64-bit reals.
    const std::string_view digits = exact.Digits().substr(0, kDigits);
    // 0.d1 d2 ... × 10^exponent = d1.d2 ... × 10^(exponent - 1)
    std::string text = value < 0 ? "-" : "";
    text += digits[0];
    if (digits.size() > 1) {
        text += '.';
        text += digits.substr(1);
    }
    text += "e" + IntegerText(exact.exponent - 1);
    // Reads the text back by the field's own rule and insists on the same 64-bit value.
    BRANKY_EXPECTS(EvaluateFieldText(text).parses && EvaluateFieldText(text).store == value);
    return text;
}

std::optional<std::string> MillimetreFieldTextOfInches(std::string_view inchText) {
    const std::optional<double> millimetres = InchTextToMillimetres(inchText);
    if (!millimetres) return std::nullopt;
    return FieldTextOf(*millimetres);
}

// Millimetres pass through exactly as typed. Inch text that cannot be read has no millimetre text,
// so something that cannot parse takes its place and the failure stays visible.
std::string CommandFieldText(std::string_view typed, bool inches) {
    if (!inches) return std::string(typed);
    return MillimetreFieldTextOfInches(typed).value_or("\"");  // a quote is never a number
}

std::optional<double> LengthFigure(std::string_view typed, bool zeroAllowed, bool inches) {
    if (!inches) return FieldFigure(typed, zeroAllowed);
    return FigureInRange(InchTextToMillimetres(typed), zeroAllowed);
}

// A foot is 0.3048 m = 381/1250 m. The whole-number ratio avoids the constant 0.3048, which has no
// exact binary form; 3.81 per foot gives 12.5 per metre.
double PricePerMetreOfPerFoot(double perFoot) { return perFoot * 1250 / 381; }

double PricePerFootOfPerMetre(double perMetre) { return perMetre * 381 / 1250; }

namespace {

// value = 0.d1 d2 ... × 10^exponent written plainly, without an exponent ("0.05", "1200", "36.5").
std::string PlainDecimal(std::string_view digits, std::int32_t exponent) {
    std::string text;
    // The exponent says where the point falls: "5" with -1 gives 0.05, "12" with 4 gives 1200, and
    // "365" with 2 gives 36.5.
    if (exponent <= 0) {
        text = "0.";
        text.append(static_cast<std::size_t>(-exponent), '0');
        text += digits;
    } else if (static_cast<std::size_t>(exponent) >= digits.size()) {
        text = digits;
        text.append(static_cast<std::size_t>(exponent) - digits.size(), '0');
    } else {
        text = digits.substr(0, static_cast<std::size_t>(exponent));
        text += '.';
        text += digits.substr(static_cast<std::size_t>(exponent));
    }
    return text;
}

// The digits rounded to count of them, half up: {digits, how much the exponent grows (0 or 1)}.
std::pair<std::string, std::int32_t> RoundedDigits(std::string_view digits, std::size_t count) {
    std::string kept(digits.substr(0, count));
    if (digits.size() <= count || digits[count] < '5') return {kept, 0};
    // The carry runs leftwards through the nines: "1996" cut to three digits becomes "200". If
    // every kept digit is a nine, the loop ends and the number gains a place.
    for (std::size_t i = kept.size(); i-- > 0;) {
        if (kept[i] != '9') {
            ++kept[i];
            return {kept, 0};
        }
        kept[i] = '0';
    }
    return {"1" + kept.substr(0, count - 1), 1};  // 99.9 -> 100
}

}  // namespace

// Looks for the fewest digits that read back as exactly the same millimetres. The real nearest
// 12.7 divides to 0.4999..., whose first digit rounds to 5, and "0.5" reads back as that real.
std::optional<std::string> InchFieldText(double millimetres) {
    BRANKY_EXPECTS(std::isfinite(millimetres));
    // Zero would leave the quotient without a digit.
    if (millimetres == 0) return "0";
    // |mm| = 0.d1 ... dn × 10^e (its first 20 digits exact): long division of the digits, zeros
    // after them, by 254 gives the leading digits of |inches| = |mm| × 10 / 254, as many as wanted.
    const detail::ExactDecimal exact = detail::ExactDecimalOf(Widen(millimetres));
    const std::string_view digits = exact.Digits();
    std::string quotient;
    std::uint32_t remainder = 0;
    std::int32_t used = 0;  // digits of the dividend taken, zeros included
    constexpr std::size_t kEnough = 22;
    while (static_cast<std::size_t>(used) < digits.size() || (remainder != 0 && quotient.size() < kEnough)) {
        const char digit = static_cast<std::size_t>(used) < digits.size() ? digits[static_cast<std::size_t>(used)] : '0';
        // The remainder stays below 254, so this is at most 2539 and the next quotient digit at
        // most 9.
        remainder = remainder * 10 + static_cast<std::uint32_t>(digit - '0');
        const auto next = static_cast<char>('0' + remainder / 254);
        // Leading zeros are dropped here; the exponent makes up for them by comparing the
        // quotient's length with the digits used. 254 mm uses 3 digits for the quotient "1", and 1
        // + 3 - 3 + 1 = 2 places the point to give "10".
        if (!quotient.empty() || next != '0') quotient += next;
        remainder %= 254;
        ++used;
    }
    // dividend × 10^(e - used) / 25.4 = quotient × 10^(e - used + 1) = 0.q1 q2 ... × 10^exponent
    const std::int32_t exponent = static_cast<std::int32_t>(quotient.size()) + exact.exponent - used + 1;
    const std::string sign = millimetres < 0 ? "-" : "";
    // Stops one short of the 22 digits gathered, so that an endless quotient still has a digit to
    // round by.
    for (std::size_t count = 1; count <= 21 && count <= quotient.size(); ++count) {
        const auto [kept, carry] = RoundedDigits(quotient, count);
        const std::string text = sign + PlainDecimal(kept, exponent + carry);
        if (InchTextToMillimetres(text) == millimetres) return text;
    }
    // Also reached when the plain form is too long for the reader, as with 1e-250 and its row of
    // zeros.
    return std::nullopt;
}

}  // namespace calc
