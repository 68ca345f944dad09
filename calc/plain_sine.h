// The sine and cosine of a 64-bit real from + - * / only, so the same bits on every processor
// (libm's sin and cos differ between glibc and Emscripten). For the sine top line of the whole
// gate, whose arguments lie within a few radians of [0, pi].
#pragma once

namespace calc::plain {

struct SineCosine {
    double sine = 0;
    double cosine = 0;
};

/// sin x and cos x, within a few units of 1e-16 for |x| up to about 100; |x| below 2^20.
SineCosine SineAndCosine(double x);

}  // namespace calc::plain
