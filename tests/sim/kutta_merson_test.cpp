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

TEST(KuttaMerson, LargeStatesAreTestedAgainstTheirMagnitude) {
  // Oscillations of amplitude 1e5 (type 4, K = 1e5, T = 0.1, from a constant
  // 1): the rounding of states this large alone exceeds an absolute 1e-4, so
  // only an error relative to the state lets the run reach its end.
  for (float damping : {0.05f, 0.0f}) {
    resetSimulationForTest();
    const int link = addBlock(4, {1e5f, 0.1f, damping, 0, 0}, addBlock(13, {1}));
    programEngine().simSettings.integrationMethod = methodKuttaMerson;
    programEngine().simSettings.errorTolerance = 1e-4f;
    ASSERT_TRUE(prepareForIntegration());
    integrate(programEngine(), 10);
    EXPECT_TRUE(testHost.errors.empty()) << "D " << damping;
    EXPECT_EQ(programEngine().runState.runError, 0) << "D " << damping;
    EXPECT_EQ(programEngine().runState.simTime, 10.0f) << "D " << damping;
    // y = K (1 - e^(-D w t) (cos wd t + D / sqrt(1 - D^2) sin wd t)), w = 1 / T.
    const double d = damping, w = 10, wd = w * std::sqrt(1 - d * d), t = 10;
    const double exact =
        1e5 * (1 - std::exp(-d * w * t) *
                       (std::cos(wd * t) + d / std::sqrt(1 - d * d) * std::sin(wd * t)));
    EXPECT_NEAR(outputOf(link), exact, 100) << "D " << damping;
  }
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
