// Elementary functions of 64-bit reals built from + - * / and the square root only.
//
// The workshop figures (radii, angles, the top line's length) need a square root and an arc
// tangent, which the extended door does not have. libm's atan and asin give different last bits
// under glibc and Emscripten; the five basic operations, the square root among them, are
// correctly rounded on every processor, so with -ffp-contract=off these functions give the same
// bits on x86-64, ARM64 and WebAssembly. They are accurate to a few units in the last place,
// far inside the 1e-9 a workshop figure needs.
#pragma once

#include <optional>

namespace calc::plain {

inline constexpr double kPi = 0x1.921fb54442d18p+1;
inline constexpr double kHalfPi = 0x1.921fb54442d18p+0;
inline constexpr double kDegreesPerRadian = 0x1.ca5dc1a63c1f8p+5;  // 180 / pi

/// The arc tangent in radians; atan(+-inf) = +-pi/2, a NaN comes back.
double Atan(double x);

/// The angle in [0, pi/2] of the point (x, y), x and y >= 0, not both 0.
double AtanOfQuadrant(double y, double x);

/// sqrt(a^2 + b^2) without overflow in the squares.
double Hypot(double a, double b);

/// Radians to degrees.
inline double Degrees(double radians) { return radians * kDegreesPerRadian; }

/// The length of y = c sin(pi x / w) for x from 0 to w (w > 0): a complete elliptic integral of
/// the second kind, by the arithmetic-geometric mean.
double SineHalfWaveLength(double width, double rise);

}  // namespace calc::plain
