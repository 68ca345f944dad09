// A whole gate drawn to scale: the posts, the leaves with their frame and pickets, and the
// dimensions O, W, H, C and the clear gap.
#pragma once

#include <string>
#include <string_view>

#include "drawing_labels.h"
#include "job_file.h"
#include "whole_gate.h"

namespace formats {

/// An <svg> element (no XML declaration), 1 unit = 1 mm, its width and height in mm; y grows
/// upwards from the leaves' bottom edge inside it.
std::string GateSvg(const job::JobGate& gate, const calc::WholeGate& computed, const DrawingLabels& labels);

}  // namespace formats
