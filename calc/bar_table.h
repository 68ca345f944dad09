// The bar routines and the texts of the bar table.
//
// The routines compute numbers only: the rows of the N + 1 bars and the material total. A
// floating-point failure stops a routine where it happens; the rows formed before it stay in
// its result, with the failure. TableLines turns rows into the lines the user reads.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "float_env.h"
#include "gate.h"

namespace calc {

/// Why a shape cannot stand on the given gate (the circular arcs only).
enum class ShapeRefusal {
    NoSpan,                ///< A - t <= 0: no room between the end bars' centre lines
    MoreThanSemicircle,    ///< |C| > (A - t) / 2: the circle would have to bend back under itself
};

/// Raised by the compute command when the chosen shape refuses the gate; fronts word it.
class ShapeRefusedError : public std::runtime_error {
public:
    explicit ShapeRefusedError(ShapeRefusal refusal)
        : std::runtime_error("shape refused"), refusal_(refusal) {}
    ShapeRefusal refusal() const noexcept { return refusal_; }

private:
    ShapeRefusal refusal_;
};

/// What one run of a bar routine computed.
struct BarTable {
    bool started = false;              ///< the step was formed: the table has its header
    std::vector<BarRow> rows;          ///< in bar order
    double total = 0;                  ///< the held material total T, when nothing failed
    std::optional<FloatFailure> failure;  ///< where the routine stopped, if it did
    std::optional<ShapeRefusal> refusal;  ///< the shape cannot stand on this gate: no table
};

/// "č.tyčky        délka             od kraje na střed"
std::string HeaderLine();

/// "   n." + 10 spaces (bars 1-9) or 8 spaces (10 on) + length field + 13 spaces + centre field.
std::string RowLine(std::int32_t barNumber, double length, double centreDistance,
                    std::string_view separator);

/// "Délka materiálu je: " + FloatText(total).
std::string TotalLine(double total, std::string_view separator);

/// The header, when the table started, and one row line per row.
std::vector<std::string> TableLines(const BarTable& table, std::string_view separator);

/// Top line along half a sine wave. direction +1: arc, -1: inverted arc.
BarTable ArcBars(std::int32_t direction, const GateParameters& gate, std::int32_t gapCount);

/// Top line along the circle through (0, B), ((A - t) / 2, B + D C) and (A - t, B), with the
/// bars at i (A - t) / N from bar 1's centre line. direction +1: circular arc, -1: inverted.
/// Refused (no rows, refusal set) when A - t <= 0 or |C| > (A - t) / 2.
BarTable CircularArcBars(std::int32_t direction, const GateParameters& gate, std::int32_t gapCount);

/// Why the circular arcs refuse this gate, if they do.
std::optional<ShapeRefusal> CircleRefusal(const GateParameters& gate);

/// Top line along two straight lines. direction +1: roof, -1: inverted roof.
BarTable RoofBars(std::int32_t direction, const GateParameters& gate, std::int32_t gapCount);

}  // namespace calc
