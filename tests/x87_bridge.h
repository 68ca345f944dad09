// For checks that run on x86-64 only: the program's extended type and the x87's long double
// hold the same 80 bits.
#pragma once

#include <cstring>
#include <limits>

#include "extended.h"

static_assert(std::numeric_limits<long double>::digits == 64, "these checks need the x87 long double");

inline long double ToLongDouble(calc::Extended x) {
    long double value = 0;
    std::memcpy(&value, &x.significand, sizeof x.significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&value) + sizeof x.significand, &x.signExponent,
                sizeof x.signExponent);
    return value;
}

inline calc::Extended ToExtended(long double value) {
    calc::Extended x;
    std::memcpy(&x.significand, &value, sizeof x.significand);
    std::memcpy(&x.signExponent, reinterpret_cast<const unsigned char*>(&value) + sizeof x.significand,
                sizeof x.signExponent);
    return x;
}
