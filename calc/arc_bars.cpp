#include "bar_geometry.h"
#include "bar_table.h"
#include "extended_sine.h"

namespace calc {

using namespace detail;

double ArcBars(std::int32_t direction, const GateParameters& gate, std::int32_t gapCount, std::string_view separator,
               ResultArea& area, TotalLabel& label) {
    const long double A = gate.gateWidth, B = gate.endHeight, C = gate.rise;
    const long double t = gate.barThickness, p = gate.allowance;
    const long double step = HeldStep(gate, gapCount);
    area.lines.push_back(HeaderLine());

    double total = 0;
    for (std::int64_t i = 0; i <= gapCount; ++i) {
        const long double x = Mul(static_cast<long double>(i), step);
        const long double argument = Div(Mul(x, kPi), Add(Sub(A, t), kTenToMinus11));
        const long double length = Add(Mul(Mul(ExtendedSine(argument), C), static_cast<long double>(direction)), B);
        HoldAsDouble(length);  // the length field is formed before the total
        total = HoldAsDouble(Add(Add(total, p), length));
        const long double centre = Add(x, Div(t, 2.0L));
        AppendRow(area, static_cast<std::int32_t>(i + 1), length, centre, separator);
    }
    ShowTotal(label, total, separator);
    return total;
}

}  // namespace calc
