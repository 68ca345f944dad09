#include "bar_geometry.h"
#include "bar_table.h"

namespace calc {

using namespace detail;

namespace {

// The rise term of one bar: climbing from the left edge, then falling from the ridge.
class RoofProfile {
public:
    RoofProfile(const GateParameters& gate, std::int32_t gapCount, long double step)
        : span_(Sub(gate.gateWidth, gate.barThickness)), rise_(gate.rise), step_(step), oddGaps_(gapCount % 2 != 0) {}

    double RiseTerm(long double x) {
        const long double halfSpan = Div(span_, 2.0L);
        const long double slope = Div(rise_, Div(Add(span_, kTenToMinus11), 2.0L));
        if (x <= halfSpan) {
            const double h = HoldAsDouble(Mul(x, slope));
            if (oddGaps_) lastRising_ = h;
            return h;
        }
        if (!oddGaps_) return HoldAsDouble(Sub(rise_, Mul(Mul(static_cast<long double>(fallingFromRidge_++), step_), slope)));
        return HoldAsDouble(Sub(lastRising_, Mul(Mul(static_cast<long double>(fallingFromLast_++), step_), slope)));
    }

private:
    long double span_, rise_, step_;
    bool oddGaps_;
    double lastRising_ = 0;        // e; 0 until a bar has been on the rising side
    std::int64_t fallingFromRidge_ = 1;  // d
    std::int64_t fallingFromLast_ = 0;   // j
};

}  // namespace

double RoofBars(std::int32_t direction, const GateParameters& gate, std::int32_t gapCount, std::string_view separator,
                ResultArea& area, TotalLabel& label) {
    const long double B = gate.endHeight, t = gate.barThickness, p = gate.allowance;
    const long double step = HeldStep(gate, gapCount);
    area.lines.push_back(HeaderLine());

    RoofProfile profile(gate, gapCount, step);
    double total = 0;
    for (std::int64_t i = 0; i <= gapCount; ++i) {
        const long double x = Mul(static_cast<long double>(i), step);
        const double h = profile.RiseTerm(x);
        const long double length = Add(Mul(static_cast<long double>(direction), h), B);
        const long double centre = Add(x, Div(t, 2.0L));
        AppendRow(area, static_cast<std::int32_t>(i + 1), length, centre, separator);
        total = HoldAsDouble(Add(Add(total, p), length));
    }
    ShowTotal(label, total, separator);
    return total;
}

}  // namespace calc
