// The classic fourth-order Runge-Kutta method. Four work vectors suffice: the
// derivative vector gathers f0 + 2 f1 + 2 f2 as the stages go, and is
// recomputed at the end of the step anyway.
#include "sim/rk4.h"

#include <algorithm>
#include <cmath>

#include "model/numeric.h"
#include "sim/evaluate.h"
#include "sim/prepare.h"
#include "sim/run.h"
#include "sim/settings.h"
#include "sim/step_guard.h"
#include "sim/vector_clones.h"

namespace trox {

// Cloned: the stage loops run twice as wide on AVX2.
TROX_VECTOR_CLONES void integrateRungeKutta(Engine& engine, float tEnd) {
  const int n = workStride(engine);  // the states and their padding
  // Distinct vectors of the work area: the stage loops may be vectorised.
  float* __restrict x = workVector(engine, 0);
  float* __restrict dx = workVector(engine, 1);
  float* __restrict s = workVector(engine, 2);
  float* __restrict k = workVector(engine, 3);
  const float h = engine.simSettings.fixedStep;
  float& t = engine.runState.simTime;
  while (t != tEnd) {
    const float d = tEnd - t;
    float hs = std::min(h, d);
    if (d < 0) hs = std::max(h, d);
    if (stepStalls(engine, t, hs, tEnd)) return;
    const float half = hs / 2;
    for (int i = 0; i < n; ++i) s[i] = x[i] + half * dx[i];
    evaluateStage(engine, t + half, s, k);
    for (int i = 0; i < n; ++i) {
      s[i] = x[i] + half * k[i];
      dx[i] = dx[i] + 2 * k[i];
    }
    evaluateStage(engine, t + half, s, k);
    for (int i = 0; i < n; ++i) {
      s[i] = x[i] + hs * k[i];
      dx[i] = dx[i] + 2 * k[i];
    }
    evaluateStage(engine, t + hs, s, k);
    const float sixth = hs / 6;
    for (int i = 0; i < n; ++i) x[i] = x[i] + sixth * (dx[i] + k[i]);
    if (!endFixedStep(engine, t, hs, tEnd, x, dx)) return;
  }
}

}  // namespace trox
