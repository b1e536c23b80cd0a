// What the tests of every method share. The order check: t^p right-hand sides
// of rising p, integrated exactly below the declared order and with an error
// of that order at it, and a decaying exponential for the order on a real ODE.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "session/program_engine.h"
#include "sim/integrate.h"
#include "sim/settings.h"
#include "sim_test_support.h"

namespace trox {

inline void expectDeclaredOrder(int method, int order, int decaySteps) {
  for (int p = 0; p < order; ++p) {
    resetSimulationForTest();
    buildPowerIntegral(p);
    EXPECT_NEAR(integrateInSteps(method, 2, 1), 1 + 1.0 / (p + 1), 1e-6) << "t^" << p;
  }
  const double atOrder = observedOrder(
      method, [order] { return buildPowerIntegral(order); }, 2, 1, 1 + 1.0 / (order + 1));
  EXPECT_NEAR(atOrder, order, 0.1) << "t^" << order;
  const double onDecay = observedOrder(method, buildDecay, decaySteps, 4, std::exp(-4.0));
  EXPECT_NEAR(onDecay, order, 0.5) << "x' = -x";
}

// Times at which the run checks were made while integrating to tEnd.
inline std::vector<float> stepEnds(int method, float t0, float tEnd, float step) {
  resetSimulationForTest();
  buildDecay();
  programEngine().simSettings.integrationMethod = static_cast<uint8_t>(method);
  programEngine().simSettings.fixedStep = step;
  programEngine().simSettings.t0 = t0;
  programEngine().simSettings.tK = tEnd;
  if (!prepareForIntegration()) return {};
  integrate(programEngine(), tEnd);
  return testHost.checkTimes;
}

// x' jumps from -1 to 1 at t = 1.5; x starts at 1 from t = 1. No step across
// the jump is accurate, so a tight tolerance drives the step down to its limit.
inline void buildJump(int method) {
  const int time = addBlock(20, {});
  const int offset = addBlock(13, {1.5f});
  const int sign = addBlock(47, {1, -1}, addBlock(23, {}, time, offset));
  addBlock(2, {1, 1}, sign);
  programEngine().simSettings.integrationMethod = static_cast<uint8_t>(method);
  programEngine().simSettings.t0 = 1;
  programEngine().simSettings.tK = 2;
}

}  // namespace trox
