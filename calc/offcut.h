// What is left of a stock bar once its pieces are cut: the one rule the cutting plans keep.
#pragma once

#include <vector>

namespace calc {

/// The usable rest of a stock bar after its pieces (in cutting order) and a kerf between each
/// two and after the last: 0 when no more than a kerf is left after the last piece. Summed in
/// extended precision, held as a 64-bit real.
double Offcut(double stockLength, const std::vector<double>& pieces, double kerf);

}  // namespace calc
