#include "sim/step_guard.h"

#include <gtest/gtest.h>

#include "method_cases.h"
#include "sim/integrate.h"
#include "sim/settings.h"

namespace trox {
namespace {

// Far from 0 a step can be smaller than the spacing of 32-bit times: t + h == t. The written
// end-of-step snap still finishes an interval shorter than 1.0E-5 t; only a longer one
// cannot be finished and is a step failure with the fixed-step text.
TEST(StepGuard, StepLostInRoundingFailsOnlyWhereTheSnapCannotFinish) {
  struct Case {
    float t0, tEnd, step;
    bool finishes;
  };
  const Case cases[] = {
      {100000.0f, 100000.01f, 0.001f, true},
      {100000.01f, 100000.0f, -0.001f, true},
      {1.0e7f, 1.0e7f + 128.0f, 0.001f, false},
  };
  for (int method : {methodEuler, methodRungeKutta}) {
    for (const Case& c : cases) {
      const std::string label = "method " + std::to_string(method) + " from " +
                                std::to_string(c.t0) + " step " + std::to_string(c.step);
      const std::vector<float> ends = stepEnds(method, c.t0, c.tEnd, c.step);
      if (c.finishes) {
        EXPECT_TRUE(testHost.errors.empty()) << label;
        EXPECT_EQ(programEngine().runState.runError, 0) << label;
        EXPECT_EQ(ends, std::vector<float>{c.tEnd}) << label << ": one step, snapped";
      } else {
        EXPECT_EQ(testHost.errors, std::vector<int>{fixedStepFailure}) << label;
        EXPECT_EQ(programEngine().runState.runError, -1) << label;
        EXPECT_EQ(programEngine().runState.simTime, c.t0) << label;
      }
    }
  }
}

}  // namespace
}  // namespace trox
