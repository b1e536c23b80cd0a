// One goal evaluation on a real model: the count, the best point, the stop
// answers.
#include <gtest/gtest.h>

#include <string>

#include "opt_test_support.h"
#include "session/program_engine.h"
#include "sim/prepare.h"

namespace trox::test {
namespace {

class EvaluateGoalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetAll();
    useQuickRuns();
    goal = buildGainModel(5);
    ASSERT_TRUE(prepareModel(programEngine()));
    ASSERT_TRUE(initRun(programEngine(), false));
    OptimisationRun& run = programEngine().optimisationRun;
    run.n = 1;
    run.goalBlock = int16_t(goal);
    run.param[0] = &getBlock(programEngine(), 2).params[0];
    run.lower[0] = 0;
    run.upper[0] = 10;
    run.best[0] = 5;
    programEngine().runState.optimiserRun = true;
  }

  GoalAnswer evaluateAt(float k) {
    programEngine().optimisationRun.trial[0] = k;
    return evaluateGoal(programEngine());
  }

  int goal = 0;
};

TEST_F(EvaluateGoalTest, RunsTheModelAtTheTrialPoint) {
  struct Case {
    float k, goal;
  };
  const Case cases[] = {{5, 4}, {3, 0}, {0.5f, 6.25f}, {-1, 16}};
  for (const Case& c : cases) {
    const GoalAnswer answer = evaluateAt(c.k);
    EXPECT_TRUE(answer.proceed) << "K " << c.k;
    EXPECT_NEAR(answer.value, c.goal, 1e-4f) << "K " << c.k;
    EXPECT_EQ(param(2, 1), c.k) << "K " << c.k;
  }
  EXPECT_EQ(programEngine().optimisationRun.evaluations, 4);
  EXPECT_EQ(records.evaluationRows, 4);
  EXPECT_EQ(records.elapsedTexts, 4);
  EXPECT_TRUE(programEngine().runState.optimiserRun);
}

TEST_F(EvaluateGoalTest, KeepsTheBestOnStrictImprovementOnly) {
  evaluateAt(5);  // 4
  evaluateAt(1);  // 4 again: not an improvement
  evaluateAt(2);  // 1
  evaluateAt(6);  // 9
  const OptimisationRun& run = programEngine().optimisationRun;
  EXPECT_EQ(run.evaluations, 4);
  EXPECT_EQ(run.improvements, 2);
  EXPECT_EQ(run.best[0], 2);
  EXPECT_NEAR(run.bestValue, 1, 1e-4f);
}

TEST_F(EvaluateGoalTest, EscDuringTheRunAnswersStopWithoutCounting) {
  evaluateAt(4);
  records.escAfterEvaluations = 1;
  const GoalAnswer answer = evaluateAt(3);
  EXPECT_FALSE(answer.proceed);
  EXPECT_FALSE(programEngine().runState.optimiserRun);
  EXPECT_EQ(programEngine().runState.runError, -1);
  EXPECT_EQ(programEngine().optimisationRun.evaluations, 1);
  EXPECT_EQ(programEngine().optimisationRun.improvements, 1);
  EXPECT_EQ(programEngine().optimisationRun.best[0], 4);
  EXPECT_EQ(records.evaluationRows, 1);
  EXPECT_EQ(records.elapsedTexts, 1);
}

TEST_F(EvaluateGoalTest, OverflowAnswersStop) {
  const GoalAnswer answer = evaluateAt(3e20f);
  EXPECT_FALSE(answer.proceed);
  EXPECT_EQ(programEngine().optimisationRun.evaluations, 0);
  ASSERT_FALSE(records.errors.empty());
  EXPECT_EQ(records.errors.back(), 26);
}

TEST_F(EvaluateGoalTest, KuttaMersonStepFailureScoresAsFailedEvaluation) {
  // x' = sign(t - K) from x = 1 over [1, 2]: at a jump inside the run the step
  // fails (error 24) with x near its minimum, a value below that of any
  // complete run; it must not become the best point.
  resetAll();
  Engine& engine = programEngine();
  engine.simSettings.integrationMethod = methodKuttaMerson;
  engine.simSettings.errorTolerance = 1e-9f;
  engine.simSettings.t0 = 1;
  engine.simSettings.tK = 2;
  const int time = addBlock(20, {});
  const int jumpTime = addBlock(13, {1.5f});
  const int sign = addBlock(47, {1, -1}, addBlock(23, {}, int16_t(time), int16_t(jumpTime)));
  const int state = addBlock(2, {1, 1}, int16_t(sign));
  ASSERT_TRUE(prepareModel(engine));
  ASSERT_TRUE(initRun(engine, false));
  OptimisationRun& run = engine.optimisationRun;
  run.n = 1;
  run.goalBlock = int16_t(state);
  run.param[0] = &getBlock(engine, jumpTime).params[0];
  run.best[0] = 9;
  engine.runState.optimiserRun = true;
  run.trial[0] = 1.5f;
  const GoalAnswer failed = evaluateGoal(engine);
  EXPECT_TRUE(failed.proceed);
  EXPECT_EQ(failed.value, infiniteValue);
  EXPECT_EQ(records.errors, std::vector<int>{24});
  EXPECT_EQ(run.evaluations, 1);
  EXPECT_EQ(records.evaluationRows, 1);
  EXPECT_EQ(run.improvements, 0);
  EXPECT_EQ(run.best[0], 9);
  EXPECT_TRUE(engine.runState.optimiserRun);
  // A jump beyond tK leaves a smooth run, which is scored as usual.
  run.trial[0] = 2.5f;
  const GoalAnswer complete = evaluateGoal(engine);
  EXPECT_TRUE(complete.proceed);
  EXPECT_NEAR(complete.value, 0, 1e-5f);
  EXPECT_EQ(run.best[0], 2.5f);
}

TEST_F(EvaluateGoalTest, ParameterThatIsAlsoMemoryIsKeptAsTheRunLeftIt) {
  // The running minimum's memory (position 1) is reset by every run and then
  // follows the input: the best point holds the model's value after the run.
  resetAll();
  useQuickRuns();
  const int source = addBlock(20, {});
  const int minimum = addBlock(40, {0}, int16_t(source));
  ASSERT_TRUE(prepareModel(programEngine()));
  ASSERT_TRUE(initRun(programEngine(), false));
  OptimisationRun& run = programEngine().optimisationRun;
  run.n = 1;
  run.goalBlock = int16_t(minimum);
  run.param[0] = &getBlock(programEngine(), minimum).params[0];
  programEngine().runState.optimiserRun = true;
  run.trial[0] = 7;
  ASSERT_TRUE(evaluateGoal(programEngine()).proceed);
  EXPECT_EQ(run.best[0], param(minimum, 1));
  EXPECT_NE(run.best[0], 7);
}

}  // namespace
}  // namespace trox::test
