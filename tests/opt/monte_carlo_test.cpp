// Monte Carlo search: uniform points inside the bounds from the program-wide generator.
#include <gtest/gtest.h>

#include "opt_test_support.h"
#include "session/program_engine.h"

namespace trox::test {
namespace {

class MonteCarloTest : public ::testing::Test {
 protected:
  void SetUp() override { resetAll(); }
};

float bowl(const float* x) { return (x[0] - 1.5f) * (x[0] - 1.5f) + (x[1] + 2) * (x[1] + 2); }

std::vector<Point> searchPoints(int count) {
  resetAll();
  usePlainGoal(bowl, {-5, 0}, {5, 0.5f}, {0, 0});
  plainGoal.stopAfter = count;
  monteCarlo(programEngine());
  plainGoal.points.pop_back();  // the stopped call
  return plainGoal.points;
}

TEST_F(MonteCarloTest, SameSettingsAfterAFreshStartTryTheSamePoints) {
  const std::vector<Point> first = searchPoints(50);
  const std::vector<Point> second = searchPoints(50);
  ASSERT_EQ(first.size(), 50u);
  EXPECT_EQ(first, second);
}

TEST_F(MonteCarloTest, DrawsOneNumberPerParameterInOrder) {
  const std::vector<Point> points = searchPoints(20);
  programEngine().random = RandomGenerator{};
  for (const Point& p : points) {
    const float r0 = nextRandom(programEngine().random);
    const float r1 = nextRandom(programEngine().random);
    EXPECT_NEAR(p[0], r0 * 10 - 5, 1e-5f);
    EXPECT_NEAR(p[1], r1 * 0.5f, 1e-6f);
  }
}

TEST_F(MonteCarloTest, StaysInsideTheBoundsAndKeepsTheBest) {
  const std::vector<Point> points = searchPoints(400);
  float bestSeen = infiniteValue;
  for (const Point& p : points) {
    EXPECT_GE(p[0], -5);
    EXPECT_LT(p[0], 5);
    EXPECT_GE(p[1], 0);
    EXPECT_LT(p[1], 0.5f);
    bestSeen = std::min(bestSeen, bowl(p.data()));
  }
  EXPECT_EQ(programEngine().optimisationRun.bestValue, bestSeen);
  EXPECT_EQ(programEngine().optimisationRun.evaluations, 400);
}

TEST_F(MonteCarloTest, DrawsContinueTheSequenceOfEarlierDraws) {
  // The generator is shared with the noise blocks and never reseeded: numbers
  // drawn before the search shift its points.
  const std::vector<Point> fresh = searchPoints(5);
  resetAll();
  nextRandom(programEngine().random);
  usePlainGoal(bowl, {-5, 0}, {5, 0.5f}, {0, 0});
  plainGoal.stopAfter = 4;
  monteCarlo(programEngine());
  ASSERT_GE(plainGoal.points.size(), 2u);
  EXPECT_FLOAT_EQ(plainGoal.points[0][0], fresh[0][1] * 20 - 5);
}

}  // namespace
}  // namespace trox::test
