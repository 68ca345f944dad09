// A big unsigned integer of the few operations the exact decimal expansion needs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "check.h"

namespace calc::detail {

/// An unsigned big integer, 32-bit limbs, least significant first: only what the exact
/// decimal expansion needs.
class BigUnsigned {
public:
    explicit BigUnsigned(std::uint64_t value) {
        limbs_.push_back(static_cast<std::uint32_t>(value));
        limbs_.push_back(static_cast<std::uint32_t>(value >> 32));
        Trim();
    }

    /// this × factor.
    void MultiplyBy(std::uint32_t factor) {
        BRANKY_EXPECTS(factor != 0);  // 0 would leave zero limbs on top
        std::uint64_t carry = 0;
        for (auto& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    /// this × 2^bits.
    void ShiftLeft(int bits) {
        BRANKY_EXPECTS(bits >= 0);
        if (IsZero()) return;
        limbs_.insert(limbs_.begin(), static_cast<std::size_t>(bits / 32), 0u);
        const int rest = bits % 32;
        if (rest == 0) return;
        std::uint32_t carry = 0;
        for (auto& limb : limbs_) {
            const std::uint32_t next = limb >> (32 - rest);
            limb = (limb << rest) | carry;
            carry = next;
        }
        if (carry != 0) limbs_.push_back(carry);
    }

    /// Decimal digits, most significant first, no leading zeros; the value must not be 0.
    std::string ToDecimal() const {
        BRANKY_EXPECTS(!limbs_.empty());
        std::vector<std::uint32_t> work = limbs_;
        std::vector<std::uint32_t> chunks;  // base 10^9, least significant first
        while (!work.empty()) {
            std::uint64_t remainder = 0;
            for (std::size_t i = work.size(); i-- > 0;) {
                const std::uint64_t current = (remainder << 32) | work[i];
                work[i] = static_cast<std::uint32_t>(current / 1000000000u);
                remainder = current % 1000000000u;
            }
            chunks.push_back(static_cast<std::uint32_t>(remainder));
            while (!work.empty() && work.back() == 0) work.pop_back();
        }
        std::string text = std::to_string(chunks.back());
        for (std::size_t i = chunks.size() - 1; i-- > 0;) {
            const std::string chunk = std::to_string(chunks[i]);
            text.append(9 - chunk.size(), '0');
            text += chunk;
        }
        return text;
    }

    bool IsZero() const { return limbs_.empty(); }

private:
    std::vector<std::uint32_t> limbs_;  // no leading zero limb; none at all for 0
    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    }
};

}  // namespace calc::detail
