// The equations of one block of each type, evaluated in double and rounded
// when stored. Nothing is guarded against division by zero or logarithms of
// zero: IEEE infinities and NaNs flow on and the run check stops the run.
#pragma once

#include <cmath>
#include <cstdint>

#include "model/numeric.h"
#include "sim/evaluate.h"
#include "sim/prepare.h"
#include "sim/random.h"
#include "sim/sine.h"

namespace trox::blockEquations {

inline constexpr float twoPi = 6.283185308f;
inline constexpr double ln10 = 2.302585092994046;

// A point of the polar method, r1 and r2 uniform in [-1, 1), and its squared
// radius s: a pair when it lies in the unit disc but for its centre.
struct PolarPoint {
  float r1, r2, s;
};

// The point of two uniform draws k1 2^-24 and k2 2^-24: r = 2 k 2^-24 - 1 =
// (k - 2^23) 2^-23 and s = r1^2 + r2^2 rounded once, as the formulas in
// double give them, but in integers, whose sums are exact.
inline PolarPoint polarPoint(uint32_t k1, uint32_t k2) {
  const int64_t j1 = int64_t(k1) - (1 << 23), j2 = int64_t(k2) - (1 << 23);
  return {float(j1) * 0x1p-23f, float(j2) * 0x1p-23f, float(j1 * j1 + j2 * j2) * 0x1p-46f};
}

// True when the point of draws k1 and k2 lies in the disc, s < 1 and s != 0:
// s rounds to float from the exact sum n of the squares, so that the test
// is n below the midpoint between 2^46 and the float below it, and not 0.
// In integers, the branch on it need not wait for the conversion.
inline bool inDisc(uint32_t k1, uint32_t k2) {
  const int64_t j1 = int64_t(k1) - (1 << 23), j2 = int64_t(k2) - (1 << 23);
  const int64_t n = j1 * j1 + j2 * j2;
  return n != 0 && n < (int64_t(1) << 46) - (int64_t(1) << 21);
}

// The next point into `point`; true when it lies in the disc.
inline bool drawPolarPoint(RandomGenerator& random, PolarPoint& point) {
  const uint32_t k1 = nextRandomBits(random), k2 = nextRandomBits(random);
  point = polarPoint(k1, k2);
  return inDisc(k1, k2);
}

// The next pair: points are drawn until one lies in the disc.
inline PolarPoint drawPairInDisc(RandomGenerator& random) {
  PolarPoint point;
  while (!drawPolarPoint(random, point)) {
  }
  return point;
}

// The factor that turns a pair into two normal deviates.
inline float polarFactor(float s) { return toStored(std::sqrt(-2.0 * std::log(double(s)) / s)); }

// One deviate of a pair, r1 or r2, with the pair's factor and mean.
inline float normalDeviate(float r, float factor, double mean) {
  return toStored(double(r) * factor + mean);
}

// The second deviate of a pair drawn by a block of mean m0 left pending, with
// the pair's factor, or 0 to leave it for when the deviate is taken.
inline void keepSpare(NoiseMemory& memory, const PolarPoint& pair, float m0, float factor = 0) {
  memory = {true, pair.r2, pair.s, factor, m0};
}

// The pending deviate's value.
inline float spareDeviate(const NoiseMemory& memory) {
  const float f = memory.spareFactor != 0 ? memory.spareFactor : polarFactor(memory.spareS);
  return normalDeviate(memory.spareR2, f, memory.spareMean);
}

// One normal deviate of mean m0 by the polar method; the second deviate of
// each pair is kept for the next type-22 block evaluated.
inline float gaussian(float m0, NoiseSource& noise) {
  if (noise.memory.gaussPending) {
    noise.memory.gaussPending = false;
    return spareDeviate(noise.memory);
  }
  const PolarPoint pair = drawPairInDisc(noise.random);
  const float f = polarFactor(pair.s);
  keepSpare(noise.memory, pair, m0, f);
  return normalDeviate(pair.r1, f, m0);
}

// The last interval that holds u gives the output (the abscissae need not
// rise), so the search runs from the end.
inline float table(const float* params, int paramCount, float u) {
  const int h = paramCount / 2;
  const float* xs = params;
  const float* ys = params + h;
  for (int i = h - 2; i >= 0; --i) {
    if (xs[i] <= u && u < xs[i + 1]) {
      return toStored(ys[i] + (double(u) - xs[i]) * (double(ys[i + 1]) - ys[i]) /
                                  (double(xs[i + 1]) - xs[i]));
    }
  }
  return 0;
}

// Type 1: w and the derivatives of the internal variable; the output when it feeds through.
inline float transferFunction(const OrderEntry& e, float u, const float* x, float* dx) {
  const int nb = e.nb, na = e.na();
  if (nb < 0) return 0;
  const float* b = e.values + 2;
  const float* a = b + nb + 1;
  double sum = double(e.values[1]) * u;
  for (int j = 1; j <= na; ++j) sum -= double(a[j]) * x[j - 1];
  const float w = toStored(sum / a[0]);
  if (na > 0) {
    dx[0] = w;
    for (int k = 1; k < na; ++k) dx[k] = x[k - 1];
  }
  if (nb < na) return 0;  // output set by the pre-pass
  double y = double(b[0]) * w;
  for (int j = 1; j <= na; ++j) y += double(b[j]) * x[j - 1];
  return toStored(y);
}

// Type 1 with nb < na: the numerator b0..bnb applied to the states z, the
// last nb + 1 of the block.
inline float numeratorOutput(const float* b, int nb, const float* z) {
  double sum = 0;
  for (int j = 0; j <= nb; ++j) sum += double(b[j]) * z[j];
  return toStored(sum);
}

// The first of those states.
inline int numeratorState(const OrderEntry& e) { return e.na() - e.nb - 1; }

// The outputs of the difference (type 23) and the sum (24) of two inputs.
inline float difference(float u, float v) { return toStored(double(u) - v); }
inline float sum(float u, float v) { return toStored(double(u) + v); }

// True for the types whose blocks keep a memory in their own parameter
// arrays: they read it there, and no copy may stand in for the array.
constexpr bool keepsMemory(int type) {
  return type == 40 || type == 41 || (type >= 48 && type <= 50);
}

// True for the random sources (types 21 and 22): they draw from one generator
// and share the spare deviate, so their order is part of their results.
constexpr bool randomType(int type) { return type == 21 || type == 22; }

// One block of type T (0 for an unknown type, which outputs 0). A template per
// type, so that a run of blocks of one type is a tight loop without dispatch.
// The types with a gatheredParamCount are computed by the gathered kernels instead.
template <int T>
inline void evaluateBlock(const OrderEntry& e, float t, const float* x, float* dx, float* out,
                          NoiseSource& noise) {
  const float* p = e.values;
  const float u = out[e.input1];
  // Read only by the types that use them, so that the others pay nothing.
  const auto second = [&] { return out[e.input2]; };
  const auto gainTimesInput = [&] { return double(p[0]) * u; };
  const int s = e.firstState - 1;  // only read by blocks with states
  float y = 0;
  if constexpr (T == 1) {
    y = transferFunction(e, u, x + s, dx + s);
    if (e.nb >= 0 && e.nb < e.na()) return;
  } else if constexpr (T == 5) {
    dx[s] = toStored((gainTimesInput() - x[s]) / p[2]);
    y = toStored(double(p[1]) * dx[s] + x[s]);
  } else if constexpr (T == 6) {
    dx[s] = toStored((gainTimesInput() - 2.0 * x[s]) / p[1]);
    y = toStored(2.0 * x[s] - double(p[1]) * dx[s]);
  } else if constexpr (T == 10) {
    // The states read once: the stores to dx might otherwise be taken to reach them.
    const float x0 = x[s], x1 = x[s + 1];
    y = toStored(double(p[1]) * x1 + x0);
    dx[s] = x1;
    dx[s + 1] = toStored((gainTimesInput() - 2.0 * p[2] * p[3] * x1 - x0) / (double(p[2]) * p[2]));
  } else if constexpr (T == 12) {
    dx[s] = toStored((gainTimesInput() - x[s]) / p[1]);
    y = dx[s];
  } else if constexpr (T == 13) {
    y = p[0];
  } else if constexpr (T == 14) {
    y = toStored(double(p[0]) * t);
  } else if constexpr (T == 15) {
    y = toStored(0.5 * p[0] * t * t);
  } else if constexpr (T == 16) {
    y = storedSine(double(p[0]) * t);
  } else if constexpr (T == 17) {
    const float f = fracOfQuotient(toStored(double(p[0]) * t), twoPi);
    y = std::fabs(2.0 * f) < 1 ? 1.0f : -1.0f;
  } else if constexpr (T == 18) {
    const float f = std::fabs(fracOfQuotient(toStored(double(p[0]) * t), twoPi));
    if (f <= 0.25f)
      y = f;
    else if (f <= 0.75f)
      y = toStored(0.5 - f);
    else
      y = toStored(double(f) - 1);
  } else if constexpr (T == 19) {
    y = fracOfQuotient(toStored(double(p[0]) * t), twoPi);
  } else if constexpr (T == 20) {
    y = t;
  } else if constexpr (T == 21) {
    y = toStored(p[0] + double(nextRandom(noise.random)) * (double(p[1]) - p[0]));
  } else if constexpr (T == 22) {
    y = gaussian(p[0], noise);
  } else if constexpr (T == 23) {
    y = difference(u, second());
  } else if constexpr (T == 24) {
    y = sum(u, second());
  } else if constexpr (T == 25) {
    y = toStored(double(u) * second());
  } else if constexpr (T == 26) {
    if (u == 0)
      y = 0;
    else if (second() == 0)
      y = signOf(infiniteValue, u);
    else
      y = toStored(double(u) / second());
  } else if constexpr (T == 27) {
    y = toStored(gainTimesInput() * u);
  } else if constexpr (T == 28) {
    y = toStored(p[0] * std::sqrt(std::fabs(double(u))));
  } else if constexpr (T == 29) {
    y = toStored(p[0] * std::exp(double(u)));
  } else if constexpr (T == 30) {
    y = toStored(p[0] * std::log(std::fabs(double(u))));
  } else if constexpr (T == 31) {
    y = toStored(p[0] * std::log(std::fabs(double(u))) / ln10);
  } else if constexpr (T == 32) {
    y = toStored(p[0] * std::sin(double(u)));
  } else if constexpr (T == 33) {
    y = toStored(p[0] * std::cos(double(u)));
  } else if constexpr (T == 34) {
    const float sine = toStored(std::sin(double(u)));
    const float cosine = toStored(std::cos(double(u)));
    if (sine == 0)
      y = 0;
    else if (cosine == 0)
      y = signOf(infiniteValue, u);
    else
      y = toStored(double(sine) / cosine);
  } else if constexpr (T == 35) {
    y = toStored(std::atan(double(u)));
  } else if constexpr (T == 36) {
    y = std::fabs(u);
  } else if constexpr (T == 37) {
    y = u >= 0 && second() >= 0 ? 1.0f : 0.0f;
  } else if constexpr (T == 38) {
    y = u >= 0 || second() >= 0 ? 1.0f : 0.0f;
  } else if constexpr (T == 39) {
    y = u <= 0 ? 1.0f : 0.0f;
  } else if constexpr (T == 40) {
    y = minOf(u, p[0]);
    if (e.paramCount >= 1) e.params[0] = y;
  } else if constexpr (T == 41) {
    y = maxOf(u, p[0]);
    if (e.paramCount >= 1) e.params[0] = y;
  } else if constexpr (T == 42) {
    y = second() > 0 ? u : 0.0f;
  } else if constexpr (T == 43) {
    y = toStored(gainTimesInput());
  } else if constexpr (T == 44) {
    if (u < p[1])
      y = toStored(double(p[0]) * p[1]);
    else if (u > p[2])
      y = toStored(double(p[0]) * p[2]);
    else
      y = toStored(gainTimesInput());
  } else if constexpr (T == 45) {
    if (u < p[1])
      y = toStored(p[0] * (double(u) - p[1]));
    else if (u > p[2])
      y = toStored(p[0] * (double(u) - p[2]));
    else
      y = 0;
  } else if constexpr (T == 46) {
    if (u < p[1])
      y = toStored(p[0] * (double(p[1]) - p[2]));
    else if (u < p[2])
      y = toStored(p[0] * (double(u) - p[2]));
    else if (u < p[3])
      y = 0;
    else if (u < p[4])
      y = toStored(p[0] * (double(u) - p[3]));
    else
      y = toStored(p[0] * (double(p[4]) - p[3]));
  } else if constexpr (T == 47) {
    y = u < 0 ? p[1] : p[0];
  } else if constexpr (T == 48) {
    if (u < p[0])
      y = -1;
    else if (u > p[1])
      y = 1;
    else
      y = p[2];
    if (e.paramCount >= 3) e.params[2] = y;
  } else if constexpr (T == 49) {
    if (u < p[0])
      y = -1;
    else if (u < p[1])
      y = p[4];
    else if (u < p[2])
      y = 0;
    else if (u < p[3])
      y = p[4];
    else
      y = 1;
    if (e.paramCount >= 5) e.params[4] = y;
  } else if constexpr (T == 50) {
    y = p[2];
    if (u < double(p[2]) - p[1]) y = toStored((double(u) + p[1]) * p[0]);
    if (u > double(p[2]) + p[1]) y = toStored((double(u) - p[1]) * p[0]);
    if (e.paramCount >= 3) e.params[2] = y;
  } else if constexpr (T == 51) {
    y = toStored(u < 0 ? double(p[0]) * u : double(p[1]) * u);
  } else if constexpr (T == 52) {
    y = table(e.values, e.paramCount, u);
  }
  out[e.block] = y;
}

}  // namespace trox::blockEquations
