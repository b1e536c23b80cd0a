// polarFactors: a logarithm of its own, in plain arithmetic that vectorises,
// and a check that each result rounds as the library's would. This file is
// compiled without errno for the square roots (nothing here reads it), so that
// they vectorise too.
#include "sim/polar_factors.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "model/numeric.h"
#include "sim/block_equations.h"
#include "sim/float_midpoint.h"
#include "sim/vector_clones.h"

namespace trox {

namespace {

// ln s for a normal float s > 0: s = m 2^e with m in [sqrt(1/2), sqrt(2)),
// ln m = 2 atanh r = 2 (r + r^3 / 3 + r^5 / 5 + ...) with r = (m - 1) / (m + 1),
// |r| <= 0.1716, so that the series to r^21 leaves less than 2^-56 of it.
// m - 1 and m + 1 are exact, and ln 2 is split so that e ln 2 loses nothing.
inline double logOfNormal(float s) {
  uint32_t bits;
  std::memcpy(&bits, &s, sizeof bits);
  int32_t e = int32_t(bits >> 23) - 127;
  uint32_t mantissa = (bits & 0x7FFFFFu) | 0x3F800000u;  // m in [1, 2)
  const bool aboveRootTwo = mantissa > 0x3FB504F3u;
  mantissa -= aboveRootTwo ? 0x00800000u : 0;  // halved
  e += aboveRootTwo;
  float m;
  std::memcpy(&m, &mantissa, sizeof m);
  const double r = (double(m) - 1) / (double(m) + 1);
  // The series' tail sum c_k z^k, c_k = 2 / (2k + 1), z = r^2, k = 1..10, by
  // Estrin's scheme: its powers of z in parallel rather than one long chain.
  const double z = r * r, z2 = z * z, z4 = z2 * z2, z8 = z4 * z4;
  const auto pair = [z](double a, double b) { return a + b * z; };
  const double tail = z * (pair(2.0 / 3, 2.0 / 5) + z2 * pair(2.0 / 7, 2.0 / 9) +
                           z4 * (pair(2.0 / 11, 2.0 / 13) + z2 * pair(2.0 / 15, 2.0 / 17)) +
                           z8 * pair(2.0 / 19, 2.0 / 21));
  constexpr double ln2High = 0x1.62e42fefa39efp-1, ln2Low = 0x1.abc9e3b39803fp-56;
  return e * ln2High + (e * ln2Low + (r * 2.0 + r * tail));
}

}  // namespace

TROX_VECTOR_CLONES int polarFactors(const float* s, int count, float* factors) {
  double roots[polarBatch];
  for (int i = 0; i < count; ++i) roots[i] = std::sqrt(-2.0 * logOfNormal(s[i]) / s[i]);
  // The midpoint check's margin suffices: both logarithms stay within an ulp
  // or two of ln s, and over every s in [2^-46, 1) the two square roots lie
  // at most 2 ulps apart.
  bool unsure = false;
  for (int i = 0; i < count; ++i) {
    factors[i] = toStored(roots[i]);
    unsure |= nearFloatMidpoint(roots[i]);
  }
  if (!unsure) return 0;
  int recomputed = 0;
  for (int i = 0; i < count; ++i) {
    if (!nearFloatMidpoint(roots[i])) continue;
    factors[i] = blockEquations::polarFactor(s[i]);
    ++recomputed;
  }
  return recomputed;
}

}  // namespace trox
