/*
 * Picks a failure's sentence from the window's fixed text or a language catalogue; the
 * Presentation overload only wraps its language in Words and calls the other.
 */
#include "float_failure_text.h"

namespace formats {

std::string FloatFailureText(calc::FloatFailure failure, const Words& words) {
    // The window's sentence is its own: the catalogue's source text only mirrors it.
    if (!words.language) return std::string(calc::FailureText(failure)) + ".";
    switch (failure) {
        case calc::FloatFailure::Overflow: return words.Text(catalogue::Message::FloatOverflow);
        case calc::FloatFailure::DivisionByZero: return words.Text(catalogue::Message::FloatDivisionByZero);
        case calc::FloatFailure::InvalidOperation: return words.Text(catalogue::Message::FloatInvalid);
    }
    // A value outside the three enumerators ends up here and reads as an invalid operation.
    return words.Text(catalogue::Message::FloatInvalid);
}

std::string FloatFailureText(calc::FloatFailure failure, const Presentation& presentation) {
    return FloatFailureText(failure, Words{presentation.language});
}

}  // namespace formats
