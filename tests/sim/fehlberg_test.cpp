#include "sim/fehlberg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "method_cases.h"
#include "session/program_engine.h"
#include "sim/run.h"
#include "sim/settings.h"

namespace trox {
namespace {

TEST(Fehlberg, ObservedOrderIsFive) { expectDeclaredOrder(methodFehlberg, 5, 8); }

TEST(Fehlberg, ZeroToleranceIsRaisedToMinimum) {
  resetSimulationForTest();
  buildDecay();
  programEngine().simSettings.integrationMethod = methodFehlberg;
  programEngine().simSettings.errorTolerance = 0;
  ASSERT_TRUE(prepareForIntegration());
  integrate(programEngine(), 1);
  EXPECT_EQ(programEngine().simSettings.errorTolerance, 1e-9f);
  EXPECT_EQ(programEngine().runState.runError, 0);
  EXPECT_NEAR(stateAt(1), std::exp(-1.0), 1e-6);
}

// x' = 1 from x = 1: the error estimate is exactly 0, so after the first
// estimate (c / e)^(1/5) every accepted step grows fivefold, until the rest of
// the interval fits into one step.
TEST(Fehlberg, FirstStepEstimateThenFivefoldGrowth) {
  resetSimulationForTest();
  buildPowerIntegral(0);
  programEngine().simSettings.integrationMethod = methodFehlberg;
  programEngine().simSettings.errorTolerance = 1e-6f;
  ASSERT_TRUE(prepareForIntegration());
  integrate(programEngine(), 1);
  ASSERT_EQ(programEngine().runState.runError, 0);
  const float h = std::pow(1.0e-9f + 1.0f * 1e-6f, 0.2f);
  const float t1 = 0 + h;
  const float t2 = t1 + h * 5;
  EXPECT_EQ(testHost.checkTimes, (std::vector<float>{0, t1, t2}));
  EXPECT_EQ(programEngine().runState.simTime, 1.0f);
  EXPECT_FLOAT_EQ(stateAt(1), 2.0f);
}

TEST(Fehlberg, StepTooSmallAtJumpReportsError) {
  resetSimulationForTest();
  buildJump(methodFehlberg);
  programEngine().simSettings.errorTolerance = 1e-9f;
  ASSERT_TRUE(prepareForIntegration());
  integrate(programEngine(), 2);
  EXPECT_EQ(testHost.errors, std::vector<int>{24});
  EXPECT_EQ(programEngine().runState.runError, -1);
  EXPECT_NEAR(programEngine().runState.simTime, 1.5f, 1e-3f);
}

TEST(Fehlberg, StepAfterRefusedStepDoesNotGrow) {
  resetSimulationForTest();
  buildJump(methodFehlberg);
  programEngine().simSettings.errorTolerance = 1e-4f;
  ASSERT_TRUE(prepareForIntegration());
  integrate(programEngine(), 2);
  ASSERT_EQ(programEngine().runState.runError, 0);
  EXPECT_NEAR(stateAt(1), 1.0, 1e-2);  // down by 0.5, up by 0.5
  // Each step is checked at its start; a refused step is checked twice there.
  const std::vector<float>& t = testHost.checkTimes;
  int refusals = 0;
  for (size_t k = 0; k + 3 < t.size(); ++k) {
    if (t[k] != t[k + 1] || t[k + 1] == t[k + 2]) continue;
    ++refusals;
    EXPECT_LE(t[k + 3] - t[k + 2], (t[k + 2] - t[k + 1]) * 1.0001f) << "after refusal at " << t[k];
  }
  EXPECT_GT(refusals, 0);
}

}  // namespace
}  // namespace trox
