/*
 * Computes the bars of a roof-shaped top from left to right, adding a table row for each and
 * summing the material. RoofProfile supplies each bar's rise term and remembers where the falling
 * side has got to, so it needs one call per bar in ascending x and a new object for each run.
 */
#include "bar_geometry.h"
#include "bar_table.h"

namespace calc {

using namespace detail;

namespace {

// The rise term of one bar: climbing from the left edge, then falling from the ridge.
class RoofProfile {
public:
    RoofProfile(const GateParameters& gate, std::int32_t gapCount, Extended step)
        : span_(Sub(Widen(gate.gateWidth), Widen(gate.barThickness))),
          rise_(Widen(gate.rise)),
          step_(step),
          oddGaps_(gapCount % 2 != 0) {}

    double RiseTerm(Extended x) {
        const Extended halfSpan = Div(span_, kTwo);
        // The tiny addend keeps the divisor above zero when the span is zero.
        const Extended slope = Div(rise_, Div(Add(span_, kTenToMinus11), kTwo));
        if (LessOrEqual(x, halfSpan)) {
            const double h = HoldAsDouble(Mul(x, slope));
            if (oddGaps_) lastRising_ = h;
            return h;
        }
        // With even gaps a bar stands at the ridge and the fall starts one step below it: rise
        // 100, span 1000, step 250 give about 0, 50, 100, 50, 0.
        if (!oddGaps_) return HoldAsDouble(Sub(rise_, Mul(Mul(FromInteger(fallingFromRidge_++), step_), slope)));
        // With odd gaps the ridge lies between two bars, so the first falling bar repeats the last
        // rising height: step 200 gives about 0, 40, 80, 80, 40, 0.
        return HoldAsDouble(Sub(Widen(lastRising_), Mul(Mul(FromInteger(fallingFromLast_++), step_), slope)));
    }

private:
    Extended span_, rise_, step_;
    bool oddGaps_;
    double lastRising_ = 0;              // e; 0 until a bar has been on the rising side
    std::int64_t fallingFromRidge_ = 1;  // d
    std::int64_t fallingFromLast_ = 0;   // j
};

}  // namespace

double RoofBars(std::int32_t direction, const GateParameters& gate, std::int32_t gapCount, std::string_view separator,
                ResultArea& area, TotalLabel& label) {
    const Extended B = Widen(gate.endHeight), t = Widen(gate.barThickness), p = Widen(gate.allowance);
    const Extended step = Widen(HeldStep(gate, gapCount));
    const Extended D = FromInteger(direction);
    area.lines.push_back(HeaderLine());

    RoofProfile profile(gate, gapCount, step);
    double total = 0;
    for (std::int64_t i = 0; i <= gapCount; ++i) {
        const Extended x = Mul(FromInteger(i), step);
        const double h = profile.RiseTerm(x);
        // A direction of -1 takes the rise term off the end height instead of adding it.
        const Extended length = Add(Mul(D, Widen(h)), B);
        const Extended centre = Add(x, Div(t, kTwo));
        AppendRow(area, static_cast<std::int32_t>(i + 1), length, centre, separator);
        // The allowance enters the total once per bar but not the row's length. The sum is
        // narrowed to 64 bits after every bar, which can affect its last digits.
        total = HoldAsDouble(Add(Add(Widen(total), p), length));
    }
    ShowTotal(label, total, separator);
    return total;
}

}  // namespace calc
