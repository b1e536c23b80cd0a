#include "opt/screen/opt_screen.h"

#include <gtest/gtest.h>

#include "opt/screen/param_table.h"
#include "screen_test_support.h"
#include "session/program_engine.h"
#include "sim/run.h"
#include "ui/error_report.h"

namespace trox {
namespace {

class OptScreen : public ::testing::Test {
 protected:
  void SetUp() override { startOptScreenTest(); }
};

TEST(OptScreenText, IntervalInPercentWithoutTrailingZeros) {
  struct Case {
    float interval;
    const char* text;
  };
  const Case cases[] = {
      {0.1f, "10"}, {0.125f, "12.5"},         {0.25f, "25"}, {1.0f, "100"}, {0.001f, "0.1"},
      {0.0f, "0"},  {2.5e-9f, "2.50000E-07"},  // exponent text stays whole
  };
  for (const Case& c : cases) EXPECT_EQ(percentText(c.interval), c.text) << c.interval;
}

TEST(OptScreenText, MenuWordsStartOnePixelBeforeTheirFirstCharacter) {
  EXPECT_EQ(menuWordX(wordMethod), 87);
  EXPECT_EQ(menuWordX(wordRun), 151);
  EXPECT_EQ(menuWordX(wordGoal), 279);
  EXPECT_EQ(menuWordX(wordParams), 343);
}

TEST_F(OptScreen, DeletingABlockRenumbersTheGoalTheEntriesAndTheCursors) {
  struct Case {
    int goal, deleted, goalAfter;
    int blocks[2], params[2];  // the two entries left, in table order
    int goalCursor;
  };
  // Entries (1, 1), (2, 1), (3, 2); an entry on the deleted block gives its place to the last.
  const Case cases[] = {
      {3, 3, 0, {1, 2}, {1, 1}, 3},
      {3, 1, 2, {2, 1}, {2, 1}, 2},
      {1, 2, 1, {1, 2}, {1, 2}, 2},
      {0, 1, 0, {2, 1}, {2, 1}, 2},
  };
  for (const Case& c : cases) {
    resetOptimisationSettings(programEngine());
    programEngine().optimisationSettings.goalBlock = int16_t(c.goal);
    setParamLimits(1, 1, 0, 1);
    setParamLimits(2, 1, 0, 1);
    setParamLimits(3, 2, 0, 1);
    optScreen.goalCursor = 3;
    optScreen.tableCursor = 1;
    renumberOptimisationSettings(programEngine().optimisationSettings, c.deleted);
    renumberOptimisationScreen(c.deleted);
    EXPECT_EQ(programEngine().optimisationSettings.goalBlock, c.goalAfter)
        << "deleted " << c.deleted;
    ASSERT_EQ(programEngine().optimisationSettings.optParamCount, 2) << "deleted " << c.deleted;
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(entryAt(i).block, c.blocks[i]) << "deleted " << c.deleted << ", entry " << i;
      EXPECT_EQ(entryAt(i).paramIndex, c.params[i]) << "deleted " << c.deleted << ", entry " << i;
    }
    EXPECT_EQ(optScreen.goalCursor, c.goalCursor) << "deleted " << c.deleted;
    EXPECT_EQ(optScreen.tableCursor, 1) << "deleted " << c.deleted;
  }
}

TEST_F(OptScreen, EntriesTheModelNoLongerHasAreDropped) {
  addBlock(3, 100, 40, {2, 1, 0});
  addBlock(1, 200, 40, {0, 1, 1, 1, 0});  // offers 4 of its 5 values
  setParamLimits(1, 3, 0, 1);
  setParamLimits(2, 5, 0, 1);  // the transfer function's last starting value
  setParamLimits(3, 1, 0, 1);  // no block 3
  setParamLimits(1, 4, 0, 1);  // no fourth parameter
  setParamLimits(2, 4, 0, 1);
  EXPECT_TRUE(dropInvalidEntries());
  ASSERT_EQ(programEngine().optimisationSettings.optParamCount, 2);
  EXPECT_GE(findOptEntry(1, 3), 0);
  EXPECT_GE(findOptEntry(2, 4), 0);
  EXPECT_FALSE(dropInvalidEntries());
}

TEST_F(OptScreen, GoalChoiceStartsAtTheMeanSquareBlock) {
  struct Case {
    int secondType;
    const char* keys;
    int goal;
  };
  const Case cases[] = {
      {11, "Enter", 2},             // the first block of type 11 is offered first
      {3, "Enter", 1},              // without one, block 1
      {3, "Right Right Enter", 1},  // the cursor wraps
      {3, "Left Enter", 2},
      {11, "Esc", 0},               // ESC chooses nothing
      {3, "Up F3 Right Enter", 2},  // other keys are ignored
  };
  for (const Case& c : cases) {
    startOptScreenTest();
    addBlock(3, 100, 40, {2, 1, 0});
    addBlock(c.secondType, 200, 40, {0});
    ASSERT_TRUE(withKeys(c.keys, goalBlockChoice)) << c.keys;
    EXPECT_TRUE(headlessScriptUsedUp()) << c.keys;
    EXPECT_EQ(programEngine().optimisationSettings.goalBlock, c.goal) << c.keys;
  }
}

TEST_F(OptScreen, AChosenGoalKeepsTheCursorForTheNextChoice) {
  addBlock(3, 100, 40, {2, 1, 0});
  addBlock(3, 200, 40, {2, 1, 0});
  addBlock(11, 300, 40, {0});
  ASSERT_TRUE(withKeys("Left Enter", goalBlockChoice));
  EXPECT_EQ(programEngine().optimisationSettings.goalBlock, 2);
  ASSERT_TRUE(withKeys("Enter", goalBlockChoice));
  EXPECT_EQ(programEngine().optimisationSettings.goalBlock, 2) << "not back at the type-11 block";
}

TEST_F(OptScreen, OnlyTheNewGoalCarriesTheTag) {
  addBlock(3, 100, 40, {2, 1, 0});
  addBlock(3, 200, 40, {2, 1, 0});
  redrawDiagram();
  const ScreenRect r = blockScreenRect(1);
  const std::vector<uint8_t> untagged = screenArea(r.x2 - 23, r.y1, r.x2, r.y1 + 7);
  ASSERT_TRUE(withKeys("Enter", goalBlockChoice));
  EXPECT_NE(screenArea(r.x2 - 23, r.y1, r.x2, r.y1 + 7), untagged) << "block 1 tagged";
  ASSERT_TRUE(withKeys("Right Enter", goalBlockChoice));
  EXPECT_EQ(programEngine().optimisationSettings.goalBlock, 2);
  EXPECT_EQ(screenArea(r.x2 - 23, r.y1, r.x2, r.y1 + 7), untagged) << "block 1's tag is gone";
}

TEST_F(OptScreen, GoalChoiceWithoutBlocksDoesNothing) {
  ASSERT_TRUE(withKeys("", goalBlockChoice));
  EXPECT_EQ(programEngine().optimisationSettings.goalBlock, 0);
}

TEST_F(OptScreen, MethodDialogSetsTheMethodAndTheTolerance) {
  struct Case {
    const char* keys;
    int method;
    float interval;
  };
  // Error boxes take one key each (the Esc after a refused text).
  const Case cases[] = {
      {"Down Enter \"0.25\" Enter", 2, 0.25f},
      {"Enter \".125\" Enter", 1, 0.125f},
      {"Down Down Enter", 3, 0.1f},  // Monte Carlo has no tolerance
      {"Esc", 1, 0.1f},
      {"Down Enter Esc", 2, 0.1f},           // ESC in the editor keeps the tolerance
      {"Enter Enter", 1, 0.1f},              // Enter without a text keeps it too
      {"Enter \"abc\" Enter Esc", 1, 0.1f},  // error 33
      {"Enter \"0\" Enter Esc", 1, 0.1f},    // a tolerance must be positive
      {"Enter \"-0.5\" Enter Esc", 1, 0.1f},
      {"Enter \"3e38\" Enter Esc", 1, 0.1f},  // 100 x 3e38 % has no 32-bit real
      {"Enter \"3.5e36\" Enter Esc", 1, 0.1f},
      {"Enter \"1e36\" Enter", 1, 1e36f},            // 1E+38 % still fits
      {"F1 Esc Down Enter \"0.5\" Enter", 2, 0.5f},  // help on a method, then the menu again
      {"Enter F1 Esc \"0.5\" Enter", 1, 0.5f},       // help on the tolerance, then the editor
  };
  for (const Case& c : cases) {
    startOptScreenTest();
    ASSERT_TRUE(withKeys(c.keys, methodDialog)) << c.keys;
    EXPECT_TRUE(headlessScriptUsedUp()) << c.keys;
    EXPECT_EQ(programEngine().optimisationSettings.optMethod, c.method) << c.keys;
    EXPECT_EQ(programEngine().optimisationSettings.uncertaintyInterval, c.interval) << c.keys;
  }
}

TEST_F(OptScreen, TheMethodMenuOpensOnTheCurrentMethod) {
  programEngine().optimisationSettings.optMethod = optMonteCarlo;
  ASSERT_TRUE(withKeys("Up Enter Esc", methodDialog));
  EXPECT_EQ(programEngine().optimisationSettings.optMethod, optDirectSearch);
}

// The whole screen: set up goal and parameter, leave with ESC, and the screen and the model's
// state are as they were except for what the visit changed on purpose.
TEST_F(OptScreen, EscPutsTheScreenBackAndClearsTheRunFlag) {
  addBlock(13, 100, 40, {1});
  redrawDiagram();
  const std::vector<uint8_t> before = screenArea(0, 0, 639, 199);
  const int16_t bottom = editor.diagramBottom;
  ASSERT_TRUE(withKeys("F5 Enter F6 Enter \"-1\" Right \"2\" Enter Esc Esc", optimisationScreen));
  EXPECT_TRUE(headlessScriptUsedUp());
  EXPECT_EQ(programEngine().optimisationSettings.goalBlock, 1);
  EXPECT_EQ(programEngine().optimisationSettings.optParamCount, 1);
  EXPECT_FALSE(programEngine().runState.optimiserRun);
  EXPECT_EQ(editor.diagramBottom, bottom);
  EXPECT_EQ(screenArea(0, 0, 639, 199), before);
}

TEST_F(OptScreen, OpeningClearsTheGoalAndTheTableButKeepsTheMethod) {
  addBlock(13, 100, 40, {1});
  programEngine().optimisationSettings.goalBlock = 1;
  setParamLimits(1, 1, 0, 2);
  programEngine().optimisationSettings.optMethod = optDirectSearch;
  programEngine().optimisationSettings.uncertaintyInterval = 0.2f;
  ASSERT_TRUE(withKeys("Esc", optimisationScreen));
  EXPECT_EQ(programEngine().optimisationSettings.goalBlock, 0);
  EXPECT_EQ(programEngine().optimisationSettings.optParamCount, 0);
  EXPECT_EQ(programEngine().optimisationSettings.optMethod, optDirectSearch);
  EXPECT_EQ(programEngine().optimisationSettings.uncertaintyInterval, 0.2f);
}

TEST_F(OptScreen, F3RunsTheSearchAndLeavesTheBestValueInTheModel) {
  addBlock(13, 100, 40, {1});
  ASSERT_TRUE(
      withKeys("F5 Enter F6 Enter \"-1\" Right \"2\" Enter Esc F3 Esc", optimisationScreen));
  EXPECT_GT(programEngine().optimisationRun.evaluations, 1);
  EXPECT_LT(getBlock(programEngine(), 1).params[0], -0.8f)
      << "the constant's output is smallest at -1";
  EXPECT_GE(getBlock(programEngine(), 1).params[0], -1.0f);
  EXPECT_FALSE(programEngine().modelStore.modelSaved)
      << "closing discards the derived data: the model changed";
}

TEST_F(OptScreen, F3WithoutAGoalAsksForItAndThenForTheParameters) {
  addBlock(13, 100, 40, {1});
  // Error 39 and its key, the goal choice, error 40 and its key, the table, then the run.
  ASSERT_TRUE(
      withKeys("F3 Esc Enter Esc Enter \"0\" Right \"3\" Enter Esc Esc", optimisationScreen));
  EXPECT_EQ(programEngine().optimisationSettings.goalBlock, 1);
  EXPECT_EQ(programEngine().optimisationSettings.optParamCount, 1);
  EXPECT_GT(programEngine().optimisationRun.evaluations, 1);
  EXPECT_LT(getBlock(programEngine(), 1).params[0], 0.2f);
}

// Two identical blocks at one place: only the deletion itself can tell which one went.
TEST_F(OptScreen, DeletingOneOfTwinBlocksKeepsTheTableOnTheRightBlock) {
  addBlock(13, 100, 40, {1});
  addBlock(13, 100, 40, {5});
  screenState.cursorX = 105;
  screenState.cursorY = 45;
  redrawDiagram();
  // The table's entry is block 1's K; then Del under the cursor and "Y".
  ASSERT_TRUE(withKeys("F6 Enter \"0\" Right \"2\" Enter Esc Del \"Y\" Esc", optimisationScreen));
  ASSERT_EQ(blockCount(programEngine()), 1);
  const bool firstSurvived = getBlock(programEngine(), 1).params[0] == 1;
  ASSERT_EQ(programEngine().optimisationSettings.optParamCount, firstSurvived ? 1 : 0)
      << "the entry goes with its block and never moves to its twin";
  if (firstSurvived) {
    EXPECT_EQ(entryAt(0).block, 1);
  }
}

TEST_F(OptScreen, DeletingTheGoalBlockOnTheScreenClearsTheGoal) {
  addBlock(13, 100, 40, {1});
  addBlock(13, 300, 40, {1});
  // The goal is block 2; Del over block 1 (cursor at its corner) and the answer "Y" delete it.
  screenState.cursorX = 105;
  screenState.cursorY = 45;
  redrawDiagram();
  ASSERT_TRUE(
      withKeys("F5 Right Enter F6 Right Enter \"0\" Enter Esc Del \"Y\" Esc", optimisationScreen));
  ASSERT_EQ(blockCount(programEngine()), 1);
  EXPECT_EQ(programEngine().optimisationSettings.goalBlock, 1) << "block 2 became block 1";
  ASSERT_EQ(programEngine().optimisationSettings.optParamCount, 1);
  EXPECT_EQ(entryAt(0).block, 1);
}

}  // namespace
}  // namespace trox
