#include <cstdint>

#include "float_env.h"
#include "number_text.h"

namespace calc {
namespace {

constexpr std::int64_t kScaleLimit = 5120;  // |n| at or beyond it: infinity or zero
constexpr std::int64_t kExponentCap = 1000000;  // any larger exponent scales the same way

// The nearest extended values of the powers of ten the scaling uses (the compiler rounds
// each literal correctly to the 64-bit significand).
constexpr long double kSmallPowers[32] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L,
    1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L,
    1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L};
constexpr long double kMiddlePowers[16] = {  // 10^(32 * k)
    1e0L,   1e32L,  1e64L,  1e96L,  1e128L, 1e160L, 1e192L, 1e224L,
    1e256L, 1e288L, 1e320L, 1e352L, 1e384L, 1e416L, 1e448L, 1e480L};
constexpr long double kLargePowers[10] = {  // 10^(512 * k)
    1e0L, 1e512L, 1e1024L, 1e1536L, 1e2048L, 1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the text once, by the number syntax, gathering what the value needs.
class NumberReader {
public:
    explicit NumberReader(std::string_view text) : text_(text) {}

    ParsedNumber Read() {
        ParsedNumber result;
        result.errorCode = Scan();
        if (result.errorCode != 0) {
            result.value = mantissa_;
            return result;
        }
        result.value = Scaled();
        if (negative_) result.value = -result.value;
        return result;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    long double mantissa_ = 0;
    std::int64_t fractionDigits_ = 0;
    std::int64_t exponent_ = 0;
    bool negative_ = false;

    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return text_[pos_]; }
    std::int32_t Fault() const { return static_cast<std::int32_t>(pos_ + 1); }

    void TakeMantissaDigit() {
        mantissa_ = Add(Mul(mantissa_, 10.0L), static_cast<long double>(Peek() - '0'));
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
        if (!IsDigit(first) && first != '.' && first != 'e' && first != 'E') return Fault();
        while (!AtEnd() && IsDigit(Peek())) TakeMantissaDigit();
        if (!AtEnd() && Peek() == '.') {
            ++pos_;
            while (!AtEnd() && IsDigit(Peek())) {
                TakeMantissaDigit();
                ++fractionDigits_;
            }
        }
        if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
            ++pos_;
            if (const std::int32_t code = ScanExponent(); code != 0) return code;
        }
        return AtEnd() ? 0 : Fault();
    }

    std::int32_t ScanExponent() {
        bool negativeExponent = false;
        if (!AtEnd() && (Peek() == '+' || Peek() == '-')) {
            negativeExponent = Peek() == '-';
            ++pos_;
        }
        if (AtEnd()) return Fault();
        if (!IsDigit(Peek())) return Fault();
        while (!AtEnd() && IsDigit(Peek())) {
            if (exponent_ < kExponentCap) exponent_ = exponent_ * 10 + (Peek() - '0');
            ++pos_;
        }
        if (negativeExponent) exponent_ = -exponent_;
        return 0;
    }

    long double Scaled() const {
        const std::int64_t n = exponent_ - fractionDigits_;
        if (n >= kScaleLimit) return __builtin_huge_vall();
        if (n <= -kScaleLimit) return 0.0L;
        const std::int64_t magnitude = n < 0 ? -n : n;
        const long double small = kSmallPowers[magnitude % 32];
        const std::int64_t middle = (magnitude / 32) % 16;
        const std::int64_t large = magnitude / 512;
        long double value = mantissa_;
        if (n >= 0) {
            value = Mul(value, small);
            if (middle != 0) value = Mul(value, kMiddlePowers[middle]);
            if (large != 0) value = Mul(value, kLargePowers[large]);
        } else {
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
