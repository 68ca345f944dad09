// A job's panels drawn to scale, one below the other, in one SVG document.
#pragma once

#include <string>
#include <string_view>

#include "drawing_labels.h"
#include "job/job_plan.h"

namespace formats {

/// Each panel's drawing as SvgDrawing makes it, under a line with its name and quantity; 1 unit
/// is 1 mm and the page is as wide as the widest panel.
std::string JobSvgDrawing(const job::Job& job, const job::JobResult& result, const DrawingLabels& labels);

}  // namespace formats
