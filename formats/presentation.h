// How the outputs speak to a person: the language of their texts and the unit of their lengths.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue.h"
#include "inch_length.h"
#include "shapes.h"

namespace formats {

enum class LengthUnit { Millimetres, Inches };

/// The default is the window's: Czech texts and millimetres, today's bytes.
struct Presentation {
    catalogue::Language language = catalogue::Language::Cs;
    LengthUnit unit = LengthUnit::Millimetres;
    calc::InchStyle inches;  ///< the step and the feet form, when the unit is inches

    bool InInches() const { return unit == LengthUnit::Inches; }
    /// The inch style when lengths are shown in inches, else none.
    std::optional<calc::InchStyle> InchesShown() const { return InInches() ? std::optional(inches) : std::nullopt; }

    /// The message in the language.
    std::string Text(catalogue::Message message) const;

    /// The message with its placeholders ("%s") replaced by the values, in order.
    std::string Fill(catalogue::Message message, std::initializer_list<std::string_view> values) const;

    /// A length with its unit: in millimetres the number as given, with the language's "mm"
    /// ("2000.00mm" in Czech, "2000.00 mm" elsewhere); in inches InchText of the length.
    std::string Length(double millimetres, std::string_view millimetreNumber) const;

    /// The name of a shape in the language ("OBLOUK", "ARC (SINE)").
    std::string ShapeName(calc::Shape shape) const;
};

/// The shape whose window name ("OBLOUK") this is, if any.
std::optional<calc::Shape> ShapeOfName(std::string_view name);

}  // namespace formats
