// The frequency range of the analysis and the frequency response of a
// transfer function on a logarithmic grid: amplitude and phase (LFC) or real
// and imaginary part (Nyquist).
#pragma once

#include <array>
#include <cstdint>

#include "freq/transfer_function.h"
#include "model/numeric.h"

namespace trox {

struct Engine;

// Decimal logarithms of the lowest and highest angular frequency (1/s); they
// live as long as the program runs.
struct FrequencyRange {
  float lgOmegaMin = -2.0f;
  float lgOmegaMax = 3.0f;
};

// Puts back -2 and 3.
void resetFrequencyRange(Engine& engine);

// Logarithms the range takes: their frequencies are positive, finite 32-bit reals.
constexpr float lowestLgOmega = -37, highestLgOmega = 38;

constexpr int maxResponsePoints = 551;

// Where N(jw) or D(jw) is exactly 0 the amplitude has no logarithm: a zero
// numerator gives the floor (also over a zero denominator), a zero denominator
// under a non-zero numerator the ceiling. Far beyond any plotted response, but
// finite so the scales still work.
constexpr float zeroNumeratorDb = -1000.0f;
constexpr float zeroDenominatorDb = 1000.0f;

enum ResponseMode : uint8_t { responseLfc = 0, responseNyquist = 1 };

// Grid point i (1 to count) is entry i - 1. LFC: first = amplitude in dB,
// second = phase in degrees. Nyquist: first = Re W(jw), second = Im W(jw),
// both held within +-infiniteValue (1.0E37), which also stands for the value
// over a zero denominator.
struct FrequencyResponse {
  int16_t count = 0;
  ResponseMode mode = responseLfc;
  std::array<float, maxResponsePoints> first{};
  std::array<float, maxResponsePoints> second{};
};

// Fills out with n points (2 to 551) for w from omegaMin to omegaMax (both
// finite and > 0), equally spaced in lg w. False, with out.count = 0, for
// other arguments. The coefficients must be finite, as everything here that
// makes transfer functions guarantees. Computes only: the wait box is the caller's.
bool frequencyResponse(const TransferFunction& w, int n, float omegaMin, float omegaMax,
                       ResponseMode mode, FrequencyResponse& out);

// 10^lg as the grid forms it (exp(ln 10 lg)), held to the finite 32-bit range.
float omegaOfLg(float lgOmega);

// frequencyResponse over engine.frequencyRange, its ends formed by omegaOfLg, so the
// screen and the batch tool get the same figures.
bool frequencyResponseOverRange(Engine& engine, const TransferFunction& w, int n, ResponseMode mode,
                                FrequencyResponse& out);

// Smallest and largest of values[0 .. n-1]; values[0] alone when n < 2.
ValueRange rangeOf(const float* values, int n);

}  // namespace trox
