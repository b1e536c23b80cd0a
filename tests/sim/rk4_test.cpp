/*
 * Checks the fixed-step Runge-Kutta method: fourth-order convergence, and steps that end on the
 * interval end itself in either time direction.
 */
#include "sim/rk4.h"

#include <gtest/gtest.h>

#include "method_cases.h"
#include "sim/run.h"
#include "sim/settings.h"

namespace trox {
namespace {

TEST(RungeKutta, ObservedOrderIsFour) { expectDeclaredOrder(methodRungeKutta, 4, 16); }

TEST(RungeKutta, StepsEndExactlyAtIntervalEnd) {
  // From 0 to 0.1 in steps of 0.03 the fourth step is cut to 0.01; the backward case does the same
  // with a negative step.
  struct Case {
    float t0, tEnd, step;
    std::vector<float> ends;
  } cases[] = {
      {0, 0.1f, 0.03f, {0.03f, 0.06f, 0.09f, 0.1f}},
      {0.1f, 0, -0.03f, {0.07f, 0.04f, 0.01f, 0}},
  };
  for (const Case& c : cases) {
    const std::vector<float> ends = stepEnds(methodRungeKutta, c.t0, c.tEnd, c.step);
    ASSERT_EQ(ends.size(), c.ends.size()) << "from " << c.t0;
    for (size_t k = 0; k < ends.size(); ++k) EXPECT_NEAR(ends[k], c.ends[k], 1e-7f) << "step " << k;
    EXPECT_EQ(ends.back(), c.tEnd) << "from " << c.t0;
  }
}

TEST(RungeKutta, AccumulatedTimeSnapsToEndWithoutSliverStep) {
  // Ten additions of 0.1 miss 1 by a rounding error; the end rule takes 1 itself.
  const std::vector<float> ends = stepEnds(methodRungeKutta, 0, 1, 0.1f);
  // An eleventh entry would be a step of rounding size.
  ASSERT_EQ(ends.size(), 10u);
  EXPECT_EQ(ends.back(), 1.0f);
}

}  // namespace
}  // namespace trox
