// Reading a whole job from its JSON file: the bar profiles with their stock and leftovers, and
// the panels with the field texts of each.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "job/job.h"

namespace formats {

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
std::variant<job::Job, JobFileError> ReadJobFile(std::string_view text, const JobUnits& units = {});

}  // namespace formats
