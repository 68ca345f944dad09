// Constants of the bar rules as the extended values nearest to them, written as their bits so
// that no compiler rounds them to another format.
#pragma once

#include "extended.h"

namespace calc {

inline constexpr Extended kTenToMinus10 = Extended::FromBits(0x3FDD, 0xDBE6FECEBDEDD5BF);  // 1e-10
inline constexpr Extended kTenToMinus11 = Extended::FromBits(0x3FDA, 0xAFEBFF0BCB24AAFF);  // 1e-11
inline constexpr Extended kPi = Extended::FromBits(0x4000, 0xC90FDAA22168C235);  // 3.14159265358979323851
inline constexpr Extended kTwo = Extended::FromBits(0x4000, 0x8000000000000000);

}  // namespace calc
