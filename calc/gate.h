// Plain state shared by the bar routines, the compute command and the report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace calc {

/// The five gate parameters in millimetres, each held as a 64-bit real.
struct GateParameters {
    double gateWidth = 0;     ///< A: outer edge to outer edge of the end bars
    double endHeight = 0;     ///< B: length of the two end bars
    double rise = 0;          ///< C: rise (or drop) of the top line at the centre
    double barThickness = 0;  ///< t
    double allowance = 0;     ///< p: machining allowance, added once per bar to the total
};

/// One bar of a table as the full 64-bit values behind its two fields.
struct BarRow {
    std::int32_t number = 0;  ///< 1-based bar number
    double length = 0;
    double centreDistance = 0;
};

/// The result area: its text lines, plus the numbers behind the row lines.
struct ResultArea {
    std::vector<std::string> lines;
    std::vector<BarRow> rows;

    void Clear() {
        lines.clear();
        rows.clear();
    }
};

/// The total label: a caption and whether it is shown.
struct TotalLabel {
    std::string text;
    bool shown = false;
};

}  // namespace calc
