// Coordinate descent on plain functions: convergence, the stopping rule and stop answers.
#include <gtest/gtest.h>

#include <cmath>

#include "opt_test_support.h"
#include "session/program_engine.h"

namespace trox::test {
namespace {

class CoordinateDescentTest : public ::testing::Test {
 protected:
  void SetUp() override { resetAll(); }
};

float separable(const float* x) { return (x[0] - 1.5f) * (x[0] - 1.5f) + (x[1] + 2) * (x[1] + 2); }
float constantGoal(const float*) { return 2; }
// Coupled: the first parameter follows the second, which is pulled towards -8.
float coupledNegative(const float* x) {
  return (x[0] - x[1]) * (x[0] - x[1]) + (x[1] + 8) * (x[1] + 8);
}
float zeroOptimum(const float* x) { return x[0] * x[0] + (x[1] - 0.5f) * (x[1] - 0.5f); }

// Evaluations of one line search of the constant goal over [0, 10].
size_t lineSearchCost() {
  resetAll();
  usePlainGoal(constantGoal, {0}, {10}, {0});
  lineMinimum(programEngine(), 0, 10, programEngine().optimisationSettings.uncertaintyInterval, 0);
  return plainGoal.points.size();
}

TEST_F(CoordinateDescentTest, ConvergesOnASeparableGoal) {
  usePlainGoal(separable, {-5, -5}, {5, 5}, {0, 0});
  coordinateDescent(programEngine());
  EXPECT_NEAR(programEngine().optimisationRun.best[0], 1.5f, 0.1f);
  EXPECT_NEAR(programEngine().optimisationRun.best[1], -2, 0.1f);
  EXPECT_LT(programEngine().optimisationRun.bestValue, 0.01f);
}

TEST_F(CoordinateDescentTest, ConstantGoalStopsAfterTheFirstLineSearchOfTheSecondSweep) {
  const size_t perSearch = lineSearchCost();
  resetAll();
  usePlainGoal(constantGoal, {0, 0}, {10, 10}, {1, 1});
  coordinateDescent(programEngine());
  // Sweep 1: both parameters; sweep 2: the first one, then the test converges.
  EXPECT_EQ(plainGoal.points.size(), 3 * perSearch);
  EXPECT_EQ(programEngine().optimisationRun.improvements, 1);
}

TEST_F(CoordinateDescentTest, NegativeFirstParameterKeepsSweepingWhileItMoves) {
  // A negative previous value must not turn every relative change negative
  // (which would stop the search after the second sweep's first line search).
  usePlainGoal(coupledNegative, {-10, -10}, {0, 0}, {-5, -5});
  coordinateDescent(programEngine());
  EXPECT_LT(programEngine().optimisationRun.best[0], -7.0f);
  EXPECT_LT(programEngine().optimisationRun.best[1], -7.0f);
}

TEST_F(CoordinateDescentTest, FirstParameterFixedAtZeroEndsTheSearch) {
  // The best first parameter is 0: its change is compared without a quotient
  // by 0, and an unchanged 0 ends the search after the second sweep's first
  // line search (one evaluation, since its range is a single point).
  usePlainGoal(zeroOptimum, {0, -1}, {0, 1}, {0, 0});
  plainGoal.stopAfter = 10000;
  coordinateDescent(programEngine());
  ASSERT_GE(plainGoal.points.size(), 3u);
  EXPECT_LT(plainGoal.points.size(), 100u);
  EXPECT_EQ(plainGoal.points.back()[0], 0);
  EXPECT_EQ(plainGoal.points.back()[1], programEngine().optimisationRun.best[1]);
  EXPECT_EQ(programEngine().optimisationRun.best[0], 0);
  EXPECT_NEAR(programEngine().optimisationRun.best[1], 0.5f, 0.1f);
}

TEST_F(CoordinateDescentTest, ReturnsWhenAnEvaluationAnswersStop) {
  usePlainGoal(separable, {-5, -5}, {5, 5}, {0, 0});
  plainGoal.stopAfter = 7;
  coordinateDescent(programEngine());
  EXPECT_EQ(plainGoal.points.size(), 8u);
  EXPECT_EQ(programEngine().optimisationRun.evaluations, 7);
}

TEST_F(CoordinateDescentTest, LineSearchesSpanTheWholeRange) {
  usePlainGoal(separable, {-5, -4}, {5, 4}, {0, 0});
  coordinateDescent(programEngine());
  ASSERT_FALSE(plainGoal.points.empty());
  // The first point of every line search is the golden-section point of the
  // full range, not of a neighbourhood of the current point.
  EXPECT_FLOAT_EQ(plainGoal.points[0][0], -5 + 10 * 0.381966f);
  for (const Point& p : plainGoal.points) {
    EXPECT_GE(p[0], -5);
    EXPECT_LE(p[0], 5);
    EXPECT_GE(p[1], -4);
    EXPECT_LE(p[1], 4);
  }
}

}  // namespace
}  // namespace trox::test
