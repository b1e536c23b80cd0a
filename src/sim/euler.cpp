// Heun's predictor-corrector: an Euler predictor, a trapezoidal corrector.
#include "sim/euler.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "model/numeric.h"
#include "sim/evaluate.h"
#include "sim/prepare.h"
#include "sim/run.h"
#include "sim/settings.h"
#include "sim/step_guard.h"
#include "sim/vector_clones.h"

namespace trox {

// Cloned: the stage loops run twice as wide on AVX2.
TROX_VECTOR_CLONES void integrateEuler(Engine& engine, float tEnd) {
  const int n = workStride(engine);  // the states and their padding
  float* __restrict x = workVector(engine, 0);
  float* __restrict dx = workVector(engine, 1);
  float* __restrict p = workVector(engine, 2);
  float* __restrict f1 = workVector(engine, 3);
  const float h = engine.simSettings.fixedStep;
  float& t = engine.runState.simTime;
  while (t != tEnd) {
    const float d = tEnd - t;
    const float hs = signOf(std::min(std::fabs(h), std::fabs(d)), d);
    if (stepStalls(engine, t, hs, tEnd)) return;
    for (int i = 0; i < n; ++i) p[i] = x[i] + hs * dx[i];
    evaluateStage(engine, t + hs, p, f1);
    const float half = hs / 2;
    for (int i = 0; i < n; ++i) x[i] = x[i] + half * (dx[i] + f1[i]);
    if (!endFixedStep(engine, t, hs, tEnd, x, dx)) return;
  }
}

}  // namespace trox
