// The compute command as an operation over plain state: the window's Button1Click and the
// command-line tool both run it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gate.h"

namespace calc {

/// The five number fields in the order the command reads them (Edit5 before Edit4).
enum class Field { Width, EndHeight, Rise, Thickness, Allowance };
inline constexpr std::array<Field, 5> kFieldReadOrder = {Field::Width, Field::EndHeight, Field::Rise,
                                                         Field::Thickness, Field::Allowance};

enum class Shape { Arc, InvertedArc, Roof, InvertedRoof };
inline constexpr std::array<Shape, 4> kShapeTestOrder = {Shape::Arc, Shape::InvertedArc, Shape::Roof,
                                                         Shape::InvertedRoof};

/// "OBLOUK", "OBRÁCENÝ OBLOUK", "STŘECHA", "OBRÁCENÁ STŘECHA"
const char* ShapeName(Shape shape);

/// The shape's word on the command line and in files: "arc", "inverted-arc", "roof",
/// "inverted-roof".
const char* ShapeKeyword(Shape shape);

/// The word that names a failing field in the message, spaces included (" ŠÍŘKA ").
const char* FieldWord(Field field);

/// The texts of the five fields (Edit1, Edit2, Edit3, Edit5, Edit4).
struct FieldTexts {
    std::string width, endHeight, rise, thickness, allowance;
    const std::string& Of(Field field) const;
};

/// Which shape buttons are checked (in the window exactly one).
struct ShapeFlags {
    bool arc = true, invertedArc = false, roof = false, invertedRoof = false;
    bool IsChecked(Shape shape) const;
    static ShapeFlags Only(Shape shape);
};

/// Everything the command reads and writes besides its inputs; the window mirrors it.
struct ComputeState {
    GateParameters parameters;        ///< follow the field texts
    ResultArea result;                ///< emptied by every run, filled by the bar routines
    TotalLabel total;                 ///< set and shown by the bar routines
    bool printButtonShown = false;
    std::string shapeName;            ///< the last computed shape; empty at start
    GateParameters computedParameters;  ///< the values the last passing run's table came from
    double computedTotal = 0;           ///< that run's held material total
};

/// The outcome of one run.
struct ComputeOutcome {
    std::vector<Field> failedFields;  ///< in read order; empty when the run passed
    std::string message;              ///< the message to show (after a beep) when fields failed
    bool Passed() const { return failedFields.empty(); }
};

/// "Byly španě zadány tyto ůdaje : "
inline constexpr std::string_view kFailureMessageStart = "Byly španě zadány tyto ůdaje : ";

/// Result of parsing one field for the command or a guard: the value to store, or none when
/// the text does not hold a finite 64-bit number (the parameter then keeps its value).
struct FieldValue {
    bool parses = false;          ///< error code 0 and a finite 64-bit value
    std::optional<double> store;  ///< what to store into the parameter, if anything
};
FieldValue EvaluateFieldText(std::string_view text);

/// One run of the compute command. gapCount is the spin field's value, already clamped
/// (the field has been left before the button acts). A floating-point failure inside a bar
/// routine propagates; the state then holds what was done before it.
ComputeOutcome RunComputeCommand(const FieldTexts& fields, const ShapeFlags& shapes,
                                 std::int32_t gapCount, std::string_view separator, ComputeState& state);

}  // namespace calc
