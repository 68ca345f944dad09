// A panel from its texts to its table, its workshop figures and its pieces: the one path that
// gate-bars, a job's panels and the page take. A panel that cannot be made comes back as a
// refusal value naming its reason and field; each front words it in its own language.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "compute_command.h"
#include "workshop.h"

namespace calc {

/// What a panel is made from: the field texts, the shape, and the gap count or the largest
/// clear gap that chooses it; the rail and the figures per metre where they are asked for.
struct PanelInput {
    FieldTexts fields;
    Shape shape = Shape::Arc;
    std::int32_t gapCount = 10;          ///< the spin field's value; maxGap chooses it instead
    std::optional<double> maxGap;        ///< mm, above 0
    std::optional<double> railHeight;    ///< mm, above 0; rolled for the circular arcs only
    std::optional<double> massPerMetre;  ///< kg/m
    std::optional<double> pricePerMetre;
    bool workshop = true;                ///< compute the workshop figures (a rail computes them anyway)
};

/// The fields a refusal can name: the five in calc::Field's order, then the panel's own.
enum class PanelField { Width, EndHeight, Rise, Thickness, Allowance, MaxGap, RailHeight };

enum class PanelRefusalReason {
    FieldsFail,             ///< the compute command refused field texts; message is its message
    NoSpan,                 ///< a circular arc with the width not larger than the thickness
    MoreThanSemicircle,     ///< a circular arc rising more than half the span
    NoGapCountKeepsMaxGap,  ///< even the most gaps leave a clear gap above maxGap; figure: that gap
    RailNotBelowRadius,     ///< a concave rail as high as the arc's radius; figure: the radius
};

struct PanelRefusal {
    PanelRefusalReason reason = PanelRefusalReason::FieldsFail;
    PanelField field = PanelField::Width;  ///< the field the refusal is about (the first failed one)
    double given = 0;                      ///< mm, the named field's value (maxGap, railHeight)
    double figure = 0;                     ///< mm, as the reason says
    std::string message;                   ///< the compute command's message (FieldsFail only)
};

/// What the workshop outputs show besides the table.
struct PanelFigures {
    WorkshopData data;
    std::optional<Rail> rail;           ///< with a rail height (circular arcs only)
    std::optional<double> mass, price;  ///< of the material total, with a figure per metre
};

/// One piece to cut for the panel: a bar at its length plus the allowance.
struct PanelPiece {
    std::int32_t bar = 0;
    double cutLength = 0;
};

struct Panel {
    ComputeState state;
    std::int32_t gapCount = 0;
    PanelFigures figures;
    std::vector<PanelPiece> pieces;  ///< one per bar, in the table's order
};

/// The table, the figures and the pieces of one panel, or why it cannot be made. A
/// floating-point failure propagates as FloatingPointError.
std::variant<Panel, PanelRefusal> ComputePanel(const PanelInput& input, std::string_view separator);

/// The workshop figures of a computed table (the stage of ComputePanel after the table): the data
/// (when asked for or with a rail), the rail, the mass and the price, in that order. A rail too
/// high is left out and refused, the rest filled in all the same; a figure beyond the 64-bit
/// range raises FloatingPointError with those before it filled in.
std::optional<PanelRefusal> FillPanelFigures(const PanelInput& input, const ComputeState& state, std::int32_t gapCount,
                                             PanelFigures& figures);

}  // namespace calc
