#include "sim/euler.h"

#include <gtest/gtest.h>

#include "method_cases.h"
#include "session/program_engine.h"
#include "sim/run.h"
#include "sim/settings.h"

namespace trox {
namespace {

TEST(Euler, ObservedOrderIsTwo) { expectDeclaredOrder(methodEuler, 2, 32); }

TEST(Euler, LastStepShrinksToIntervalEnd) {
  // 0.1 is no multiple of 0.04, so the last step is 0.02.
  const std::vector<float> ends = stepEnds(methodEuler, 0, 0.1f, 0.04f);
  ASSERT_EQ(ends.size(), 3u);
  EXPECT_FLOAT_EQ(ends[0], 0.04f);
  EXPECT_FLOAT_EQ(ends[1], 0.08f);
  EXPECT_EQ(ends[2], 0.1f);
}

TEST(Euler, ZeroStepIsStepFailureNotEndlessLoop) {
  resetSimulationForTest();
  buildDecay();
  programEngine().simSettings.integrationMethod = methodEuler;
  ASSERT_TRUE(prepareForIntegration());
  programEngine().simSettings.fixedStep = 0;
  integrate(programEngine(), 1);
  EXPECT_EQ(testHost.errors, std::vector<int>{25});
  EXPECT_EQ(programEngine().runState.runError, -1);
  EXPECT_EQ(programEngine().runState.simTime, 0.0f);
}

}  // namespace
}  // namespace trox
