// What the two fixed-step methods share: the one check they add to the written
// arithmetic (a step that cannot reach the end of the interval, a zero or NaN
// step or one pointing away from it, would loop for ever, so it is a step
// failure) and the written end of every step.
#pragma once

#include <cmath>

#include "engine/engine.h"
#include "sim/evaluate.h"
#include "sim/run.h"
#include "sim/run_check.h"

namespace trox {

// The error a fixed step that cannot finish its interval reports; its text speaks of the
// step, not of the tolerance as the variable-step methods' error 24 does.
constexpr int fixedStepFailure = 25;

// The written snap at the end of a fixed step: t + hs within 1.0E-5 * (t + hs) of tEnd.
inline bool stepSnapsToEnd(float t, float hs, float tEnd) {
  const float next = t + hs;
  return std::fabs(tEnd - next) < std::fabs(1.0e-5f * next);
}

// True (after reporting fixedStepFailure and setting runError -1) when a step hs
// from t towards tEnd makes no progress and the snap to tEnd cannot finish the
// interval either.
inline bool stepStalls(Engine& engine, float t, float hs, float tEnd) {
  const float d = tEnd - t;
  if ((d > 0 && hs > 0) || (d < 0 && hs < 0)) {
    if (t + hs != t || stepSnapsToEnd(t, hs, tEnd)) return false;
  }
  engine.host.reportError(fixedStepFailure);
  engine.runState.runError = -1;
  return true;
}

// The end of a fixed step hs that has already advanced x: t := t + hs, snapped to
// tEnd when within 1.0E-5 * t of it; dx := f(t, x) (with every output at tEnd or
// while the run checks); runCheck. False when the run must stop (runError set).
inline bool endFixedStep(Engine& engine, float& t, float hs, float tEnd, const float* x,
                         float* dx) {
  const bool snaps = stepSnapsToEnd(t, hs, tEnd);
  t = t + hs;
  if (snaps) t = tEnd;
  evaluateForCheck(engine, t, x, dx, t == tEnd);
  runCheck(engine);
  return engine.runState.runError == 0;
}

}  // namespace trox
