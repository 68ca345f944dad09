// The words and units of a job's texts.
#pragma once

#include <string>
#include <vector>

#include "presentation.h"

namespace formats {

/// Without a language asked for, a job speaks as it always has: its own texts in English
/// around the window's Czech tables, in millimetres. Asked for, every text is in that language.
struct JobWords {
    Presentation presentation{catalogue::Language::En, LengthUnit::Millimetres, {}};
    bool chosen = false;               ///< a language was asked for: shape names in its words too
    std::vector<std::string> tables;   ///< each panel's table and total line; empty: the window's

    /// A length to hundredths of a millimetre, or in inches, with its unit.
    std::string Length(double millimetres, std::string_view separator) const;
    /// A length as given in the job file (shortest digits), or in inches, with its unit.
    std::string Given(double millimetres, std::string_view separator) const;
    /// A length's bare figure: hundredths of a millimetre, or in inches.
    std::string Figure(double millimetres, std::string_view separator) const;
    /// A gate member's name as the plan keeps it ("leaf 1 middle rail 2", also the JSON's) in
    /// these words; today's texts keep it as it is.
    std::string MemberName(const std::string& member) const;
};

}  // namespace formats
