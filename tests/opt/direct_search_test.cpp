// The direct search on plain functions: steps, bounds, convergence, stop answers.
#include <gtest/gtest.h>

#include <cmath>

#include "opt_test_support.h"
#include "session/program_engine.h"

namespace trox::test {
namespace {

class DirectSearchTest : public ::testing::Test {
 protected:
  void SetUp() override { resetAll(); }
};

float bowl(const float* x) { return (x[0] - 1.5f) * (x[0] - 1.5f) + (x[1] + 2) * (x[1] + 2); }
float risingLine(const float* x) { return x[0]; }
float valley(const float* x) {
  // A narrow diagonal valley that exploration alone crosses slowly.
  const float along = x[0] + x[1] - 1;
  const float across = x[0] - x[1] - 3;
  return along * along + 10 * across * across;
}
float chase(const float* x) { return (x[0] - x[1]) * (x[0] - x[1]) + (x[1] + 5) * (x[1] + 5); }

// The search written out step by step in 32-bit reals, as the algorithm reads;
// it lists the points inside the bounds, the ones that are evaluated.
std::vector<Point> referencePoints(float (*g)(const float*), const Point& lower, const Point& upper,
                                   const Point& start, std::size_t limit) {
  const std::size_t n = start.size();
  std::vector<Point> points;
  const auto score = [&](const Point& p, float& f) {
    for (std::size_t i = 0; i < n; ++i) {
      if (p[i] < lower[i] || p[i] > upper[i]) {
        f = 1.0e37f;
        return true;
      }
    }
    points.push_back(p);
    f = g(p.data());
    return points.size() < limit;
  };
  float steplength = 0.2f;
  Point delta(n), base = start, next = start;
  for (std::size_t i = 0; i < n; ++i) {
    delta[i] = 0.2f * std::fabs(start[i]);
    if (delta[i] < searchEpsilon()) delta[i] = 0.2f;
  }
  float fbefore = 0, newf = 0, f = 0;
  if (!score(base, fbefore)) return points;
  for (;;) {
    newf = fbefore;
    next = base;
    bool patternMade = false;
    for (;;) {
      for (std::size_t k = 0; k < n; ++k) {
        next[k] += delta[k];
        if (!score(next, f)) return points;
        if (f < newf) {
          newf = f;
          continue;
        }
        delta[k] = -delta[k];
        next[k] += 2 * delta[k];
        if (!score(next, f)) return points;
        if (f < newf) {
          newf = f;
        } else {
          next[k] -= delta[k];
        }
      }
      bool move = false;
      if (patternMade) {
        if (newf >= fbefore) break;
        for (std::size_t i = 0; i < n; ++i) {
          if (std::fabs(next[i] - base[i]) > 0.5f * std::fabs(delta[i])) move = true;
        }
        if (!move) {
          patternMade = false;
          break;
        }
      } else if (!(newf < fbefore)) {
        break;
      }
      do {
        for (std::size_t i = 0; i < n; ++i) {
          if (next[i] <= base[i] && delta[i] >= 0) delta[i] = -delta[i];
          const float d = next[i] - base[i];
          base[i] = next[i];
          next[i] = next[i] + d;
        }
        fbefore = newf;
        if (!score(next, newf)) return points;
        patternMade = true;
      } while (newf < fbefore);
    }
    if (patternMade) continue;
    if (steplength < programEngine().optimisationSettings.uncertaintyInterval) return points;
    steplength = 0.5f * steplength;
    for (std::size_t i = 0; i < n; ++i) delta[i] = 0.5f * delta[i];
  }
}

TEST_F(DirectSearchTest, FirstStepIsAFifthOfTheStartingValueOr02) {
  struct Case {
    float start;
    float firstStep;
  };
  const Case cases[] = {{0, 0.2f}, {5, 1}, {-2, 0.4f}, {1e-12f, 0.2f}};
  for (const Case& c : cases) {
    resetAll();
    // Rising goal: the step up fails, so the second explored point is a step down.
    usePlainGoal(risingLine, {-100}, {100}, {c.start});
    plainGoal.stopAfter = 3;
    directSearch(programEngine());
    ASSERT_EQ(plainGoal.points.size(), 4u) << "start " << c.start;
    EXPECT_EQ(plainGoal.points[0][0], c.start) << "start " << c.start;
    EXPECT_FLOAT_EQ(plainGoal.points[1][0], c.start + c.firstStep) << "start " << c.start;
    EXPECT_FLOAT_EQ(plainGoal.points[2][0], c.start - c.firstStep) << "start " << c.start;
  }
}

TEST_F(DirectSearchTest, ConvergesOnABowl) {
  usePlainGoal(bowl, {-5, -5}, {5, 5}, {0, 0});
  directSearch(programEngine());
  EXPECT_NEAR(programEngine().optimisationRun.best[0], 1.5f, 0.15f);
  EXPECT_NEAR(programEngine().optimisationRun.best[1], -2, 0.15f);
}

TEST_F(DirectSearchTest, PatternMovesFollowAValley) {
  usePlainGoal(valley, {-10, -10}, {10, 10}, {-4, 4});
  directSearch(programEngine());
  EXPECT_LT(programEngine().optimisationRun.bestValue,
            valley(std::array<float, 2>{-4, 4}.data()) / 100);
}

TEST_F(DirectSearchTest, PointsOutsideTheBoundsCostNoEvaluation) {
  // The optimum lies beyond the upper bound of both parameters and the range
  // of the second is a single point, so many explored points fall outside.
  usePlainGoal(bowl, {-1, -0.5f}, {1, -0.5f}, {0, -0.5f});
  directSearch(programEngine());
  ASSERT_FALSE(plainGoal.points.empty());
  for (const Point& p : plainGoal.points) {
    EXPECT_GE(p[0], -1);
    EXPECT_LE(p[0], 1);
    EXPECT_EQ(p[1], -0.5f);
  }
  EXPECT_EQ(programEngine().optimisationRun.evaluations, int32_t(plainGoal.points.size()));
  EXPECT_NEAR(programEngine().optimisationRun.best[0], 1, 0.15f);
  EXPECT_EQ(programEngine().optimisationRun.best[1], -0.5f);
}

TEST_F(DirectSearchTest, ParameterWithASinglePointRangeStaysOnIt) {
  // Its failed steps up and down must put it back exactly, or every later
  // point lies outside its range and the search stalls.
  for (float fixed : {1.0f, 0.3f, -0.5f, 7.77f, 1e-3f}) {
    resetAll();
    usePlainGoal(bowl, {-5, fixed}, {5, fixed}, {0, fixed});
    directSearch(programEngine());
    for (const Point& p : plainGoal.points) EXPECT_EQ(p[1], fixed) << "fixed " << fixed;
    EXPECT_NEAR(programEngine().optimisationRun.best[0], 1.5f, 0.15f) << "fixed " << fixed;
  }
}

TEST_F(DirectSearchTest, EvaluatesThePointsOfTheAlgorithmBitForBit) {
  struct Case {
    float (*g)(const float*);
    Point lower, upper, start;
  };
  const Case cases[] = {{chase, {-10, -10}, {-1, -1}, {-2, -2}},
                        {bowl, {-5, -5}, {5, 5}, {0.3f, 0.7f}},
                        {valley, {-10, -10}, {10, 10}, {-4, 4}}};
  for (const Case& c : cases) {
    resetAll();
    const std::size_t limit = 400;
    const std::vector<Point> expected = referencePoints(c.g, c.lower, c.upper, c.start, limit);
    usePlainGoal(c.g, c.lower, c.upper, c.start);
    plainGoal.stopAfter = int(limit) - 1;
    directSearch(programEngine());
    ASSERT_EQ(plainGoal.points.size(), expected.size()) << "start " << c.start[0];
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(plainGoal.points[i], expected[i]) << "start " << c.start[0] << " row " << i + 1;
    }
  }
}

TEST_F(DirectSearchTest, ReturnsWhenAnEvaluationAnswersStop) {
  for (int stopAfter : {0, 1, 5, 12}) {
    resetAll();
    usePlainGoal(bowl, {-5, -5}, {5, 5}, {0, 0});
    plainGoal.stopAfter = stopAfter;
    directSearch(programEngine());
    EXPECT_EQ(plainGoal.points.size(), size_t(stopAfter + 1)) << "stop after " << stopAfter;
  }
}

TEST_F(DirectSearchTest, StepsAreHalvedTwiceWithTheDefaultInterval) {
  // Rising goal started at the lower bound: nothing ever improves, so the
  // search only explores with the steps 0.2, 0.1 and 0.05 (the steps down are
  // outside the bounds and cost nothing) and ends.
  usePlainGoal(risingLine, {0}, {10}, {0});
  directSearch(programEngine());
  ASSERT_EQ(plainGoal.points.size(), 4u);
  EXPECT_FLOAT_EQ(plainGoal.points[1][0], 0.2f);
  EXPECT_FLOAT_EQ(plainGoal.points[2][0], 0.1f);
  EXPECT_FLOAT_EQ(plainGoal.points[3][0], 0.05f);
}

}  // namespace
}  // namespace trox::test
