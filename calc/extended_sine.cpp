#include "extended_sine.h"

#include <cmath>

extern "C" {
#include <quadmath.h>
}

namespace calc {

long double ExtendedSine(long double x) {
    constexpr long double kLimit = 9223372036854775808.0L;  // 2^63
    if (std::isnan(x)) return x;
    if (std::fabs(x) >= kLimit) return 0.0L;
    // Every extended value is exact in quad; quad's sine rounded once more to extended.
    return static_cast<long double>(sinq(static_cast<__float128>(x)));
}

}  // namespace calc
