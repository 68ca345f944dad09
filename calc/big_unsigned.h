// A big unsigned integer of the few operations the exact decimal expansion and the exact
// inch lengths need.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

#include "check.h"

namespace calc::detail {

/// An unsigned big integer, 32-bit limbs, least significant first: only what the exact
/// decimal expansion and the exact inch lengths need.
class BigUnsigned {
public:
    // Splits the value into a low and a high limb, then trims: 5 keeps one limb and 0 keeps none.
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
            // Cannot overflow: the largest case, (2^32 - 1)^2 + (2^32 - 1), is 2^64 - 2^32.
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    /// this × 2^bits.
    void ShiftLeft(int bits) {
        BRANKY_EXPECTS(bits >= 0);
        // Zero has no limbs, so inserting low zero limbs would break the no-leading-zero rule.
        if (IsZero()) return;
        // Whole limbs move first, as zeros at the low end: a shift by 70 inserts two limbs and
        // leaves 6 bits for the loop.
        limbs_.insert(limbs_.begin(), static_cast<std::size_t>(bits / 32), 0u);
        const int rest = bits % 32;
        // Needed before the loop, since with rest 0 it would shift a 32-bit limb by 32, which is
        // undefined.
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
        // Divides a copy by 10^9 until nothing is left, so the number itself stays unchanged; each
        // pass yields the next nine digits from the low end.
        std::vector<std::uint32_t> work = limbs_;
        std::vector<std::uint32_t> chunks;  // base 10^9, least significant first
        while (!work.empty()) {
            std::uint64_t remainder = 0;
            for (std::size_t i = work.size(); i-- > 0;) {
                // The remainder stays below 10^9, so the shifted value fits in 64 bits and its
                // quotient in one limb.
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
            // Every chunk below the top one needs its full nine digits: 5000000007 has chunks 7
            // and 5, giving "5" followed by "000000007".
            text.append(9 - chunk.size(), '0');
            text += chunk;
        }
        return text;
    }

    bool IsZero() const { return limbs_.empty(); }

    /// this + addend.
    void Add(const BigUnsigned& addend) {
        if (limbs_.size() < addend.limbs_.size()) limbs_.resize(addend.limbs_.size(), 0u);
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            // Two limbs plus a carry of at most 1 fit easily in 64 bits; the shorter addend counts
            // as zero above its top limb.
            carry += std::uint64_t{limbs_[i]} + (i < addend.limbs_.size() ? addend.limbs_[i] : 0u);
            limbs_[i] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    /// this - subtrahend, for subtrahend <= this.
    void Subtract(const BigUnsigned& subtrahend) {
        BRANKY_EXPECTS(*this >= subtrahend);
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            std::int64_t d = std::int64_t{limbs_[i]} - (i < subtrahend.limbs_.size() ? subtrahend.limbs_[i] : 0u) - borrow;
            // A negative difference borrows 2^32 from the next limb. For 2^32 - 1 the low limb
            // gives -1, stored as 2^32 - 1, and the borrow turns the top limb to 0, which Trim
            // removes.
            borrow = d < 0 ? 1 : 0;
            limbs_[i] = static_cast<std::uint32_t>(d + (borrow << 32));
        }
        Trim();
    }

    /// a × b.
    static BigUnsigned Product(const BigUnsigned& a, const BigUnsigned& b) {
        BigUnsigned product(0);
        if (a.IsZero() || b.IsZero()) return product;
        // A product never needs more limbs than both factors together, but may need one fewer,
        // hence the Trim at the end.
        product.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0u);
        for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
                // The largest possible sum, (2^32 - 1)^2 + 2(2^32 - 1), is exactly 2^64 - 1, so it
                // still fits.
                const std::uint64_t t = std::uint64_t{a.limbs_[i]} * b.limbs_[j] + product.limbs_[i + j] + carry;
                product.limbs_[i + j] = static_cast<std::uint32_t>(t);
                carry = t >> 32;
            }
            // Plain assignment is enough, because earlier rows ended one limb lower and left this
            // one at zero.
            product.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
        }
        product.Trim();
        return product;
    }

    /// this / 2, rounded down.
    void HalveDown() {
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            // Going from the low end up reads the next limb before it is halved, so its lowest bit
            // can move down as this limb's top bit.
            const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] : 0u;
            limbs_[i] = (limbs_[i] >> 1) | (high << 31);
        }
        Trim();
    }

    /// this / divisor, rounded down; returns the remainder.
    std::uint32_t DivideBy(std::uint32_t divisor) {
        BRANKY_EXPECTS(divisor != 0);
        std::uint64_t remainder = 0;
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            // Long division from the top limb; the remainder is below the divisor, so each
            // quotient fits in one limb.
            const std::uint64_t current = (remainder << 32) | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        Trim();
        return static_cast<std::uint32_t>(remainder);
    }

    /// The number of bits up to the highest set one (0 for 0).
    int BitWidth() const {
        if (limbs_.empty()) return 0;
        int width = 32 * static_cast<int>(limbs_.size() - 1);
        // Full limbs below the top count 32 bits each, then the top limb's bits are counted by
        // shifting: 2^32 gives 32 + 1 = 33.
        for (std::uint32_t top = limbs_.back(); top != 0; top >>= 1) ++width;
        return width;
    }

    /// The value, when it fits in 64 bits.
    bool FitsIn64() const { return limbs_.size() <= 2; }
    // Missing limbs read as 0. For a value of more than two limbs this is only its low 64 bits, so
    // check FitsIn64 first.
    std::uint64_t Low64() const {
        const std::uint64_t low = limbs_.empty() ? 0u : limbs_[0];
        const std::uint64_t high = limbs_.size() > 1 ? limbs_[1] : 0u;
        return low | (high << 32);
    }

    friend std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b) {
        // More limbs means a larger value only because the top limb is never zero; equal lengths
        // are decided by the highest limb that differs.
        if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
        }
        return std::strong_ordering::equal;
    }
    friend bool operator==(const BigUnsigned& a, const BigUnsigned& b) { return a.limbs_ == b.limbs_; }

private:
    std::vector<std::uint32_t> limbs_;  // no leading zero limb; none at all for 0
    // Restores the rule above after steps that can leave zero limbs on top; IsZero, BitWidth and
    // the comparisons rely on it.
    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    }
};

}  // namespace calc::detail
