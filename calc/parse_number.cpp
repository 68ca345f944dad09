/*
 * Converts decimal text to an extended value in one left-to-right pass followed by one scaling
 * step. Scan gathers every mantissa digit, before and after the point, into a single whole number
 * and counts the fraction digits apart; the exponent is read separately. Scaled then joins the two
 * counts into one power of ten and applies it through three tables, and the sign goes on last. For
 * "12.5e3" the mantissa is 125, with one fraction digit and exponent 3, so the power is 2 and the
 * value 12500.
 */
#include <cstdint>

#include "float_env.h"
#include "number_text.h"

namespace calc {
namespace {

// Ten times 512: below this limit magnitude / 512 is at most 9, the last index of kLargePowers.
// Limit and table must change together.
constexpr std::int64_t kScaleLimit = 5120;  // |n| at or beyond it: infinity or zero
constexpr std::int64_t kExponentCap = 1000000;  // any larger exponent scales the same way

// The nearest extended values of the powers of ten the scaling uses, as their bits.
constexpr Extended kSmallPowers[32] = {  // 10^k
    Extended::FromBits(0x3FFF, 0x8000000000000000),
    Extended::FromBits(0x4002, 0xA000000000000000),
    Extended::FromBits(0x4005, 0xC800000000000000),
    Extended::FromBits(0x4008, 0xFA00000000000000),
    Extended::FromBits(0x400C, 0x9C40000000000000),
    Extended::FromBits(0x400F, 0xC350000000000000),
    Extended::FromBits(0x4012, 0xF424000000000000),
    Extended::FromBits(0x4016, 0x9896800000000000),
    Extended::FromBits(0x4019, 0xBEBC200000000000),
    Extended::FromBits(0x401C, 0xEE6B280000000000),
    Extended::FromBits(0x4020, 0x9502F90000000000),
    Extended::FromBits(0x4023, 0xBA43B74000000000),
    Extended::FromBits(0x4026, 0xE8D4A51000000000),
    Extended::FromBits(0x402A, 0x9184E72A00000000),
    Extended::FromBits(0x402D, 0xB5E620F480000000),
    Extended::FromBits(0x4030, 0xE35FA931A0000000),
    Extended::FromBits(0x4034, 0x8E1BC9BF04000000),
    Extended::FromBits(0x4037, 0xB1A2BC2EC5000000),
    Extended::FromBits(0x403A, 0xDE0B6B3A76400000),
    Extended::FromBits(0x403E, 0x8AC7230489E80000),
    Extended::FromBits(0x4041, 0xAD78EBC5AC620000),
    Extended::FromBits(0x4044, 0xD8D726B7177A8000),
    Extended::FromBits(0x4048, 0x878678326EAC9000),
    Extended::FromBits(0x404B, 0xA968163F0A57B400),
    Extended::FromBits(0x404E, 0xD3C21BCECCEDA100),
    Extended::FromBits(0x4052, 0x84595161401484A0),
    Extended::FromBits(0x4055, 0xA56FA5B99019A5C8),
    Extended::FromBits(0x4058, 0xCECB8F27F4200F3A),
    Extended::FromBits(0x405C, 0x813F3978F8940984),
    Extended::FromBits(0x405F, 0xA18F07D736B90BE5),
    Extended::FromBits(0x4062, 0xC9F2C9CD04674EDF),
    Extended::FromBits(0x4065, 0xFC6F7C4045812296)};
// Entry 0 is 1 and only keeps the index equal to k; Scaled skips it, as it does in the table of
// large powers.
constexpr Extended kMiddlePowers[16] = {  // 10^(32 * k)
    Extended::FromBits(0x3FFF, 0x8000000000000000),
    Extended::FromBits(0x4069, 0x9DC5ADA82B70B59E),
    Extended::FromBits(0x40D3, 0xC2781F49FFCFA6D5),
    Extended::FromBits(0x413D, 0xEFB3AB16C59B14A3),
    Extended::FromBits(0x41A8, 0x93BA47C980E98CE0),
    Extended::FromBits(0x4212, 0xB616A12B7FE617AA),
    Extended::FromBits(0x427C, 0xE070F78D3927556B),
    Extended::FromBits(0x42E7, 0x8A5296FFE33CC930),
    Extended::FromBits(0x4351, 0xAA7EEBFB9DF9DE8E),
    Extended::FromBits(0x43BB, 0xD226FC195C6A2F8C),
    Extended::FromBits(0x4426, 0x81842F29F2CCE376),
    Extended::FromBits(0x4490, 0x9FA42700DB900AD2),
    Extended::FromBits(0x44FA, 0xC4C5E310AEF8AA17),
    Extended::FromBits(0x4564, 0xF28A9C07E9B09C59),
    Extended::FromBits(0x45CF, 0x957A4AE1EBF7F3D4),
    Extended::FromBits(0x4639, 0xB83ED8DC0795A262)};
constexpr Extended kLargePowers[10] = {  // 10^(512 * k)
    Extended::FromBits(0x3FFF, 0x8000000000000000),
    Extended::FromBits(0x46A3, 0xE319A0AEA60E91C7),
    Extended::FromBits(0x4D48, 0xC976758681750C17),
    Extended::FromBits(0x53ED, 0xB2B8353B3993A7E4),
    Extended::FromBits(0x5A92, 0x9E8B3B5DC53D5DE5),
    Extended::FromBits(0x6137, 0x8CA554C020A1F0A6),
    Extended::FromBits(0x67DB, 0xF9895D25D88B5A8B),
    Extended::FromBits(0x6E80, 0xDD5DC8A2BF27F3F8),
    Extended::FromBits(0x7525, 0xC46052028A20979B),
    Extended::FromBits(0x7BCA, 0xAE3511626ED559F0)};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the text once, by the number syntax, gathering what the value needs.
class NumberReader {
public:
    explicit NumberReader(std::string_view text) : text_(text) {}

    // Good for one call per reader, as the position, mantissa and counts are not reset.
    ParsedNumber Read() {
        ParsedNumber result;
        result.errorCode = Scan();
        if (result.errorCode != 0) {
            // On an error the caller gets the digits gathered so far, without sign or scale:
            // "-12x" gives 12 with error code 4.
            result.value = mantissa_;
            return result;
        }
        result.value = Scaled();
        if (negative_) result.value = Negate(result.value);
        return result;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    Extended mantissa_ = kExtendedZero;
    std::int64_t fractionDigits_ = 0;
    std::int64_t exponent_ = 0;
    bool negative_ = false;

    bool AtEnd() const { return pos_ >= text_.size(); }
    // Needs !AtEnd() beforehand, since the view's index is not checked; that is why each test in
    // the scan asks AtEnd first.
    char Peek() const { return text_[pos_]; }
    // Counting from 1 keeps a fault at the very first character distinct from 0, which means
    // success.
    std::int32_t Fault() const { return static_cast<std::int32_t>(pos_ + 1); }

    void TakeMantissaDigit() {
        // Exact while the number fits the 64-bit significand; with longer mantissas the operations
        // may round at each digit.
        mantissa_ = Add(Mul(mantissa_, FromInteger(10)), FromInteger(Peek() - '0'));
        ++pos_;
    }

    // Returns the error code: 0, or the 1-based position where the syntax breaks
    // (the length + 1 when the text ends too early).
    std::int32_t Scan() {
        while (!AtEnd() && Peek() == ' ') ++pos_;
        if (!AtEnd() && (Peek() == '+' || Peek() == '-')) {
            negative_ = Peek() == '-';
            ++pos_;
        }
        if (AtEnd()) return Fault();
        const char first = Peek();
        // A point or an exponent letter may come first, and no digit is demanded later: "." and
        // "e5" both read as zero.
        if (!IsDigit(first) && first != '.' && first != 'e' && first != 'E') return Fault();
        while (!AtEnd() && IsDigit(Peek())) TakeMantissaDigit();
        if (!AtEnd() && Peek() == '.') {
            ++pos_;
            while (!AtEnd() && IsDigit(Peek())) {
                TakeMantissaDigit();
                // Each fraction digit made the mantissa ten times too large; the count lets Scaled
                // take that back.
                ++fractionDigits_;
            }
        }
        if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
            ++pos_;
            if (const std::int32_t code = ScanExponent(); code != 0) return code;
        }
        // Whatever is left over is a fault, trailing spaces included: "5 " gives 2, though leading
        // spaces are skipped.
        return AtEnd() ? 0 : Fault();
    }

    std::int32_t ScanExponent() {
        bool negativeExponent = false;
        if (!AtEnd() && (Peek() == '+' || Peek() == '-')) {
            negativeExponent = Peek() == '-';
            ++pos_;
        }
        // Covers a text that ends after the letter or its sign, "1e" giving 3, and keeps the Peek
        // below within the text.
        if (AtEnd()) return Fault();
        if (!IsDigit(Peek())) return Fault();
        while (!AtEnd() && IsDigit(Peek())) {
            // The test precedes the multiplication, so the exponent can pass the cap once, to
            // 9999999 at most, and cannot overflow. Later digits are still consumed, so a fault
            // after them gets its right position.
            if (exponent_ < kExponentCap) exponent_ = exponent_ * 10 + (Peek() - '0');
            ++pos_;
        }
        // Negated only after the loop, because the cap test works on a growing positive number.
        if (negativeExponent) exponent_ = -exponent_;
        return 0;
    }

    Extended Scaled() const {
        const std::int64_t n = exponent_ - fractionDigits_;
        if (n >= kScaleLimit) return kExtendedInfinity;
        if (n <= -kScaleLimit) return kExtendedZero;
        const std::int64_t magnitude = n < 0 ? -n : n;
        // Splits the power into k + 32 * middle + 512 * large: 1000 is 8 + 32 * 15 + 512 * 1,
        // hence at most three operations.
        const Extended small = kSmallPowers[magnitude % 32];
        const std::int64_t middle = (magnitude / 32) % 16;
        const std::int64_t large = magnitude / 512;
        Extended value = mantissa_;
        if (n >= 0) {
            value = Mul(value, small);
            if (middle != 0) value = Mul(value, kMiddlePowers[middle]);
            if (large != 0) value = Mul(value, kLargePowers[large]);
        } else {
            // Divides by the positive power instead of multiplying by a negative one: 10^3 is
            // exact in binary, 10^-3 is not. Each operation rounds, so another order of the three
            // could change the last bits.
            value = Div(value, small);
            if (middle != 0) value = Div(value, kMiddlePowers[middle]);
            if (large != 0) value = Div(value, kLargePowers[large]);
        }
        return value;
    }
};

}  // namespace

ParsedNumber ParseNumber(std::string_view text) { return NumberReader(text).Read(); }

}  // namespace calc
