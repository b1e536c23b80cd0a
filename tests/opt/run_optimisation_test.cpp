// The whole optimisation run on small real models: checks before the run,
// the starting point, each method end to end, stops, write-back and signals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "opt_test_support.h"
#include "session/program_engine.h"

namespace trox::test {
namespace {

class RunOptimisationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetAll();
    useQuickRuns();
    programEngine().optimisationRun.goal = countingGoal;
  }
};

int countOf(int code) {
  return int(std::count(records.errors.begin(), records.errors.end(), code));
}

TEST_F(RunOptimisationTest, EachMethodFindsTheKnownOptimum) {
  struct Case {
    int16_t method;
    int evaluations;  // ESC after this many; -1 = the method's own stopping rule
    float tolerance;
  };
  // The direct search ends with steps of a twentieth of the starting value (8).
  const Case cases[] = {
      {optCoordinateDescent, -1, 0.1f}, {optDirectSearch, -1, 0.4f}, {optMonteCarlo, 300, 0.15f}};
  for (const Case& c : cases) {
    resetAll();
    useQuickRuns();
    programEngine().optimisationRun.goal = countingGoal;
    records.escAfterEvaluations = c.evaluations;
    setGoal(buildGainModel(8));
    addOptParam(2, 1, 0, 10);
    programEngine().optimisationSettings.optMethod = c.method;
    runOptimisation(programEngine());
    const OptimisationRun& run = programEngine().optimisationRun;
    EXPECT_NEAR(param(2, 1), 3, c.tolerance) << "method " << c.method;
    EXPECT_EQ(param(2, 1), run.best[0]) << "method " << c.method;
    const float k = run.best[0];
    EXPECT_NEAR(run.bestValue, (k - 3) * (k - 3), 1e-4f) << "method " << c.method;
    EXPECT_EQ(records.summaries, 1) << "method " << c.method;
    EXPECT_EQ(records.summaryEvaluations, run.evaluations) << "method " << c.method;
    EXPECT_EQ(records.summaryImprovements, run.improvements) << "method " << c.method;
    EXPECT_EQ(records.summaryBest, run.bestValue) << "method " << c.method;
    if (c.evaluations >= 0) {
      // Stopped by ESC: the stopped run is not counted and no signal sounds.
      EXPECT_EQ(run.evaluations, c.evaluations) << "method " << c.method;
      EXPECT_EQ(records.goalRuns, c.evaluations + 1) << "method " << c.method;
      EXPECT_FALSE(completionSignalled()) << "method " << c.method;
    } else {
      EXPECT_EQ(records.goalRuns, run.evaluations) << "method " << c.method;
      EXPECT_EQ(countOf(-1), 1) << "method " << c.method;
      EXPECT_EQ(records.errors.back(), -1) << "method " << c.method;
    }
  }
}

TEST_F(RunOptimisationTest, TwoParametersConvergeTogether) {
  for (int16_t method : {optCoordinateDescent, optDirectSearch}) {
    resetAll();
    useQuickRuns();
    setGoal(buildTwoGainModel(0, 0));
    addOptParam(2, 1, -5, 5);
    addOptParam(6, 1, -5, 5);
    programEngine().optimisationSettings.optMethod = method;
    runOptimisation(programEngine());
    EXPECT_NEAR(param(2, 1), 3, 0.15f) << "method " << method;
    EXPECT_NEAR(param(6, 1), -2, 0.15f) << "method " << method;
  }
}

TEST_F(RunOptimisationTest, ConstantGoalStopsInTheSecondSweepWithOneImprovement) {
  buildGainModel(5);
  setGoal(3);  // the constant target
  addOptParam(2, 1, 0, 10);
  runOptimisation(programEngine());
  const OptimisationRun& run = programEngine().optimisationRun;
  EXPECT_EQ(run.improvements, 1);
  EXPECT_EQ(run.bestValue, 3);
  // Two line searches of one parameter, each the same number of evaluations.
  EXPECT_GT(run.evaluations, 2);
  EXPECT_EQ(run.evaluations % 2, 0);
  EXPECT_FLOAT_EQ(param(2, 1), 3.819660f);  // the first point, never beaten
  EXPECT_TRUE(completionSignalled());
}

TEST_F(RunOptimisationTest, EscDuringTheFirstEvaluationKeepsTheModel) {
  records.escAfterEvaluations = 0;
  setGoal(buildTwoGainModel(7, 50));
  addOptParam(2, 1, 0, 10);
  addOptParam(6, 1, -5, 5);  // outside its range: the search starts in the middle
  runOptimisation(programEngine());
  EXPECT_EQ(records.goalRuns, 1);
  ASSERT_EQ(records.trials.size(), 1u);
  EXPECT_EQ(records.trials[0][1], 0);  // the middle of [-5, 5]
  EXPECT_EQ(records.summaryEvaluations, 0);
  EXPECT_EQ(records.summaryImprovements, 0);
  EXPECT_EQ(records.summaryBest, infiniteValue);
  EXPECT_EQ(param(2, 1), 7);
  EXPECT_EQ(param(6, 1), 50);
  EXPECT_FALSE(completionSignalled());
  EXPECT_EQ(records.runStarts, 1);
  EXPECT_EQ(records.runEnds, 1);
}

TEST_F(RunOptimisationTest, OutOfRangeStartIsClampedToTheMiddleForEveryMethod) {
  for (int16_t method : {optCoordinateDescent, optDirectSearch}) {
    resetAll();
    useQuickRuns();
    programEngine().optimisationRun.goal = countingGoal;
    records.escAfterEvaluations = 1;
    setGoal(buildGainModel(-4));
    addOptParam(2, 1, 2, 6);
    programEngine().optimisationSettings.optMethod = method;
    runOptimisation(programEngine());
    ASSERT_FALSE(records.trials.empty()) << "method " << method;
    // Coordinate descent starts its line search on the whole range; the
    // direct search starts at the trial point itself.
    const float expected = method == optDirectSearch ? 4.0f : 2 + 4 * 0.381966f;
    EXPECT_FLOAT_EQ(records.trials[0][0], expected) << "method " << method;
    EXPECT_EQ(param(2, 1), records.trials[0][0]) << "method " << method;  // improved once
  }
}

TEST_F(RunOptimisationTest, DirectSearchRunsOnlyForPointsInsideTheBounds) {
  // K2 has a single point as its range: every explored point that moves it
  // costs no run, and every run happens inside the bounds.
  setGoal(buildTwoGainModel(0, 1));
  addOptParam(2, 1, -5, 5);
  addOptParam(6, 1, 1, 1);
  programEngine().optimisationSettings.optMethod = optDirectSearch;
  runOptimisation(programEngine());
  const OptimisationRun& run = programEngine().optimisationRun;
  EXPECT_EQ(records.goalRuns, run.evaluations);
  for (const Point& p : records.trials) {
    EXPECT_GE(p[0], -5);
    EXPECT_LE(p[0], 5);
    EXPECT_EQ(p[1], 1);
  }
  EXPECT_EQ(param(6, 1), 1);
  EXPECT_NEAR(param(2, 1), 3, 0.15f);
}

TEST_F(RunOptimisationTest, EqualBoundsGiveTheBoundAfterOneEvaluationInCoordinateDescent) {
  setGoal(buildGainModel(8));
  addOptParam(2, 1, 2.5f, 2.5f);
  runOptimisation(programEngine());
  // One evaluation per line search, two sweeps.
  EXPECT_EQ(programEngine().optimisationRun.evaluations, 2);
  EXPECT_EQ(param(2, 1), 2.5f);
}

TEST_F(RunOptimisationTest, MonteCarloRepeatsAfterAFreshStart) {
  float first[2] = {};
  for (float& best : first) {
    resetAll();
    useQuickRuns();
    records.escAfterEvaluations = 25;
    setGoal(buildGainModel(8));
    addOptParam(2, 1, 0, 10);
    programEngine().optimisationSettings.optMethod = optMonteCarlo;
    runOptimisation(programEngine());
    best = param(2, 1);
  }
  EXPECT_EQ(first[0], first[1]);
}

TEST_F(RunOptimisationTest, MissingGoalOrParametersStartTheirDialogs) {
  struct Case {
    const char* name;
    bool goal, params;
    bool dialogSupplies;
    int expectedError;
    bool runs;
  };
  const Case cases[] = {
      {"no goal, none chosen", false, true, false, 39, false},
      {"no goal, chosen in the dialog", false, true, true, 39, true},
      {"no parameters, none marked", true, false, false, 40, false},
      {"no parameters, marked in the table", true, false, true, 40, true},
  };
  static bool supply = false;
  for (const Case& c : cases) {
    resetAll();
    useQuickRuns();
    const int goal = buildGainModel(8);
    if (c.goal) setGoal(goal);
    if (c.params) addOptParam(2, 1, 0, 10);
    supply = c.dialogSupplies;
    recordingHost.goalDialogue = [] {
      if (supply) setGoal(5);
    };
    recordingHost.tableDialogue = [] {
      if (supply) addOptParam(2, 1, 0, 10);
    };
    runOptimisation(programEngine());
    ASSERT_FALSE(records.errors.empty()) << c.name;
    EXPECT_EQ(records.errors.front(), c.expectedError) << c.name;
    EXPECT_EQ(records.goalChoices, c.goal ? 0 : 1) << c.name;
    EXPECT_EQ(records.tableEdits, c.params ? 0 : 1) << c.name;
    EXPECT_EQ(records.runStarts, c.runs ? 1 : 0) << c.name;
    EXPECT_EQ(records.summaries, c.runs ? 1 : 0) << c.name;
    EXPECT_EQ(param(2, 1), c.runs ? programEngine().optimisationRun.best[0] : 8) << c.name;
  }
}

TEST_F(RunOptimisationTest, FailedPreparationDrawsNothingAndKeepsTheModel) {
  setGoal(buildGainModel(8));
  getBlock(programEngine(), 2).input1 = 0;  // the gain's input is not connected
  addOptParam(2, 1, 0, 10);
  runOptimisation(programEngine());
  EXPECT_EQ(records.goalRuns, 0);
  EXPECT_EQ(records.runStarts, 0);
  EXPECT_EQ(records.summaries, 0);
  EXPECT_EQ(param(2, 1), 8);
  EXPECT_FALSE(records.errors.empty());
  EXPECT_FALSE(completionSignalled());
}

TEST_F(RunOptimisationTest, ShortMemoryStopsBeforeTheRun) {
  setGoal(buildGainModel(8));
  addOptParam(2, 1, 0, 10);
  recordingHost.freeBytes = 16;
  runOptimisation(programEngine());
  EXPECT_EQ(countOf(20), 1);
  EXPECT_EQ(records.runStarts, 0);
  EXPECT_EQ(param(2, 1), 8);
}

TEST_F(RunOptimisationTest, DeletedBlocksDoNotEndTheProgram) {
  // The screen lets the user delete blocks while the goal and the table name
  // them: a goal beyond the model counts as not chosen, and entries naming
  // missing blocks or parameters are dropped.
  const int goal = buildGainModel(8);
  setGoal(goal + 3);
  addOptParam(9, 1, 0, 10);
  addOptParam(2, 4, 0, 10);
  addOptParam(2, 1, 0, 10);
  recordingHost.goalDialogue = [] { setGoal(5); };
  runOptimisation(programEngine());
  EXPECT_EQ(records.errors.front(), 39);
  EXPECT_EQ(records.goalChoices, 1);
  EXPECT_EQ(programEngine().optimisationSettings.optParamCount, 1);
  EXPECT_EQ(programEngine().optimisationSettings.OptParamTable[0].block, 2);
  EXPECT_EQ(programEngine().optimisationSettings.OptParamTable[0].paramIndex, 1);
  EXPECT_NEAR(param(2, 1), 3, 0.1f);
}

TEST_F(RunOptimisationTest, UnknownMethodRunsNoneAndKeepsTheModel) {
  setGoal(buildGainModel(8));
  addOptParam(2, 1, 0, 10);
  programEngine().optimisationSettings.optMethod = 4;
  runOptimisation(programEngine());
  EXPECT_EQ(records.goalRuns, 0);
  EXPECT_EQ(records.summaries, 1);
  EXPECT_EQ(param(2, 1), 8);
}

TEST_F(RunOptimisationTest, KuttaMersonFailureCountsAndTheSearchGoesOn) {
  // A square wave into an integrator with a tight tolerance: the step at the
  // wave's jump cannot be made small enough, every run ends with runError -2
  // at the jump, and each such evaluation still counts.
  const int wave = addBlock(17, {1});
  const int gain = addBlock(43, {1}, int16_t(wave));
  const int integrator = addBlock(2, {1, 0}, int16_t(gain));
  programEngine().simSettings.integrationMethod = methodKuttaMerson;
  programEngine().simSettings.errorTolerance = 1e-6f;
  programEngine().simSettings.tK = 4;
  setGoal(integrator);
  addOptParam(gain, 1, 0.5f, 1.5f);
  runOptimisation(programEngine());
  const OptimisationRun& run = programEngine().optimisationRun;
  EXPECT_EQ(programEngine().runState.runError, -2);
  EXPECT_FALSE(programEngine().runState.optimiserRun) << "the search is over";
  EXPECT_GT(run.evaluations, 2);
  EXPECT_EQ(records.goalRuns, run.evaluations);
  EXPECT_EQ(countOf(24), run.evaluations);
  EXPECT_FALSE(completionSignalled());
  EXPECT_EQ(records.summaries, 1);
}

}  // namespace
}  // namespace trox::test
