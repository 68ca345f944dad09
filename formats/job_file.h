// A whole job read from its JSON file: the bar profiles with their stock and leftovers, and
// the panels with the field texts of each.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "compute_command.h"
#include "shapes.h"
#include "whole_gate.h"

namespace formats {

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

/// The unit of a job file's lengths: millimetres, or inches.
struct JobUnits {
    bool inches = false;
};

/// Why a job file is refused: one line naming the place ("panels[2].width: not a number: \"12a\"").
struct JobFileError {
    std::string message;
};

inline constexpr std::int32_t kMaxPanelQuantity = 1000;

/// Reads a job file: profiles, and panels, gates and pieces (at least one of them). Numbers of a panel may be JSON strings (the field texts as typed) or JSON
/// numbers (taken as the text of their shortest form); every field text must parse by the
/// fields' rule. Unknown keys are refused, so that a misspelt one is not silently ignored.
/// With units.inches every length (not the masses, prices and counts) is an inch text as a shop
/// writes it ("5' 3-7/16\""), a JSON number a number of inches; the millimetres are the nearest.
std::variant<Job, JobFileError> ReadJobFile(std::string_view text, const JobUnits& units = {});

}  // namespace formats
