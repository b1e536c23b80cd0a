// The one check the fixed-step methods add to the written arithmetic: a step
// that cannot reach the end of the interval (zero or NaN step, or a step
// pointing away from it) would loop for ever, so it is a step failure.
#pragma once

#include "model/engine_host.h"
#include "sim/run.h"

namespace trox {

// True (after reporting error 24 and setting runError -1) when a step hs from t
// towards tEnd makes no progress.
inline bool stepStalls(float t, float hs, float tEnd) {
  const float d = tEnd - t;
  const float next = t + hs;
  if ((d > 0 && hs > 0) || (d < 0 && hs < 0)) {
    if (next != t) return false;
  }
  engineHost.reportError(24);
  runState.runError = -1;
  return true;
}

}  // namespace trox
