// The model shapes of the speed suite: what each one is, shared by the
// engine's models and the hand-written reference loops.
#pragma once

namespace trox::shapes {

enum class Shape { lagChain, oscillatorChain, oscillatorBank, fanOutBank, mixedMotif, closedLoop };
enum class Method { rungeKutta, euler, fehlberg, kuttaMerson };

// n counts the blocks of the shape besides its source; the mixed motif has
// n / 10 copies of ten blocks, the closed loop a summer and n - 1 lags.
constexpr int motifLength = 10;

// Type 3 lags: dx = (K u - x) / T.
constexpr float lagGain = 1, lagTime = 0.5f;
// Type 16 sine source of the fan-out bank: sin(w t).
constexpr float sineFrequency = 2;
inline float bankLagTime(int i) { return 0.2f + 0.01f * float(i % 32); }
// Type 4 oscillating links: dx1 = x2, dx2 = (K u - 2 T D x2 - x1) / (T T).
constexpr float oscillatorGain = 1, oscillatorDamping = 0.5f;
inline float oscillatorTime(int i) { return 0.1f + 0.002f * float(i % 16); }

// The motif, fed by the sine source and each block by the one before:
// transfer function 1 / (a0 + a1 s) (1), saturation (44), third-order link
// (9), relay with hysteresis (48), second-order link with a derivative term
// (10), table (52), lag (3), gain (43); then noise (22) and the summer of the
// gain and the noise (24), so that the noise reaches no state and the
// adaptive methods keep their steps.
constexpr float noiseMean = 0;
constexpr float tfGain = 1, tfB0 = 1, tfA0 = 1, tfA1 = 2;
constexpr float saturationGain = 2, saturationLow = -1, saturationHigh = 1;
constexpr float thirdGain = 1, thirdTime = 0.2f, thirdDamping = 0.7f;
constexpr float relayLow = -0.1f, relayHigh = 0.1f;
constexpr float secondGain = 1, secondLead = 0.1f, secondTime = 0.2f, secondDamping = 0.5f;
constexpr int tablePoints = 4;
constexpr float tableX[tablePoints] = {-2, -1, 1, 2}, tableY[tablePoints] = {-1, -0.5f, 0.5f, 1};
constexpr float motifLagTime = 0.3f, motifGain = 0.5f;

constexpr float endTime = 10;
constexpr float tolerance = 1.0e-3f;

}  // namespace trox::shapes
