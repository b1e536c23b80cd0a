// The derivatives of the types whose main pass writes derivatives only, over
// gathered inputs and parameter columns: one plain loop per run that the
// compiler can vectorise when the states are contiguous.
#pragma once

#include <cstdint>

#include "model/numeric.h"

namespace trox::derivativeKernels {

// States per block of a gathered type.
constexpr int stateStride(int type) {
  return type == 9 ? 3 : type == 4 || type == 7 || type == 8 ? 2 : 1;
}

// Element k of a run of type T: input u, parameters p0[k], p1[k], p2[k] (the
// columns a type does not read are never touched), states xs and derivatives dxs.
template <int T>
inline void derivatives(float u, int k, const float* p0, const float* p1, const float* p2,
                        const float* xs, float* dxs) {
  if constexpr (T == 2) {
    dxs[0] = toStored(double(p0[k]) * u);
  } else if constexpr (T == 3) {
    dxs[0] = toStored((double(p0[k]) * u - xs[0]) / p1[k]);
  } else if constexpr (T == 4) {
    dxs[0] = xs[1];
    dxs[1] = toStored((double(p0[k]) * u - 2.0 * p1[k] * p2[k] * xs[1] - xs[0]) /
                      (double(p1[k]) * p1[k]));
  } else if constexpr (T == 7) {
    dxs[0] = toStored((double(xs[1]) - xs[0]) / p1[k]);
    dxs[1] = toStored((double(p0[k]) * u - xs[1]) / p2[k]);
  } else if constexpr (T == 8) {
    dxs[0] = xs[1];
    dxs[1] = toStored((double(p0[k]) * u - xs[1]) / p1[k]);
  } else if constexpr (T == 9) {
    dxs[0] = xs[1];
    dxs[1] = xs[2];
    dxs[2] = toStored((double(p0[k]) * u - 2.0 * p1[k] * p2[k] * xs[2] - xs[1]) /
                      (double(p1[k]) * p1[k]));
  } else if constexpr (T == 11) {
    dxs[0] = toStored(double(u) * u);
  }
}

// GCC gives the contiguous loops a second, AVX2 copy, chosen when the program
// loads: four doubles per operation instead of two. Every operation is
// rounded alike at any width, and no multiply-add is ever fused, so both
// copies give the same bits. (Clang does not clone templates.)
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define TROX_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define TROX_VECTOR_CLONES
#endif

// A run whose states are contiguous from x and dx, its inputs in u.
template <int T>
inline void contiguousLoop(int count, const float* __restrict u, const float* __restrict p0,
                           const float* __restrict p1, const float* __restrict p2,
                           const float* __restrict x, float* __restrict dx) {
  constexpr int s = stateStride(T);
  for (int k = 0; k < count; ++k) derivatives<T>(u[k], k, p0, p1, p2, x + s * k, dx + s * k);
}

// The same loop in its vector copies.
template <int T>
TROX_VECTOR_CLONES void contiguous(int count, const float* __restrict u, const float* __restrict p0,
                                   const float* __restrict p1, const float* __restrict p2,
                                   const float* __restrict x, float* __restrict dx) {
  contiguousLoop<T>(count, u, p0, p1, p2, x, dx);
}

// An input as the plan codes it: block output code, or state -1 - code.
inline float input(int32_t code, const float* out, const float* x) {
  return code >= 0 ? out[code] : x[-1 - code];
}

// A run whose inputs and first states are listed: a scalar loop.
template <int T>
void indexed(int count, const int32_t* inputs, const int32_t* states, const float* p0,
             const float* p1, const float* p2, const float* out, const float* x, float* dx) {
  for (int k = 0; k < count; ++k) {
    derivatives<T>(input(inputs[k], out, x), k, p0, p1, p2, x + states[k], dx + states[k]);
  }
}

}  // namespace trox::derivativeKernels
