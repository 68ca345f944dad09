/*
 * Chooses a length label by the optional inch style: with one set both kinds read alike, without
 * it only computed lengths are rounded.
 */
#include "drawing_labels.h"

#include "number_text.h"
#include "shortest_number.h"

namespace formats {

std::string DrawingLabels::Given(double millimetres) const {
    return inches ? calc::InchText(millimetres, *inches) : calc::FloatText(millimetres, separator);
}

std::string DrawingLabels::Computed(double millimetres) const {
    return inches ? calc::InchText(millimetres, *inches) : HundredthsText(millimetres, separator);
}

}  // namespace formats
