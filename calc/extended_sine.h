// The sine of the arc rule, correctly rounded to extended precision.
#pragma once

#include "extended.h"

namespace calc {

/// sin(x) rounded to nearest (ties to even) to extended, the same bits on every processor:
/// computed in integer arithmetic only. Arguments of magnitude 2^63 or more and infinities
/// give +0; a NaN comes back unchanged.
Extended ExtendedSine(Extended x);

}  // namespace calc
