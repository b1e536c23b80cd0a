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

// True (after reporting error 24 and setting runError -1) when a step hs from t
// towards tEnd makes no progress.
inline bool stepStalls(Engine& engine, float t, float hs, float tEnd) {
  const float d = tEnd - t;
  const float next = t + hs;
  if ((d > 0 && hs > 0) || (d < 0 && hs < 0)) {
    if (next != t) return false;
  }
  engine.host.reportError(24);
  engine.runState.runError = -1;
  return true;
}

// The end of a fixed step hs that has already advanced x: t := t + hs, snapped to
// tEnd when within 1.0E-5 * t of it; dx := f(t, x); runCheck. False when the run
// must stop (runError set).
inline bool endFixedStep(Engine& engine, float& t, float hs, float tEnd, const float* x,
                         float* dx) {
  t = t + hs;
  if (std::fabs(tEnd - t) < std::fabs(1.0e-5f * t)) t = tEnd;
  evaluateModel(engine, t, x, dx);
  runCheck(engine);
  return engine.runState.runError == 0;
}

}  // namespace trox
