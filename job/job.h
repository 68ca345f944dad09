// A whole job: the bar profiles with their stock and leftovers, and the panels, gates and
// pieces to make of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/compute_command.h"
#include "calc/shapes.h"
#include "calc/whole_gate.h"

namespace job {

/// One bar profile: the stock it is bought in and what is left of it in the workshop.
struct JobProfile {
    std::string name;
    double stockLength = 0;               ///< above 0
    double kerf = 0;                      ///< 0 or more, below stockLength
    std::optional<double> massPerMetre;   ///< kg per metre, 0 or more
    std::optional<double> pricePerMetre;  ///< per metre, 0 or more
    std::vector<double> leftovers;        ///< each above 0
};

/// One panel design, made quantity times.
struct JobPanel {
    std::string name;
    std::int32_t quantity = 1;
    std::size_t profile = 0;  ///< index into Job::profiles
    calc::Shape shape = calc::Shape::Arc;
    calc::FieldTexts fields;  ///< every text parses by the fields' rule
    std::string gaps;         ///< the spin field's text
    std::optional<double> maxGap;      ///< choose the gap count from this clear gap (then no gaps)
    std::optional<double> railHeight;  ///< circular arcs: the rail rolled along the top
};

/// One whole gate design, made quantity times: its frame and pickets are cut from two profiles.
struct JobGate {
    std::string name;
    std::int32_t quantity = 1;
    calc::GateInput input;        ///< every number read by the fields' rule
    std::size_t frameProfile = 0;   ///< index into Job::profiles: stiles and rails
    std::size_t picketProfile = 0;  ///< and the pickets
};

/// Anything else the job cuts: a post, a brace, a spare bar.
struct JobLoosePiece {
    std::string name;
    std::size_t profile = 0;
    double length = 0;
    std::int32_t quantity = 1;
};

struct Job {
    std::vector<JobProfile> profiles;  ///< in the file's order
    std::vector<JobPanel> panels;
    std::vector<JobGate> gates;
    std::vector<JobLoosePiece> pieces;
};

}  // namespace job
