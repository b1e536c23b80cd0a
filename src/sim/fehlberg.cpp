// Fehlberg's fourth/fifth-order pair advancing with the fifth-order value,
// with the step control of Forsythe, Malcolm and Moler's RKF45 in 32-bit
// reals. Seven work vectors: the stage states of stages 1 to 4 are built in
// f5's vector, that of stage 5 and then the new state in f1's.
#include "sim/fehlberg.h"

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
TROX_VECTOR_CLONES void integrateFehlberg(Engine& engine, float tEnd) {
  const int n = engine.preparedModel.stateCount;
  float* __restrict x = workVector(engine, 0);
  float* __restrict f0 = workVector(engine, 1);
  float* __restrict f1 = workVector(engine, 2);
  float* __restrict f2 = workVector(engine, 3);
  float* __restrict f3 = workVector(engine, 4);
  float* __restrict f4 = workVector(engine, 5);
  float* __restrict f5 = workVector(engine, 6);
  float& t = engine.runState.simTime;

  if (engine.simSettings.errorTolerance < 1.0e-9f) engine.simSettings.errorTolerance = 1.0e-9f;
  const float tol = engine.simSettings.errorTolerance;
  const float scale = 2 / tol;
  const float ae = 1.0e-9f * scale;
  constexpr float u26 = 3.1e-6f;

  float d = tEnd - t;
  float h = std::fabs(d);
  for (int i = 0; i < n; ++i) {
    const float c = 1.0e-9f + std::fabs(x[i]) * tol;
    if (c > 0) {
      const float e = std::fabs(f0[i]);
      if (e * (h * h * h * h * h) > c) h = std::pow(c / e, 0.2f);
    }
  }
  h = std::max(h, u26 * std::max(std::fabs(t), std::fabs(d)));
  h = signOf(h, d);
  if (std::fabs(d) <= u26 * std::fabs(t)) {
    for (int i = 0; i < n; ++i) x[i] = x[i] + d * f0[i];
    t = tEnd;
    evaluateModel(engine, t, x, f0);
    runCheck(engine);
    return;
  }

  for (;;) {
    bool last = false;
    bool failed = false;
    const float hmin = u26 * std::fabs(t);
    d = tEnd - t;
    if (std::fabs(d) <= std::fabs(h)) {
      h = d;
      last = true;
    } else if (std::fabs(d) <= 2 * std::fabs(h)) {
      h = d / 2;
    }
    float q;
    for (;;) {
      for (int i = 0; i < n; ++i) f5[i] = x[i] + h / 4 * f0[i];
      evaluateStage(engine, t + h / 4, f5, f1);
      for (int i = 0; i < n; ++i) f5[i] = x[i] + 3 * h / 32 * (f0[i] + 3 * f1[i]);
      evaluateStage(engine, t + 3 * h / 8, f5, f2);
      for (int i = 0; i < n; ++i) {
        f5[i] = x[i] + h / 2197 * (1932 * f0[i] - 7200 * f1[i] + 7296 * f2[i]);
      }
      evaluateStage(engine, t + 12 * h / 13, f5, f3);
      for (int i = 0; i < n; ++i) {
        f5[i] = x[i] + h / 4104 * (8341 * f0[i] - 32832 * f1[i] + 29440 * f2[i] - 845 * f3[i]);
      }
      evaluateStage(engine, t + h, f5, f4);
      for (int i = 0; i < n; ++i) {
        f1[i] = x[i] +
                h / 20520 *
                    (-6080 * f0[i] + 41040 * f1[i] - 28352 * f2[i] + 9295 * f3[i] - 5643 * f4[i]);
      }
      evaluateForCheck(engine, t + h / 2, f1, f5, false);
      for (int i = 0; i < n; ++i) {
        f1[i] = x[i] + h / 7618050 *
                           (902880 * f0[i] + 3953664 * f2[i] + 3855735 * f3[i] - 1371249 * f4[i] +
                            277020 * f5[i]);
      }
      runCheck(engine);
      if (engine.runState.runError != 0) return;

      float m = 0;
      for (int i = 0; i < n; ++i) {
        const float e =
            std::fabs(2090 * f0[i] - 22528 * f2[i] - 21970 * f3[i] + 15048 * f4[i] + 27360 * f5[i]);
        const float w = std::fabs(f1[i]) + std::fabs(x[i]) + ae;
        m = std::max(m, e / w);
      }
      q = std::fabs(h) * m * scale / 752400;
      if (!(q > 1)) break;
      last = false;
      failed = true;
      const float s = q < 59049 ? 0.9f / std::pow(q, 0.2f) : 0.1f;
      h = h * s;
      // At t = 0 hmin is 0; a step shrunk to nothing would then loop for ever.
      if (std::fabs(h) < hmin || t + h == t) {
        engine.host.reportError(24);
        engine.runState.runError = -1;
        return;
      }
      evaluateForCheck(engine, t, x, f0, false);
    }

    t = t + h;
    std::copy(f1, f1 + n, x);
    evaluateForCheck(engine, t, x, f0, last);
    float s = q > 0.0001889568f ? 0.9f / std::pow(q, 0.2f) : 5.0f;
    if (failed) s = std::min(s, 1.0f);
    h = signOf(std::max(std::fabs(h) * s, hmin), h);
    if (last) {
      t = tEnd;
      return;
    }
  }
}

}  // namespace trox
