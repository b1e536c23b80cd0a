#include "sim/integrate.h"

#include <gtest/gtest.h>

#include <cmath>

#include "session/program_engine.h"
#include "sim/prepare.h"
#include "sim/run.h"
#include "sim/settings.h"
#include "sim_test_support.h"

namespace trox {
namespace {

class IntegrateTest : public ::testing::Test {
 protected:
  void SetUp() override { resetSimulationForTest(); }
};

// Method numbers start at 1, so entry 0 is a filler. The argument is not checked and must lie in 1
// to 4.
const char* methodName(int method) {
  static const char* names[] = {"", "Kutta-Merson", "Fehlberg", "Runge-Kutta", "Euler"};
  return names[method];
}

// Settings that give each method comparable accuracy.
void chooseMethod(int method) {
  programEngine().simSettings.integrationMethod = static_cast<uint8_t>(method);
  programEngine().simSettings.errorTolerance = 1e-5f;
  programEngine().simSettings.fixedStep = method == methodEuler ? 0.001f : 0.01f;
}

TEST_F(IntegrateTest, SourcesOnlyModelIsOneEvaluationAtTheEnd) {
  for (int method = 1; method <= 4; ++method) {
    resetSimulationForTest();
    addBlock(20, {});
    chooseMethod(method);
    ASSERT_TRUE(prepareForIntegration());
    testHost.keyPolls = 0;
    integrate(programEngine(), 0.37f);
    EXPECT_EQ(programEngine().runState.simTime, 0.37f) << methodName(method);
    EXPECT_EQ(outputOf(1), 0.37f) << methodName(method);
    EXPECT_EQ(testHost.keyPolls, 1) << methodName(method);
  }
}

// Components with exact solutions, each integrated by every method to t = 2.
struct Exact {
  const char* name;
  int (*build)();  // returns the block whose output is compared
  double (*solution)(double t);
  double tolerance;
};

// The constants follow from the parameters. The ramp has the slope 1.5 * 2 = 3 and starts at 1;
// the lag has gain 2 and time constant 0.5; the second-order link has no damping, so x'' = 1 - x
// from rest gives 1 - cos t.
const Exact exactCases[] = {
    {"integrator ramp",
     [] {
       return addBlock(2, {1.5f, 1}, addBlock(13, {2}));
     },
     [](double t) { return 1 + 3 * t; }, 5e-4},  // exact but for 32-bit rounding over 2000 steps
    {"first-order lag step response",
     [] {
       return addBlock(3, {2, 0.5f, 0}, addBlock(13, {1}));
     },
     [](double t) { return 2 * (1 - std::exp(-t / 0.5)); }, 2e-4},
    {"oscillator loop of two integrators",
     [] {
       // Input 3 is the gain added two lines below, which closes the loop: x'' = -x from position
       // 1 and velocity 0.
       const int velocity = addBlock(2, {1, 0}, 3);
       const int position = addBlock(2, {1, 1}, velocity);
       addBlock(43, {-1}, position);
       return position;
     },
     [](double t) { return std::cos(t); }, 2e-4},
    {"second-order link step response",
     [] {
       return addBlock(4, {1, 1, 0, 0, 0}, addBlock(13, {1}));
     },
     [](double t) { return 1 - std::cos(t); }, 2e-4},
};

TEST_F(IntegrateTest, ComponentsFollowExactSolutions) {
  for (const Exact& c : exactCases) {
    for (int method = 1; method <= 4; ++method) {
      resetSimulationForTest();
      const int block = c.build();
      chooseMethod(method);
      programEngine().simSettings.tK = 2;
      ASSERT_TRUE(prepareForIntegration()) << c.name;
      for (int k = 1; k <= 4; ++k) {
        integrate(programEngine(), 0.5f * k);
        ASSERT_EQ(programEngine().runState.simTime, 0.5f * k)
            << c.name << ", " << methodName(method);
        EXPECT_NEAR(outputOf(block), c.solution(0.5 * k), c.tolerance)
            << c.name << ", " << methodName(method) << ", t " << 0.5 * k;
      }
    }
  }
}

TEST_F(IntegrateTest, BackwardsWithEveryMethod) {
  for (int method = 1; method <= 4; ++method) {
    resetSimulationForTest();
    const int lag = addBlock(3, {2, 0.5f, 0}, addBlock(13, {1}));
    chooseMethod(method);
    programEngine().simSettings.t0 = 2;
    programEngine().simSettings.tK = 0;
    ASSERT_TRUE(prepareModel(programEngine()));
    ASSERT_TRUE(initRun(programEngine(), false));
    EXPECT_LT(programEngine().simSettings.fixedStep, 0) << methodName(method);
    integrate(programEngine(), 0);
    EXPECT_EQ(programEngine().runState.simTime, 0.0f) << methodName(method);
    // x' = 4 - 2 x backwards from x(2) = 0: x(t) = 2 (1 - e^(2 (2 - t))).
    EXPECT_NEAR(outputOf(lag) / (2 * (1 - std::exp(4.0))), 1, 1e-4) << methodName(method);
    // Checked after every step, refused ones too: time never moves forwards.
    ASSERT_GT(testHost.checkTimes.size(), 2u) << methodName(method);
    for (size_t k = 1; k < testHost.checkTimes.size(); ++k) {
      ASSERT_LE(testHost.checkTimes[k], testHost.checkTimes[k - 1]) << methodName(method);
    }
  }
}

TEST_F(IntegrateTest, OverflowReportsHighestBlock) {
  for (int method = 1; method <= 4; ++method) {
    resetSimulationForTest();
    const int growth = addBlock(2, {1, 1}, 1);  // x' = x from 1
    addBlock(43, {1e19f}, growth);
    addBlock(36, {}, growth);
    const int highest = addBlock(43, {1e19f}, growth);
    chooseMethod(method);
    programEngine().simSettings.tK = 10;
    ASSERT_TRUE(prepareForIntegration());
    integrate(programEngine(), 10);
    EXPECT_EQ(programEngine().runState.runError, highest) << methodName(method);
    EXPECT_GT(programEngine().runState.simTime, 2.0f) << methodName(method);
    EXPECT_LT(programEngine().runState.simTime, 2.5f) << methodName(method);
    if (method == methodKuttaMerson || method == methodFehlberg) {
      // Stopped inside a refused step: state and time of the step before.
      EXPECT_LE(stateAt(1) * 1e19f, 1e20f) << methodName(method);
      EXPECT_NEAR(stateAt(1), std::exp(double(programEngine().runState.simTime)), 1e-3 * stateAt(1))
          << methodName(method);
    }
  }
}

TEST_F(IntegrateTest, EscapeStopsAfterCurrentStep) {
  for (int method = 1; method <= 4; ++method) {
    resetSimulationForTest();
    addBlock(2, {1, 0}, addBlock(13, {1}));
    chooseMethod(method);
    ASSERT_TRUE(prepareForIntegration());
    testHost.keys = {keyEsc};
    testHost.keysAfterChecks = 3;
    integrate(programEngine(), 1);
    EXPECT_EQ(programEngine().runState.runError, -1) << methodName(method);
    EXPECT_EQ(testHost.keyPolls, 4) << methodName(method);
    EXPECT_LT(programEngine().runState.simTime, 1.0f) << methodName(method);
    EXPECT_FLOAT_EQ(stateAt(1), programEngine().runState.simTime) << methodName(method);
  }
}

}  // namespace
}  // namespace trox
