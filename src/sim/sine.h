// The sine rounded to the stored real, with the library's bits in less time:
// a reduction and polynomials of its own where their rounding is sure, the
// library's sine elsewhere. Inline: the evaluation overlaps its arithmetic
// with its neighbours' (as a call it saved a third as much).
//
// The error against sin a stays well within the midpoint check's margin of
// 256 ulps, even with the library's own ulp added:
// - the reduction r = a - k pi/2 takes pi/2 in three parts, the first two of
//   33 bits, so that for |k| < 2^20 the products by them are exact and so is
//   the first difference (a and k c1 lie within a factor 2); the last
//   difference rounds once, and the third part's product and the parts'
//   shortfall (2^-122) leave less than 2^-100, which against |r| >= 2^-40
//   is below 2^-60;
// - on |r| <= pi/4 the Taylor polynomials leave out less than 2^-50 of the
//   sine (terms from r^17) and 2^-57 of the cosine (terms from r^18), and
//   their evaluation in double rounds a few times by 2^-53.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "model/numeric.h"
#include "sim/float_midpoint.h"

namespace trox {

namespace sineParts {

// sin r / r - 1 and cos r - 1 for z = r^2, by Estrin's scheme: the powers of
// z in parallel rather than one long chain.
inline double sineTail(double z) {
  const double z2 = z * z, z4 = z2 * z2;
  return z * ((-1.0 / 6 + z * (1.0 / 120)) + z2 * (-1.0 / 5040 + z * (1.0 / 362880)) +
              z4 * ((-1.0 / 39916800 + z * (1.0 / 6227020800)) + z2 * (-1.0 / 1307674368000)));
}

inline double cosineTail(double z) {
  const double z2 = z * z, z4 = z2 * z2;
  return z * ((-1.0 / 2 + z * (1.0 / 24)) + z2 * (-1.0 / 720 + z * (1.0 / 40320)) +
              z4 * ((-1.0 / 3628800 + z * (1.0 / 479001600)) +
                    z2 * (-1.0 / 87178291200 + z * (1.0 / 20922789888000))));
}

}  // namespace sineParts

// sin a by reduction to [-pi/4, pi/4] and a polynomial, into y; false where
// y might round to another float than the library's sin a: a not finite or
// |a| >= 2^20, a within 2^-40 of a multiple of pi/2, or y near a midpoint
// between floats.
inline bool polynomialSine(double a, double& y) {
  constexpr double twoOverPi = 0x1.45f306dc9c883p-1;
  constexpr double c1 = 0x1.921fb544p+0, c2 = 0x1.0b4611a6p-34, c3 = 0x1.3198a2e037073p-69;
  // Adding 1.5 2^52 rounds to an integer, which the low bits then hold, in
  // two's complement for negative k.
  constexpr double shifter = 0x1.8p52;
  const double shifted = a * twoOverPi + shifter;
  const double k = shifted - shifter;
  uint64_t quadrant;
  std::memcpy(&quadrant, &shifted, sizeof quadrant);
  const double r = ((a - k * c1) - k * c2) - k * c3;
  const double z = r * r;
  y = quadrant & 1 ? 1 + sineParts::cosineTail(z) : r + r * sineParts::sineTail(z);
  if (quadrant & 2) y = -y;
  return std::fabs(a) < 0x1p20 && std::fabs(r) >= 0x1p-40 && !nearFloatMidpoint(y);
}

// toStored(std::sin(a)), bit for bit.
inline float storedSine(double a) {
  double y;
  return polynomialSine(a, y) ? toStored(y) : toStored(std::sin(a));
}

}  // namespace trox
