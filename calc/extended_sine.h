// The sine of the arc rule, correctly rounded to extended precision.
#pragma once

#include "extended.h"

namespace calc {

/// sin(x) rounded to extended. Computed in quad precision, so the result does not depend on
/// the C library's sinl. Arguments of magnitude 2^63 or more (infinity included) give 0.
long double ExtendedSine(long double x);

/// The same on the extended type.
Extended ExtendedSine(Extended x);

}  // namespace calc
