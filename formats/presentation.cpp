/*
 * Looks up catalogue texts in the chosen language and writes lengths in the chosen unit; shape
 * names take the same path, by way of a message for each shape.
 */
#include "presentation.h"

#include "words.h"

namespace formats {
namespace {

catalogue::Message ShapeMessage(calc::Shape shape) {
    switch (shape) {
        case calc::Shape::Arc: return catalogue::Message::ShapeArc;
        case calc::Shape::InvertedArc: return catalogue::Message::ShapeInvertedArc;
        case calc::Shape::Roof: return catalogue::Message::ShapeRoof;
        case calc::Shape::InvertedRoof: return catalogue::Message::ShapeInvertedRoof;
        case calc::Shape::CircularArc: return catalogue::Message::ShapeCircularArc;
        case calc::Shape::InvertedCircularArc: return catalogue::Message::ShapeInvertedCircularArc;
    }
    // A value outside the cases above is named as the plain arc.
    return catalogue::Message::ShapeArc;
}

}  // namespace

std::string Presentation::Text(catalogue::Message message) const {
    return std::string(catalogue::Text(language, message));
}

std::string Presentation::Fill(catalogue::Message message, std::initializer_list<std::string_view> values) const {
    return FillPattern(catalogue::Text(language, message), values);
}

std::string Presentation::Length(double millimetres, std::string_view millimetreNumber) const {
    // Only one argument counts: inches are worked out from millimetres, while otherwise the
    // caller's finished number is used, so its decimals and separator are the caller's choice.
    if (InInches()) return calc::InchText(millimetres, inches);
    return Fill(catalogue::Message::UnitMillimetres, {millimetreNumber});
}

std::string Presentation::ShapeName(calc::Shape shape) const { return Text(ShapeMessage(shape)); }

std::optional<calc::Shape> ShapeOfName(std::string_view name) {
    // Compares exactly with the names in kShapes, not with the catalogue, so a name that ShapeName
    // gives in another language may find nothing.
    for (const calc::ShapeInfo& info : calc::kShapes) {
        if (name == info.name) return info.shape;
    }
    return std::nullopt;
}

}  // namespace formats
