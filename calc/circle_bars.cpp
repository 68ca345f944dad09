#include "bar_geometry.h"
#include "circle_geometry.h"

#include <cmath>

namespace calc {

using namespace detail;

std::optional<ShapeRefusal> CircleRefusal(const GateParameters& gate) {
    const double span = gate.gateWidth - gate.barThickness;
    if (!(span > 0)) return ShapeRefusal::NoSpan;
    if (std::fabs(gate.rise) > span / 2) return ShapeRefusal::MoreThanSemicircle;
    return std::nullopt;
}

// The bar lengths are 64-bit reals formed by + - * / and sqrt (circle_geometry.h); the total
// is kept as the other routines keep it: T = (T + p) + L in extended, held after every bar.
BarTable CircularArcBars(std::int32_t direction, const GateParameters& gate, std::int32_t gapCount) {
    if (const auto refusal = CircleRefusal(gate)) {
        BarTable refused;
        refused.refusal = refusal;
        return refused;
    }
    return Recording([&](BarTable& table) {
        const double span = Span(gate);
        const bool flat = gate.rise == 0;
        const CircleGeometry circle = flat ? CircleGeometry{} : CircleGeometry::Of(span, gate.rise);
        const bool upwards = (direction > 0) == (gate.rise > 0);
        const Extended t = Widen(gate.barThickness), p = Widen(gate.allowance);
        const Extended wideSpan = Sub(Widen(gate.gateWidth), t);
        table.started = true;
        if (gapCount < 1) return;  // no bar positions without a gap; the fronts clamp to 1..22

        double total = 0;
        for (std::int64_t i = 0; i <= gapCount; ++i) {
            const double h = flat ? 0 : circle.HeightAt(i, gapCount);
            const double length = upwards ? gate.endHeight + h : gate.endHeight - h;
            if (!std::isfinite(length)) throw FloatingPointError(FloatFailure::Overflow);
            const Extended x = Div(Mul(FromInteger(i), wideSpan), FromInteger(gapCount));
            const Extended centre = Add(x, Div(t, kTwo));
            table.rows.push_back(HeldRow(i, Widen(length), centre));
            total = HoldAsDouble(Add(Add(Widen(total), p), Widen(length)));
        }
        table.total = total;
    });
}

}  // namespace calc
