// The sine of the arc rule, correctly rounded to extended precision.
#pragma once

#include "extended.h"

namespace calc {

/// sin(x) rounded to nearest (ties to even) to extended, the same bits on every processor:
/// computed in integer arithmetic only. Arguments of magnitude 2^63 or more and infinities
/// give +0; a NaN comes back unchanged.
Extended ExtendedSine(Extended x);

// TEMPORARY, until the callers hold Extended: the same on the x87's long double.
#if __LDBL_MANT_DIG__ == 64
long double ExtendedSine(long double x);
#endif

}  // namespace calc
