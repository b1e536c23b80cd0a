// Brent's line search on plain functions of one variable.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "opt_test_support.h"
#include "session/program_engine.h"

namespace trox::test {
namespace {

class LineMinimumTest : public ::testing::Test {
 protected:
  void SetUp() override { resetAll(); }
};

float parabolaAt2(const float* x) { return (x[0] - 2) * (x[0] - 2); }
float rising(const float* x) { return x[0]; }
float falling(const float* x) { return -x[0]; }
float vAt07(const float* x) { return std::fabs(x[0] - 0.7f); }
// Near -3 the added 1 swallows small differences: 0.01 off the minimum changes the value by 1e-8,
// below the float spacing of about 1.2e-7 at 1.
float quarticAtMinus3(const float* x) { return std::pow(x[0] + 3, 4.0f) + 1; }
float constantGoal(const float*) { return 5; }

// A search of fn over [a, b] to the tolerance tol, with the minimum it should find.
struct Case {
  const char* name;
  float (*fn)(const float*);
  float a, b, tol;
  float expected;
};

TEST_F(LineMinimumTest, FindsMinimumWithinTolerance) {
  const Case cases[] = {
      {"parabola inside", parabolaAt2, 0, 5, 0.1f, 2},
      {"parabola fine tolerance", parabolaAt2, -10, 10, 0.001f, 2},
      {"minimum at lower bound", rising, 1, 4, 0.1f, 1},
      {"minimum at upper bound", falling, -2, 3, 0.1f, 3},
      {"kink", vAt07, 0, 1, 0.01f, 0.7f},
      {"flat quartic", quarticAtMinus3, -5, 0, 0.1f, -3},
  };
  for (const Case& c : cases) {
    resetAll();
    usePlainGoal(c.fn, {c.a}, {c.b}, {c.a});
    const LineAnswer answer = lineMinimum(programEngine(), c.a, c.b, c.tol, 0);
    EXPECT_TRUE(answer.proceed) << c.name;
    // The flat quartic hides its minimum: a change of 0.1 in x moves f by 1e-4.
    const float allowed = c.fn == quarticAtMinus3 ? 0.2f : c.tol;
    EXPECT_NEAR(answer.x, c.expected, allowed) << c.name;
    for (const Point& p : plainGoal.points) {
      EXPECT_GE(p[0], c.a) << c.name;
      EXPECT_LE(p[0], c.b) << c.name;
    }
    EXPECT_LT(plainGoal.points.size(), 60u) << c.name;
  }
}

float parabolaAt1000(const float* x) { return (x[0] - 1000.3f) * (x[0] - 1000.3f); }

TEST_F(LineMinimumTest, EndsWhenTheToleranceIsBelowTheSpacingOfTheReals) {
  // Below the spacing of 32-bit reals at x, x + tol1 rounds to x: the search must still
  // shrink its interval and end, at the real nearest the minimum give or take a few.
  const Case cases[] = {
      {"near 2, tolerance 1E-9", parabolaAt2, 0, 5, 1e-9f, 2},
      {"near 1000, tolerance 1E-9", parabolaAt1000, 999, 1002, 1e-9f, 1000.3f},
      {"near 2, tolerance 0", parabolaAt2, 0, 5, 0, 2},
  };
  for (const Case& c : cases) {
    resetAll();
    usePlainGoal(c.fn, {c.a}, {c.b}, {c.a});
    plainGoal.stopAfter = 10000;  // an endless search stops here and fails the case
    const LineAnswer answer = lineMinimum(programEngine(), c.a, c.b, c.tol, 0);
    EXPECT_TRUE(answer.proceed) << c.name << " did not end";
    EXPECT_LT(plainGoal.points.size(), 200u) << c.name;
    EXPECT_NEAR(answer.x, c.expected, 8 * (std::nextafter(c.expected, 2 * c.expected) - c.expected))
        << c.name;
  }
}

TEST_F(LineMinimumTest, ReturnsTheBoundAfterOneEvaluationWhenMinimumEqualsMaximum) {
  usePlainGoal(parabolaAt2, {1.5f}, {1.5f}, {1.5f});
  const LineAnswer answer = lineMinimum(programEngine(), 1.5f, 1.5f, 0.1f, 0);
  EXPECT_TRUE(answer.proceed);
  EXPECT_EQ(answer.x, 1.5f);
  ASSERT_EQ(plainGoal.points.size(), 1u);
  EXPECT_EQ(plainGoal.points[0][0], 1.5f);
}

TEST_F(LineMinimumTest, StartsAtTheGoldenSectionPoint) {
  usePlainGoal(parabolaAt2, {0}, {10}, {0});
  lineMinimum(programEngine(), 0, 10, 0.1f, 0);
  ASSERT_FALSE(plainGoal.points.empty());
  EXPECT_FLOAT_EQ(plainGoal.points[0][0], 3.819660f);
}

TEST_F(LineMinimumTest, ReturnsAtOnceWhenAnEvaluationAnswersStop) {
  for (int stopAfter : {0, 1, 4}) {
    resetAll();
    usePlainGoal(parabolaAt2, {0}, {5}, {0});
    plainGoal.stopAfter = stopAfter;
    const LineAnswer answer = lineMinimum(programEngine(), 0, 5, 0.001f, 0);
    EXPECT_FALSE(answer.proceed) << "stop after " << stopAfter;
    EXPECT_EQ(plainGoal.points.size(), size_t(stopAfter + 1)) << "stop after " << stopAfter;
    EXPECT_EQ(programEngine().optimisationRun.evaluations, stopAfter) << "stop after " << stopAfter;
  }
}

TEST_F(LineMinimumTest, ConstantGoalImprovesOnlyOnce) {
  usePlainGoal(constantGoal, {0}, {10}, {0});
  const LineAnswer answer = lineMinimum(programEngine(), 0, 10, 0.1f, 0);
  EXPECT_TRUE(answer.proceed);
  EXPECT_EQ(programEngine().optimisationRun.improvements, 1);
  EXPECT_EQ(programEngine().optimisationRun.evaluations, int32_t(plainGoal.points.size()));
  EXPECT_FLOAT_EQ(programEngine().optimisationRun.best[0], 3.819660f);
}

TEST_F(LineMinimumTest, HoldsTheOtherCoordinates) {
  usePlainGoal([](const float* x) { return (x[1] - 1) * (x[1] - 1) + x[0] + x[2]; }, {0, -5, 0},
               {1, 5, 1}, {0.25f, 0, 0.75f});
  const LineAnswer answer = lineMinimum(programEngine(), -5, 5, 0.01f, 1);
  EXPECT_NEAR(answer.x, 1, 0.01f);
  for (const Point& p : plainGoal.points) {
    EXPECT_EQ(p[0], 0.25f);
    EXPECT_EQ(p[2], 0.75f);
  }
}

// Against a plain grid search on random parabolas with the minimum inside or
// outside the interval.
TEST_F(LineMinimumTest, AgreesWithAGridSearchOnRandomParabolas) {
  static float centre = 0;
  std::mt19937 generator(7);
  std::uniform_real_distribution<float> uniform(-20, 20);
  for (int trial = 0; trial < 200; ++trial) {
    resetAll();
    float a = uniform(generator);
    float b = uniform(generator);
    if (a > b) std::swap(a, b);
    centre = uniform(generator);
    const float tol = 0.01f;
    usePlainGoal([](const float* x) { return (x[0] - centre) * (x[0] - centre); }, {a}, {b}, {a});
    const LineAnswer answer = lineMinimum(programEngine(), a, b, tol, 0);
    float gridBest = a;
    for (int i = 0; i <= 100000; ++i) {
      const float x = a + (b - a) * float(i) / 100000;
      if (std::fabs(x - centre) < std::fabs(gridBest - centre)) gridBest = x;
    }
    EXPECT_NEAR(answer.x, gridBest, tol) << "a " << a << " b " << b << " centre " << centre;
  }
}

TEST(SearchEpsilon, IsTheRootOfTheExtendedMachineEpsilon) {
  // 2^-63 is the epsilon of a 64-bit significand, and its root is about 3.3e-10. The root of the
  // float epsilon would be far larger, about 3.5e-4.
  EXPECT_EQ(searchEpsilon(), float(std::sqrt(std::ldexp(1.0, -63))));
}

}  // namespace
}  // namespace trox::test
