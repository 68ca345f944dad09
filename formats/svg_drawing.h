// A to-scale drawing of the gate.
#pragma once

#include <string>
#include <string_view>

#include "compute_command.h"
#include "drawing_labels.h"

namespace formats {

/// An SVG document, 1 unit = 1 mm, its width and height given in mm so it prints at full
/// size. Every bar is a rectangle (class "bar", id "bar-N") of width t centred on its centre
/// distance, bottom at 0 and top at its length (a negative length hangs below 0); above it
/// its number. Dimension lines: A below the bars across the outer edges, B at the left up
/// the first bar, C at the right from the end bar's top to the height of the centre.
std::string SvgDrawing(const calc::ComputeState& state, calc::Shape shape, const DrawingLabels& labels);

}  // namespace formats
