// The x87 extended arithmetic computed in integers, for processors without the x87.
//
// Each operation gives what the x87 gives with every exception masked and rounding to
// nearest, ties to even, at 64 bits of precision: the same result bits and the same status
// flags. float_env.h turns the flags into failures; this file never throws.
#pragma once

#include <cstdint>

#include "extended.h"

namespace calc::soft {

/// The x87 status flags, at their bit positions in the status word.
enum Flag : std::uint8_t {
    kInvalid = 0x01,         ///< IE: inf - inf, 0 * inf, 0 / 0, inf / inf, a signalling NaN operand
    kDenormalOperand = 0x02, ///< DE: an operand was subnormal (not raised when a NaN decides the result, nor by x / 0)
    kDivisionByZero = 0x04,  ///< ZE: a finite non-zero value divided by zero
    kOverflow = 0x08,        ///< OE: the rounded result is too large for the destination
    kUnderflow = 0x10,       ///< UE: the result is inexact and tiny after rounding (with unbounded exponent)
    kInexact = 0x20,         ///< PE: the result was rounded
};

struct Result {
    Extended value;
    std::uint8_t flags = 0;
};

Result Add(Extended a, Extended b);
Result Sub(Extended a, Extended b);
Result Mul(Extended a, Extended b);
Result Div(Extended a, Extended b);

struct DoubleResult {
    double value = 0;
    std::uint8_t flags = 0;
};

/// Rounds to a 64-bit real once, subnormals included, as the x87 stores to memory: flags
/// OE, UE and PE, and IE for a signalling NaN (stored quietened); never DE.
DoubleResult ToDouble(Extended x);

/// Exact widenings; a NaN keeps its payload and comes in quietened, as the x87 loads it.
Extended FromDouble(double x);
Extended FromInteger(std::int64_t n);

/// The ordering of two values: -1, 0 or +1; 2 when either is a NaN (or a non-canonical
/// encoding). -0 equals +0.
int Compare(Extended a, Extended b);

}  // namespace calc::soft
