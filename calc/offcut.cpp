/*
 * Sums pieces and kerfs in extended precision and narrows only at the end: 6000 with pieces 1000
 * and 2000 and kerf 3 uses 3003, leaves 2997, returns 2994.
 */
#include "offcut.h"

#include "float_env.h"

namespace calc {

double Offcut(double stockLength, const std::vector<double>& pieces, double kerf) {
    Extended used = kExtendedZero;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) used = Add(used, Widen(kerf));
        used = Add(used, Widen(pieces[i]));
    }
    const Extended rest = Sub(Widen(stockLength), used);
    return LessOrEqual(rest, Widen(kerf)) ? 0.0 : HoldAsDouble(Sub(rest, Widen(kerf)));
}

}  // namespace calc
