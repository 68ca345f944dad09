// Reading a whole job from its JSON file: the bar profiles with their stock and leftovers, and
// the panels with the field texts of each.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "catalogue.h"
#include "job/job.h"
#include "json_reader.h"
#include "words.h"

namespace formats {

/// The unit of a job file's lengths: millimetres, or inches.
struct JobUnits {
    bool inches = false;
};

/// A value in a refusal's reason: a text as it is (a key, a number, a quoted name), or a word
/// of the catalogues (the kind of a JSON value: "a string", "an array").
using JobFileValue = MessageValue;

/// Why a job file is refused, not yet in words: the place and the reason's message with its
/// values. JobFileErrorText words it, so that every front says it alike in its language.
struct JobFileError {
    std::string place;                 ///< "panels[2].width"; empty for a JSON syntax error
    catalogue::Message reason = catalogue::Message::JobFileMissing;
    std::vector<JobFileValue> values;  ///< for the reason's %s, in order
    std::string message;               ///< the one line in the source words ("panels[2].width: not a number: \"12a\"")
    std::optional<JsonSyntaxError> syntax;  ///< the file is no JSON: this, instead of the above
};

/// The refusal's one line in words: "panels[2].width: not a number: \"12a\"".
std::string JobFileErrorText(const JobFileError& error, const Words& words);

inline constexpr std::int32_t kMaxPanelQuantity = 1000;

/// Reads a job file: profiles, and panels, gates and pieces (at least one of them). Numbers of a panel may be JSON strings (the field texts as typed) or JSON
/// numbers (taken as the text of their shortest form); every field text must parse by the
/// fields' rule. Unknown keys are refused, so that a misspelt one is not silently ignored.
/// With units.inches every length (not the masses, prices and counts) is an inch text as a shop
/// writes it ("5' 3-7/16\""), a JSON number a number of inches; the millimetres are the nearest.
std::variant<job::Job, JobFileError> ReadJobFile(std::string_view text, const JobUnits& units = {});

}  // namespace formats
