#include "sim/kutta_merson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "method_cases.h"
#include "session/program_engine.h"
#include "sim/run.h"
#include "sim/settings.h"

namespace trox {
namespace {

TEST(KuttaMerson, ObservedOrderIsFour) { expectDeclaredOrder(methodKuttaMerson, 4, 16); }

TEST(KuttaMerson, TighterToleranceTakesMoreStepsAndErrsLess) {
  int lastSteps = 0;
  for (float tol : {1e-2f, 1e-3f, 1e-4f, 1e-5f}) {
    resetSimulationForTest();
    const int lag = addBlock(3, {1, 1, 0}, addBlock(16, {3}));  // lag driven by sin 3t
    programEngine().simSettings.integrationMethod = methodKuttaMerson;
    programEngine().simSettings.errorTolerance = tol;
    ASSERT_TRUE(prepareForIntegration());
    integrate(programEngine(), 4);
    // x' = sin 3t - x from 0: x = (sin 3t - 3 cos 3t + 3 e^-t) / 10.
    const double exact = (std::sin(12.0) - 3 * std::cos(12.0) + 3 * std::exp(-4.0)) / 10;
    EXPECT_NEAR(outputOf(lag), exact, 10 * tol) << "tolerance " << tol;
    EXPECT_GT(testHost.keyPolls, lastSteps) << "tolerance " << tol;
    lastSteps = testHost.keyPolls;
  }
}

// x' = 1 from x = 1: no step has an error, so after the first estimate
// (c / e)^(1/4) the step is kept once (the start counts as just halved), then
// doubles until the end of the interval is within two steps, where it is split.
TEST(KuttaMerson, FirstStepKeptOnceThenDoubles) {
  resetSimulationForTest();
  buildPowerIntegral(0);
  programEngine().simSettings.integrationMethod = methodKuttaMerson;
  programEngine().simSettings.errorTolerance = 1e-6f;
  ASSERT_TRUE(prepareForIntegration());
  integrate(programEngine(), 1);
  ASSERT_EQ(programEngine().runState.runError, 0);
  const float h = std::pow(1.0e-9f + 1.0f * 1e-6f, 0.25f);
  std::vector<float> expected{0};
  float t = 0;
  for (float step : {h, h, 2 * h, 4 * h, 8 * h}) expected.push_back(t = t + step);
  EXPECT_EQ(testHost.checkTimes, expected);
  EXPECT_EQ(programEngine().runState.simTime, 1.0f);
  EXPECT_FLOAT_EQ(stateAt(1), 2.0f);
}

TEST(KuttaMerson, StepTooSmallReportsErrorAndStops) {
  resetSimulationForTest();
  buildJump(methodKuttaMerson);
  programEngine().simSettings.errorTolerance = 1e-9f;
  ASSERT_TRUE(prepareForIntegration());
  integrate(programEngine(), 2);
  EXPECT_EQ(testHost.errors, std::vector<int>{24});
  EXPECT_EQ(programEngine().runState.runError, -2);
  EXPECT_NEAR(programEngine().runState.simTime, 1.5f, 1e-3f);
  EXPECT_LT(programEngine().runState.simTime, 1.5f);
}

}  // namespace
}  // namespace trox
