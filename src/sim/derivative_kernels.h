// The derivatives of the types whose main pass writes derivatives only, over
// gathered inputs and parameter columns: one plain loop per run that the
// compiler can vectorise when the states are contiguous.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "model/numeric.h"
#include "sim/vector_clones.h"

namespace trox::derivativeKernels {

// States per block of a gathered type.
constexpr int stateStride(int type) {
  return type == 9 ? 3 : type == 4 || type == 7 || type == 8 ? 2 : 1;
}

// Divisors per block of a gathered type, whose reciprocals a run keeps.
constexpr int divisorCount(int type) {
  return type == 7 ? 2 : type == 3 || type == 4 || type == 8 || type == 9 ? 1 : 0;
}

// Divisor j of a block of a gathered type with parameters p1 and p2.
constexpr double divisor(int type, int j, double p1, double p2) {
  return type == 4 || type == 9 ? p1 * p1 : j == 0 ? p1 : p2;
}

// The quotient a / d rounded to the stored real, by division.
struct Divide {
  float operator()(double a, double d, int, int) const { return toStored(a / d); }
};

// Bounds of the reciprocal of a divisor d: 1 / d rounded to double and
// widened by 2^-49 either way, or 1 / d itself when d is a power of two
// (a times it is then a / d exactly). For any a, the rounded products of a
// and the two bounds enclose a / d rounded to double: each of the three
// roundings errs by at most 2^-53, far less than the widening.
struct ReciprocalBounds {
  double upper;
  double lower;
};

inline ReciprocalBounds reciprocalBounds(double d) {
  const double r = 1 / d;
  // A power of two: no mantissa bits, a normal exponent (the divisors, floats
  // or their squares, are never subnormal doubles).
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  const uint64_t exponent = (bits >> 52) & 0x7FF;
  if ((bits & ((uint64_t(1) << 52) - 1)) == 0 && exponent != 0 && exponent != 0x7FF) return {r, r};
  constexpr double widening = 0x1p-49;
  return {r * (1 + widening), r * (1 - widening)};
}

// The columns of the bounds of a run's divisors.
struct Reciprocals {
  const double* upper[2];
  const double* lower[2];
};

// The quotient a / d from the products of a and the bounds of its
// reciprocal: when both round to the same float, so does a / d, which lies
// between them. Otherwise their bits differ, `unsure` keeps the difference,
// and the caller divides.
struct MultiplyByReciprocal {
  Reciprocals reciprocals;
  uint32_t unsure = 0;
  float operator()(double a, double, int j, int k) {
    const float upper = toStored(a * reciprocals.upper[j][k]);
    const float lower = toStored(a * reciprocals.lower[j][k]);
    uint32_t upperBits, lowerBits;
    std::memcpy(&upperBits, &upper, sizeof upperBits);
    std::memcpy(&lowerBits, &lower, sizeof lowerBits);
    unsure |= upperBits ^ lowerBits;
    return upper;
  }
};

// The quotient a / d from the product by an exact reciprocal: a run whose
// divisors are all powers of two.
struct MultiplyExactly {
  Reciprocals reciprocals;
  float operator()(double a, double, int j, int k) const {
    return toStored(a * reciprocals.upper[j][k]);
  }
  float storedReciprocal(int j, int k) const { return float(reciprocals.upper[j][k]); }
};

// The parameter columns of a run (those a type does not have are null).
struct Columns {
  const double* p0;
  const double* p1;
  const double* p2;
};

// What a contiguous loop is compiled for: the properties of its run.
enum LoopTraits : int {
  eachInput = 0,
  oneInput = 1,       // one input for every element
  writesOutputs = 2,  // the elements' outputs (their first states) too
  unitGains = 4,      // every gain (column 0) is 1, whose products are the inputs themselves
  // lags of unit gains whose reciprocals are powers of two from 1 to 2^127,
  // computed in float with the double formula's bits: a difference of floats
  // rounds to the same float through double, and is exact when it rounds to
  // a subnormal; a product by such a power of two is then exact or overflows
  // exactly when the double one would
  floatLags = 8,
};

// Element k of a run of type T: input u, states xs and derivatives dxs;
// quotient(a, d, j, k) gives a / d, d the divisor j of the element.
template <int T, int Traits = eachInput, typename Quotient>
inline void derivatives(float u, int k, const Columns& c, const float* xs, float* dxs,
                        Quotient& quotient) {
  const double *p0 = c.p0, *p1 = c.p1, *p2 = c.p2;
  // The gain times the input; type 11 has no gain column.
  const auto gained = [&] { return Traits & unitGains ? double(u) : p0[k] * u; };
  if constexpr (T == 2) {
    dxs[0] = toStored(gained());
  } else if constexpr (T == 3 && (Traits & floatLags) != 0) {
    dxs[0] = (u - xs[0]) * quotient.storedReciprocal(0, k);
  } else if constexpr (T == 3) {
    dxs[0] = quotient(gained() - xs[0], divisor(T, 0, p1[k], 0), 0, k);
  } else if constexpr (T == 4) {
    dxs[0] = xs[1];
    dxs[1] =
        quotient(gained() - 2.0 * p1[k] * p2[k] * xs[1] - xs[0], divisor(T, 0, p1[k], p2[k]), 0, k);
  } else if constexpr (T == 7) {
    dxs[0] = quotient(double(xs[1]) - xs[0], divisor(T, 0, p1[k], p2[k]), 0, k);
    dxs[1] = quotient(gained() - xs[1], divisor(T, 1, p1[k], p2[k]), 1, k);
  } else if constexpr (T == 8) {
    dxs[0] = xs[1];
    dxs[1] = quotient(gained() - xs[1], divisor(T, 0, p1[k], 0), 0, k);
  } else if constexpr (T == 9) {
    dxs[0] = xs[1];
    dxs[1] = xs[2];
    dxs[2] =
        quotient(gained() - 2.0 * p1[k] * p2[k] * xs[2] - xs[1], divisor(T, 0, p1[k], p2[k]), 0, k);
  } else if constexpr (T == 11) {
    dxs[0] = toStored(double(u) * u);
  }
}

// A run whose states are contiguous from x and dx, its inputs in u (with
// oneInput, the one input at u); with writesOutputs, the elements' outputs go
// to the consecutive outputs from out.
template <int T, int Traits = eachInput, typename Quotient>
inline void contiguousLoop(int count, const float* __restrict u, Columns c,
                           const float* __restrict x, float* __restrict dx, Quotient& quotient,
                           float* __restrict out = nullptr) {
  constexpr int s = stateStride(T);
  constexpr int inputStep = Traits & oneInput ? 0 : 1;
  for (int k = 0; k < count; ++k) {
    if constexpr ((Traits & writesOutputs) != 0) out[k] = x[s * k];
    derivatives<T, Traits>(u[inputStep * k], k, c, x + s * k, dx + s * k, quotient);
  }
}

// The same loop in its vector copies, its quotients by reciprocal (exact
// when the run says so): a vector division takes as long as a dozen
// multiplications. When a product was unsure, the run is divided again.
// The columns and reciprocals come by reference: passed by value, they would
// be copied with 16-byte loads of the 8-byte stores that just built them,
// which the processor cannot forward from its store buffer.
template <int T, int Traits = eachInput>
TROX_VECTOR_CLONES void contiguous(int count, const float* __restrict u, const Columns& c,
                                   const Reciprocals& r, bool exact, const float* __restrict x,
                                   float* __restrict dx, float* __restrict out = nullptr) {
  if (exact) {  // as every run of floatLags is
    MultiplyExactly byReciprocal{r};
    contiguousLoop<T, Traits>(count, u, c, x, dx, byReciprocal, out);
    return;
  }
  if constexpr ((Traits & floatLags) == 0) {
    MultiplyByReciprocal byReciprocal{r};
    contiguousLoop<T, Traits>(count, u, c, x, dx, byReciprocal, out);
    if (byReciprocal.unsure == 0) return;
    Divide divide;
    contiguousLoop<T, Traits & ~writesOutputs>(count, u, c, x, dx, divide);
  }
}

// A short run in its vector copies, dividing: four doubles divide in the
// time of one, and the reciprocals' check would cost more than it saves.
template <int T, int Traits = eachInput>
TROX_VECTOR_CLONES void contiguousDividing(int count, const float* __restrict u, const Columns& c,
                                           const float* __restrict x, float* __restrict dx,
                                           float* __restrict out = nullptr) {
  Divide divide;
  contiguousLoop<T, Traits>(count, u, c, x, dx, divide, out);
}

// An input as the plan codes it: block output code, or state -1 - code.
inline float input(int32_t code, const float* out, const float* x) {
  return code >= 0 ? out[code] : x[-1 - code];
}

// A run whose inputs and first states are listed: a scalar loop. Inline in
// its callers: as a call of its own it would copy the columns by value.
template <int T>
[[gnu::always_inline]] inline void indexed(int count, const int32_t* inputs, const int32_t* states,
                                           Columns c, const float* out, const float* x, float* dx) {
  Divide divide;
  for (int k = 0; k < count; ++k) {
    derivatives<T>(input(inputs[k], out, x), k, c, x + states[k], dx + states[k], divide);
  }
}

}  // namespace trox::derivativeKernels
