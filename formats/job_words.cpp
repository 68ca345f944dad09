#include "job_words.h"

#include "number_text.h"
#include "shortest_number.h"

namespace formats {

std::string JobWords::Length(double millimetres, std::string_view separator) const {
    return presentation.Length(millimetres, HundredthsText(millimetres, separator));
}

std::string JobWords::Given(double millimetres, std::string_view separator) const {
    return presentation.Length(millimetres, calc::FloatText(millimetres, separator));
}

std::string JobWords::Figure(double millimetres, std::string_view separator) const {
    if (presentation.InInches()) return calc::InchText(millimetres, presentation.inches);
    return HundredthsText(millimetres, separator);
}

}  // namespace formats
