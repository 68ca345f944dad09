#include "bar_geometry.h"
#include "extended_sine.h"

namespace calc {

using namespace detail;

BarTable ArcBars(std::int32_t direction, const GateParameters& gate, std::int32_t gapCount) {
    return Recording([&](BarTable& table) {
        const Extended A = Widen(gate.gateWidth), B = Widen(gate.endHeight), C = Widen(gate.rise);
        const Extended t = Widen(gate.barThickness), p = Widen(gate.allowance);
        const Extended step = Widen(HeldStep(gate, gapCount));
        const Extended D = FromInteger(direction);
        table.started = true;

        double total = 0;
        for (std::int64_t i = 0; i <= gapCount; ++i) {
            const Extended x = Mul(FromInteger(i), step);
            const Extended argument = Div(Mul(x, kPi), Add(Sub(A, t), kTenToMinus11));
            const Extended length = Add(Mul(Mul(ExtendedSine(argument), C), D), B);
            HoldAsDouble(length);  // the length field is formed before the total
            total = HoldAsDouble(Add(Add(Widen(total), p), length));
            const Extended centre = Add(x, Div(t, kTwo));
            table.rows.push_back(HeldRow(i, length, centre));
        }
        table.total = total;
    });
}

}  // namespace calc
