// The shapes of the top line, described once: every front reads this table. The window offers
// the first four (its form has four shape buttons); gate-bars and the page offer all six.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace calc {

enum class Shape { Arc, InvertedArc, Roof, InvertedRoof, CircularArc, InvertedCircularArc };

/// Which bar routine computes a shape.
enum class BarRoutine { Arc, Roof, Circle };

struct ShapeInfo {
    Shape shape;
    const char* name;        ///< ShapeName of the report: "OBLOUK"
    BarRoutine routine;
    std::int32_t direction;  ///< +1 rises to the centre, -1 drops
    const char* keyword;     ///< on the command line and in files: "arc"
    const char* picture;     ///< the shape picture's resource name: "O"
};

/// In the order the compute command tests the shape buttons.
inline constexpr std::array<ShapeInfo, 6> kShapes = {{
    {Shape::Arc, "OBLOUK", BarRoutine::Arc, +1, "arc", "O"},
    {Shape::InvertedArc, "OBRÁCENÝ OBLOUK", BarRoutine::Arc, -1, "inverted-arc", "OBRO"},
    {Shape::Roof, "STŘECHA", BarRoutine::Roof, +1, "roof", "S"},
    {Shape::InvertedRoof, "OBRÁCENÁ STŘECHA", BarRoutine::Roof, -1, "inverted-roof", "OBRS"},
    {Shape::CircularArc, "KRUHOVÝ OBLOUK", BarRoutine::Circle, +1, "circular-arc", "O"},
    {Shape::InvertedCircularArc, "OBRÁCENÝ KRUHOVÝ OBLOUK", BarRoutine::Circle, -1, "inverted-circular-arc", "OBRO"},
}};

/// The window's shape buttons: the first four shapes.
inline constexpr std::size_t kWindowShapeCount = 4;

/// The shapes in test order.
inline constexpr std::array<Shape, kShapes.size()> kShapeTestOrder = [] {
    std::array<Shape, kShapes.size()> order{};
    for (std::size_t i = 0; i < kShapes.size(); ++i) order[i] = kShapes[i].shape;
    return order;
}();

constexpr const ShapeInfo& InfoOf(Shape shape) {
    for (const ShapeInfo& info : kShapes)
        if (info.shape == shape) return info;
    return kShapes[0];
}

/// "OBLOUK", "OBRÁCENÝ OBLOUK", "STŘECHA", "OBRÁCENÁ STŘECHA", "KRUHOVÝ OBLOUK", ...
constexpr const char* ShapeName(Shape shape) { return InfoOf(shape).name; }

/// "arc", "inverted-arc", "roof", "inverted-roof", "circular-arc", "inverted-circular-arc"
constexpr const char* ShapeKeyword(Shape shape) { return InfoOf(shape).keyword; }

/// The shape a keyword names, if any.
constexpr std::optional<Shape> ShapeOfKeyword(std::string_view keyword) {
    for (const ShapeInfo& info : kShapes)
        if (keyword == info.keyword) return info.shape;
    return std::nullopt;
}

constexpr std::int32_t DirectionOf(Shape shape) { return InfoOf(shape).direction; }

constexpr BarRoutine RoutineOf(Shape shape) { return InfoOf(shape).routine; }

}  // namespace calc
