// The compute command as an operation over plain state: the window's Button1Click and the
// command-line tool both run it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fields.h"
#include "gate.h"
#include "shapes.h"

namespace calc {

/// Which shapes are checked (in the window exactly one of its four buttons).
struct ShapeFlags {
    bool arc = true, invertedArc = false, roof = false, invertedRoof = false;
    bool circularArc = false, invertedCircularArc = false;  ///< gate-bars and the page only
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

/// A length or a figure when it is above 0 (with zeroAllowed, 0 or more, and 0 never as -0);
/// none otherwise.
std::optional<double> FigureInRange(std::optional<double> value, bool zeroAllowed);

/// FigureInRange of a text read by the fields' rule.
std::optional<double> FieldFigure(std::string_view text, bool zeroAllowed);

/// One run of the compute command. gapCount is the spin field's value, already clamped
/// (the field has been left before the button acts). A floating-point failure inside a bar
/// routine propagates; the state then holds what was done before it.
ComputeOutcome RunComputeCommand(const FieldTexts& fields, const ShapeFlags& shapes,
                                 std::int32_t gapCount, std::string_view separator, ComputeState& state);

}  // namespace calc
