/*
 * Computes the bar table of a gate whose top follows half a sine wave. Bar i stands at x = i *
 * step, and its length is the end height plus direction times rise times sin(pi * x / (width -
 * thickness)). Each row goes to the caller's area; the total, allowances included, is shown in the
 * label and returned.
 */
#include "bar_geometry.h"
#include "bar_table.h"
#include "extended_sine.h"

namespace calc {

using namespace detail;

double ArcBars(std::int32_t direction, const GateParameters& gate, std::int32_t gapCount, std::string_view separator,
               ResultArea& area, TotalLabel& label) {
    const Extended A = Widen(gate.gateWidth), B = Widen(gate.endHeight), C = Widen(gate.rise);
    const Extended t = Widen(gate.barThickness), p = Widen(gate.allowance);
    const Extended step = Widen(HeldStep(gate, gapCount));
    const Extended D = FromInteger(direction);
    area.lines.push_back(HeaderLine());

    double total = 0;
    // The end is included because n gaps lie between n + 1 bars.
    for (std::int64_t i = 0; i <= gapCount; ++i) {
        const Extended x = Mul(FromInteger(i), step);
        const Extended argument = Div(Mul(x, kPi), Add(Sub(A, t), kTenToMinus11));
        const Extended length = Add(Mul(Mul(ExtendedSine(argument), C), D), B);
        HoldAsDouble(length);  // the length field is formed before the total
        total = HoldAsDouble(Add(Add(Widen(total), p), length));
        const Extended centre = Add(x, Div(t, kTwo));
        AppendRow(area, static_cast<std::int32_t>(i + 1), length, centre, separator);
    }
    ShowTotal(label, total, separator);
    return total;
}

}  // namespace calc
