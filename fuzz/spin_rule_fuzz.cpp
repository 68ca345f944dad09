// The spin field's rules on any text: the integer rule against an own scanner, the value rule,
// clamping (also with bounds taken from the input), the text after leaving the field, the
// steps and the gap count; IntegerText on the integers the input spells.
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "number_text.h"
#include "oracle.h"
#include "spin_rule.h"

namespace {

std::int32_t RefClamp(std::int32_t v, std::int32_t lo, std::int32_t hi) {
    if (lo == hi) return v;
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

void CheckReference() {
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    };
    const Case cases[] = {
        {"10", true, 10},          {"007", true, 7},     {"+7", true, 7},           {" 7", true, 7},
        {"$A", true, 10},          {"0x1A", true, 26},   {"1.5", false, 0},         {"abc", false, 0},
        {"", false, 0},            {"7 ", false, 0},     {"-$A", false, 0},         {"2147483648", false, 0},
        {"-2147483648", true, INT32_MIN}, {"$FFFFFFFF", true, -1}, {"$100000000", false, 0}, {"0x", false, 0},
        {"x", false, 0},           {"X0f", true, 15},    {"0", true, 0},            {"-", false, 0},
    };
    for (const Case& c : cases) {
        std::int32_t v = 0;
        const bool ok = oracle::SpinInteger(c.text, v);
        if (ok != c.ok || (ok && v != c.value))
            oracle::Fail("reference integer rule disagrees with a documented case", oracle::Quote(c.text));
    }
}

std::int32_t ReadInt32(const std::uint8_t* p) {
    std::uint32_t u;
    std::memcpy(&u, p, 4);
    return static_cast<std::int32_t>(u);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CheckReference();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string q = "text " + oracle::Quote(text);

    std::int32_t refValue = 0;
    const bool refOk = oracle::SpinInteger(text, refValue);
    const std::optional<std::int32_t> rule = calc::SpinIntegerRule(text);
    FUZZ_CHECK(rule.has_value() == refOk, q);
    if (refOk) FUZZ_CHECK(*rule == refValue, q + " gave " + std::to_string(*rule));

    const std::int32_t value = refOk ? refValue : calc::kSpinMinValue;
    FUZZ_CHECK(calc::SpinValue(text) == value, q);
    const std::int32_t clamped = RefClamp(value, calc::kSpinMinValue, calc::kSpinMaxValue);
    FUZZ_CHECK(calc::GapCountOf(text) == clamped, q);
    FUZZ_CHECK(clamped >= 1 && clamped <= 22, q);

    const std::string left = calc::SpinTextAfterLeave(text);
    FUZZ_CHECK(left == (clamped != value ? std::to_string(clamped) : text), q + " left as " + oracle::Quote(left));
    // Leaving twice changes nothing more, and what is left reads as the clamped value.
    FUZZ_CHECK(calc::SpinTextAfterLeave(left) == left, q);
    FUZZ_CHECK(calc::SpinValue(left) == clamped, q);

    for (int direction : {+1, -1}) {
        const std::string stepped = calc::SpinTextAfterStep(text, direction);
        const std::int64_t wide = std::int64_t{value} + direction;
        const std::int32_t expected = wide > INT32_MAX || wide < INT32_MIN
                                          ? (direction > 0 ? calc::kSpinMaxValue : calc::kSpinMinValue)
                                          : RefClamp(static_cast<std::int32_t>(wide), 1, 22);
        // At the very ends of the 32-bit range a wrapped sum would land on the other bound;
        // both readings are accepted there, nothing else.
        const std::int32_t wrapped = direction > 0 ? calc::kSpinMinValue : calc::kSpinMaxValue;
        const bool atEdge = wide > INT32_MAX || wide < INT32_MIN;
        FUZZ_CHECK(stepped == std::to_string(expected) || (atEdge && stepped == std::to_string(wrapped)),
                   q + " stepped " + std::to_string(direction) + " to " + oracle::Quote(stepped));
    }

    // Clamping and the integer text on integers taken straight from the input.
    if (size >= 12) {
        const std::int32_t v = ReadInt32(data), lo = ReadInt32(data + 4), hi = ReadInt32(data + 8);
        const std::string args = "clamp(" + std::to_string(v) + ", " + std::to_string(lo) + ", " +
                                 std::to_string(hi) + ")";
        FUZZ_CHECK(calc::SpinClamp(v, lo, hi) == RefClamp(v, lo, hi), args);
        FUZZ_CHECK(calc::SpinValue(text, lo) == (refOk ? refValue : lo), q + " min " + std::to_string(lo));
        for (std::int32_t n : {v, lo, hi}) FUZZ_CHECK(calc::IntegerText(n) == std::to_string(n), std::to_string(n));
    }
    if (refOk) FUZZ_CHECK(calc::IntegerText(refValue) == std::to_string(refValue), q);
    return 0;
}
