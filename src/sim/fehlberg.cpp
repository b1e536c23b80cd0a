// Fehlberg's fourth/fifth-order pair advancing with the fifth-order value,
// with the step control of Forsythe, Malcolm and Moler's RKF45 in 32-bit
// reals. Seven work vectors: the stage states of stages 1 to 4 are built in
// f5's vector, that of stage 5 and then the new state in f1's.
#include "sim/fehlberg.h"

#include <algorithm>
#include <cmath>

#include "model/engine_host.h"
#include "model/numeric.h"
#include "sim/evaluate.h"
#include "sim/prepare.h"
#include "sim/run.h"
#include "sim/run_check.h"
#include "sim/settings.h"

namespace trox {

void integrateFehlberg(float tEnd) {
  const int n = preparedModel.stateCount;
  float* x = workVector(0);
  float* f0 = workVector(1);
  float* f1 = workVector(2);
  float* f2 = workVector(3);
  float* f3 = workVector(4);
  float* f4 = workVector(5);
  float* f5 = workVector(6);
  float& t = runState.simTime;

  if (simSettings.errorTolerance < 1.0e-9f) simSettings.errorTolerance = 1.0e-9f;
  const float tol = simSettings.errorTolerance;
  const float scale = 2 / tol;
  const float ae = 1.0e-9f * scale;
  constexpr float u26 = 3.1e-6f;

  float d = tEnd - t;
  float h = std::fabs(d);
  for (int i = 0; i < n; ++i) {
    const float c = toStored(1.0e-9 + std::fabs(x[i]) * double(tol));
    if (c > 0) {
      const float e = std::fabs(f0[i]);
      const double h2 = double(h) * h;
      if (e * h2 * h2 * h > c) h = toStored(std::pow(double(c) / e, 0.2));
    }
  }
  h = std::max(h, u26 * std::max(std::fabs(t), std::fabs(d)));
  h = signOf(h, d);
  if (std::fabs(d) <= u26 * std::fabs(t)) {
    for (int i = 0; i < n; ++i) x[i] = toStored(x[i] + double(d) * f0[i]);
    t = tEnd;
    evaluateModel(t, x, f0);
    runCheck();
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
      const double hd = h;
      for (int i = 0; i < n; ++i) f5[i] = toStored(x[i] + hd / 4 * f0[i]);
      evaluateModel(toStored(t + hd / 4), f5, f1);
      for (int i = 0; i < n; ++i) f5[i] = toStored(x[i] + 3 * hd / 32 * (f0[i] + 3.0 * f1[i]));
      evaluateModel(toStored(t + 3 * hd / 8), f5, f2);
      for (int i = 0; i < n; ++i) {
        f5[i] = toStored(x[i] + hd / 2197 * (1932.0 * f0[i] - 7200.0 * f1[i] + 7296.0 * f2[i]));
      }
      evaluateModel(toStored(t + 12 * hd / 13), f5, f3);
      for (int i = 0; i < n; ++i) {
        f5[i] = toStored(x[i] + hd / 4104 *
                                    (8341.0 * f0[i] - 32832.0 * f1[i] + 29440.0 * f2[i] - 845.0 * f3[i]));
      }
      evaluateModel(t + h, f5, f4);
      for (int i = 0; i < n; ++i) {
        f1[i] = toStored(x[i] + hd / 20520 *
                                    (-6080.0 * f0[i] + 41040.0 * f1[i] - 28352.0 * f2[i] +
                                     9295.0 * f3[i] - 5643.0 * f4[i]));
      }
      evaluateModel(toStored(t + hd / 2), f1, f5);
      for (int i = 0; i < n; ++i) {
        f1[i] = toStored(x[i] + hd / 7618050 *
                                    (902880.0 * f0[i] + 3953664.0 * f2[i] + 3855735.0 * f3[i] -
                                     1371249.0 * f4[i] + 277020.0 * f5[i]));
      }
      runCheck();
      if (runState.runError != 0) return;

      float m = 0;
      for (int i = 0; i < n; ++i) {
        const float e = toStored(std::fabs(2090.0 * f0[i] - 22528.0 * f2[i] - 21970.0 * f3[i] +
                                           15048.0 * f4[i] + 27360.0 * f5[i]));
        const float w = toStored(std::fabs(double(f1[i])) + std::fabs(double(x[i])) + ae);
        m = std::max(m, toStored(double(e) / w));
      }
      q = toStored(std::fabs(hd) * m * scale / 752400);
      if (!(q > 1)) break;
      last = false;
      failed = true;
      const float s = q < 59049 ? toStored(0.9 / std::pow(double(q), 0.2)) : 0.1f;
      h = h * s;
      // At t = 0 hmin is 0; a step shrunk to nothing would then loop for ever.
      if (std::fabs(h) < hmin || t + h == t) {
        engineHost.reportError(24);
        runState.runError = -1;
        return;
      }
      evaluateModel(t, x, f0);
    }

    t = t + h;
    std::copy(f1, f1 + n, x);
    evaluateModel(t, x, f0);
    float s = q > 0.0001889568f ? toStored(0.9 / std::pow(double(q), 0.2)) : 5.0f;
    if (failed) s = std::min(s, 1.0f);
    h = signOf(std::max(std::fabs(h) * s, hmin), h);
    if (last) {
      t = tEnd;
      return;
    }
  }
}

}  // namespace trox
