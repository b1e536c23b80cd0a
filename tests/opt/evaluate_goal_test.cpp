// One goal evaluation on a real model: the count, the best point, the stop
// answers and the elapsed-time text.
#include <gtest/gtest.h>

#include <string>

#include "opt_test_support.h"
#include "sim/prepare.h"

namespace trox::test {
namespace {

const std::string stepPrefix =
    " \x82\xE0\xA5\xAC\xEF \xE1\xE7\xA5\xE2\xA0 \xE2\xA5\xAA\xE3\xE9\xA5\xA3\xAE "
    "\xE8\xA0\xA3\xA0: ";

TEST(ElapsedStepText, FormatsHoursMinutesSecondsAndHundredths) {
  struct Case {
    int32_t start, end;
    const char* shown;
  };
  // Times are in hundredths of a second: 407 - 100 = 307 is 3.07 s, and 372345 splits into 360000
  // (1 h), 12000 (2 min) and 345 (3.45 s). An end below the start shows as zero, not as a negative
  // time.
  const Case cases[] = {
      {0, 72000, "00:12:00.00"},  // twelve minutes
      {100, 407, "00:00:03.07"},    {360000, 360000 + 372345, "01:02:03.45"},
      {8639999, 50, "00:00:00.00"},  // crossed midnight
      {0, 8639999, "23:59:59.99"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(elapsedStepText(c.start, c.end), stepPrefix + c.shown) << c.shown;
  }
}

class EvaluateGoalTest : public ::testing::Test {
 protected:
  // The model must be prepared and the run initialised before an evaluation. param[0] points
  // straight into block 2, so a trial value written through it changes the gain that the next run
  // uses.
  void SetUp() override {
    resetAll();
    useQuickRuns();
    goal = buildGainModel(5);
    ASSERT_TRUE(prepareModel());
    ASSERT_TRUE(initRun(false));
    OptimisationRun& run = optimisationRun;
    run.n = 1;
    run.goalBlock = int16_t(goal);
    run.param[0] = &getBlock(2).params[0];
    run.lower[0] = 0;
    run.upper[0] = 10;
    run.best[0] = 5;
    runState.optimiserRun = true;
  }

  // Counters and best point carry over between calls, so the tests below can check a sequence of
  // evaluations.
  GoalAnswer evaluateAt(float k) {
    optimisationRun.trial[0] = k;
    return evaluateGoal();
  }

  int goal = 0;
};

TEST_F(EvaluateGoalTest, RunsTheModelAtTheTrialPoint) {
  struct Case {
    float k, goal;
  };
  // The goal works out as (K - 3)^2, for example (0.5 - 3)^2 = 6.25. K = -1 lies below the lower
  // bound of 0 and is still run: evaluateGoal leaves the bounds to its callers.
  const Case cases[] = {{5, 4}, {3, 0}, {0.5f, 6.25f}, {-1, 16}};
  for (const Case& c : cases) {
    const GoalAnswer answer = evaluateAt(c.k);
    EXPECT_TRUE(answer.proceed) << "K " << c.k;
    EXPECT_NEAR(answer.value, c.goal, 1e-4f) << "K " << c.k;
    EXPECT_EQ(param(2, 1), c.k) << "K " << c.k;
  }
  EXPECT_EQ(optimisationRun.evaluations, 4);
  EXPECT_EQ(records.evaluationRows, 4);
  EXPECT_EQ(records.elapsedTexts, 4);
  EXPECT_TRUE(runState.optimiserRun);
}

TEST_F(EvaluateGoalTest, KeepsTheBestOnStrictImprovementOnly) {
  evaluateAt(5);  // 4
  evaluateAt(1);  // 4 again: not an improvement
  evaluateAt(2);  // 1
  evaluateAt(6);  // 9
  const OptimisationRun& run = optimisationRun;
  EXPECT_EQ(run.evaluations, 4);
  EXPECT_EQ(run.improvements, 2);
  EXPECT_EQ(run.best[0], 2);
  EXPECT_NEAR(run.bestValue, 1, 1e-4f);
}

TEST_F(EvaluateGoalTest, EscDuringTheRunAnswersStopWithoutCounting) {
  evaluateAt(4);
  // The second run is interrupted. K = 3 would give 0 and beat the 1 from K = 4, so a best point
  // still at 4 shows that the broken run was not recorded.
  records.escAfterEvaluations = 1;
  const GoalAnswer answer = evaluateAt(3);
  EXPECT_FALSE(answer.proceed);
  EXPECT_FALSE(runState.optimiserRun);
  EXPECT_EQ(runState.runError, -1);
  EXPECT_EQ(optimisationRun.evaluations, 1);
  EXPECT_EQ(optimisationRun.improvements, 1);
  EXPECT_EQ(optimisationRun.best[0], 4);
  EXPECT_EQ(records.evaluationRows, 1);
  EXPECT_EQ(records.elapsedTexts, 1);
}

TEST_F(EvaluateGoalTest, OverflowAnswersStop) {
  // Squaring 3e20 gives about 9e40, beyond the largest float of about 3.4e38.
  const GoalAnswer answer = evaluateAt(3e20f);
  EXPECT_FALSE(answer.proceed);
  EXPECT_EQ(optimisationRun.evaluations, 0);
  ASSERT_FALSE(records.errors.empty());
  EXPECT_EQ(records.errors.back(), 26);
}

TEST_F(EvaluateGoalTest, ParameterThatIsAlsoMemoryIsKeptAsTheRunLeftIt) {
  // The running minimum's memory (position 1) is reset by every run and then
  // follows the input: the best point holds the model's value after the run.
  resetAll();
  // The reset drops the model built by SetUp, so preparing and initialising are repeated for the
  // new one.
  useQuickRuns();
  const int source = addBlock(20, {});
  const int minimum = addBlock(40, {0}, int16_t(source));
  ASSERT_TRUE(prepareModel());
  ASSERT_TRUE(initRun(false));
  OptimisationRun& run = optimisationRun;
  run.n = 1;
  run.goalBlock = int16_t(minimum);
  run.param[0] = &getBlock(minimum).params[0];
  runState.optimiserRun = true;
  run.trial[0] = 7;
  ASSERT_TRUE(evaluateGoal().proceed);
  EXPECT_EQ(run.best[0], param(minimum, 1));
  // The trial value 7 was overwritten during the run, so best is read back from the block and not
  // copied from trial.
  EXPECT_NE(run.best[0], 7);
}

}  // namespace
}  // namespace trox::test
