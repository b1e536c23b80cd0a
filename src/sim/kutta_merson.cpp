// Kutta-Merson's method: five stages, the difference of the fourth- and
// fifth-stage estimates against the tolerance (times the state's magnitude
// above 1), halving a refused step and doubling after a step whose error was
// small everywhere.
#include "sim/kutta_merson.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "model/engine_host.h"
#include "model/numeric.h"
#include "sim/evaluate.h"
#include "sim/prepare.h"
#include "sim/run.h"
#include "sim/run_check.h"
#include "sim/settings.h"
#include "sim/vector_clones.h"

namespace trox {

// Cloned: the stage loops run twice as wide on AVX2.
TROX_VECTOR_CLONES void integrateKuttaMerson(Engine& engine, float tEnd) {
  const int n = workStride(engine);  // the states and their padding
  float* __restrict x = workVector(engine, 0);
  float* __restrict f0 = workVector(engine, 1);
  float* __restrict s = workVector(engine, 2);   // stage states, then the fifth-order estimate x5
  float* __restrict fa = workVector(engine, 3);  // f1, then f3
  float* __restrict fb = workVector(engine, 4);  // f2, then f4
  float* __restrict s4 = workVector(engine, 5);
  const float tol = engine.simSettings.errorTolerance;
  float& t = engine.runState.simTime;

  bool justHalved = true;
  bool last = false;
  float d = tEnd - t;
  float h = std::fabs(d);
  for (int i = 0; i < n; ++i) {
    const float c = 1.0e-9f + std::fabs(x[i]) * tol;
    const float e = std::fabs(f0[i]);
    if (e * (h * h * h * h) > c) h = std::pow(c / e, 0.25f);
  }
  h = std::max(h, 3.0e-6f * std::max(std::fabs(t), std::fabs(d)));
  h = signOf(h, d);

  for (;;) {
    d = tEnd - t;
    const float eps = 3.0e-6f * std::fabs(t);
    if (std::fabs(d) <= eps) {
      for (int i = 0; i < n; ++i) x[i] = x[i] + d * f0[i];
      t = tEnd;
      evaluateModel(engine, t, x, f0);
      runCheck(engine);
      return;
    }
    if (2 * std::fabs(h) >= std::fabs(d)) {
      if (std::fabs(d) > std::fabs(h)) {
        h = d / 2;
      } else {
        last = true;
        h = d;
      }
    }
    bool allSmall;
    for (;;) {
      const float h3 = h / 3, h6 = h / 6, h8 = h / 8, h2 = h / 2;
      for (int i = 0; i < n; ++i) s[i] = x[i] + h3 * f0[i];
      evaluateStage(engine, t + h3, s, fa);
      for (int i = 0; i < n; ++i) s[i] = x[i] + h6 * (f0[i] + fa[i]);
      evaluateStage(engine, t + h3, s, fb);
      for (int i = 0; i < n; ++i) s[i] = x[i] + h8 * (f0[i] + 3 * fb[i]);
      evaluateStage(engine, t + h2, s, fa);
      for (int i = 0; i < n; ++i) s4[i] = x[i] + h2 * (f0[i] - 3 * fb[i] + 4 * fa[i]);
      evaluateForCheck(engine, t + h, s4, fb, false);
      for (int i = 0; i < n; ++i) s[i] = x[i] + h6 * (f0[i] + 4 * fa[i] + fb[i]);
      runCheck(engine);
      if (engine.runState.runError != 0) return;

      allSmall = true;
      bool refused = false;
      for (int i = 0; i < n; ++i) {
        // Absolute up to 1, relative beyond: the rounding of a large state
        // alone would exceed an absolute tolerance.
        const float bound = tol * std::max(1.0f, std::fabs(x[i]));
        const float e = std::fabs(s[i] - s4[i]);
        if (e > bound) {
          refused = true;
          break;
        }
        if (e > 0.2f * bound) allSmall = false;
      }
      if (!refused) break;
      last = false;
      justHalved = true;
      h = h / 2;
      if (!(std::fabs(h) > 2 * eps)) {
        engine.host.reportError(24);
        engine.runState.runError = -2;
        return;
      }
    }

    evaluateForCheck(engine, t + h, s, f0, last);
    t = t + h;
    std::copy(s, s + n, x);
    if (allSmall) {
      if (!justHalved) h = 2 * h;
      justHalved = false;
    }
    if (last) {
      d = tEnd - t;
      if (d == 0) return;
      for (int i = 0; i < n; ++i) x[i] = x[i] + d * f0[i];
      t = tEnd;
      evaluateModel(engine, t, x, f0);
      return;
    }
  }
}

}  // namespace trox
