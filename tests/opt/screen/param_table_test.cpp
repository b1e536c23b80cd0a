#include "opt/screen/param_table.h"

#include <gtest/gtest.h>

#include "screen_test_support.h"
#include "session/program_engine.h"
#include "ui/number_text.h"

namespace trox {
namespace {

class ParamTable : public ::testing::Test {
 protected:
  void SetUp() override { startOptScreenTest(); }
};

TEST_F(ParamTable, LimitsAddUpdateAndRemoveTheEntry) {
  struct Case {
    int b, m;
    float minimum, maximum;
    LimitsOutcome outcome;
    int count;
  };
  // One table, step after step.
  const Case steps[] = {
      {1, 1, 1, 2, LimitsOutcome::added, 1},     {1, 1, 1, 3, LimitsOutcome::updated, 1},
      {1, 2, 5, 5, LimitsOutcome::unchanged, 1}, {1, 2, 4, 6, LimitsOutcome::added, 2},
      {1, 1, 3, 3, LimitsOutcome::removed, 1},   {1, 1, 3, 3, LimitsOutcome::unchanged, 1},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Case& c = steps[i];
    EXPECT_EQ(setParamLimits(c.b, c.m, c.minimum, c.maximum), c.outcome) << "step " << i;
    EXPECT_EQ(programEngine().optimisationSettings.optParamCount, c.count) << "step " << i;
  }
  const OptParamEntry e = entryAt(0);
  EXPECT_EQ(e.block, 1);
  EXPECT_EQ(e.paramIndex, 2);
  EXPECT_EQ(e.minimum, 4.0f);
  EXPECT_EQ(e.maximum, 6.0f);
}

TEST_F(ParamTable, RemovingAnEntryMovesTheLastIntoItsPlace) {
  for (int m = 1; m <= 3; ++m) setParamLimits(1, m, 0, float(m));
  EXPECT_EQ(setParamLimits(1, 1, 7, 7), LimitsOutcome::removed);
  ASSERT_EQ(programEngine().optimisationSettings.optParamCount, 2);
  EXPECT_EQ(entryAt(0).paramIndex, 3);
  EXPECT_EQ(entryAt(1).paramIndex, 2);
  EXPECT_EQ(findOptEntry(1, 1), -1);
  EXPECT_EQ(findOptEntry(1, 3), 0);
}

TEST_F(ParamTable, AnEleventhParameterIsRefused) {
  for (int m = 1; m <= 10; ++m) ASSERT_EQ(setParamLimits(2, m, 0, 1), LimitsOutcome::added);
  EXPECT_EQ(setParamLimits(1, 1, 0, 1), LimitsOutcome::tableFull);
  EXPECT_EQ(programEngine().optimisationSettings.optParamCount, 10);
  EXPECT_EQ(findOptEntry(1, 1), -1);
  EXPECT_EQ(setParamLimits(2, 10, 0, 2), LimitsOutcome::updated) << "a marked one still changes";
}

TEST_F(ParamTable, OfferedParametersByBlockType) {
  struct Case {
    int type, params, offered, rows;
  };
  const Case cases[] = {
      {3, 3, 3, 3},   // all parameters
      {1, 6, 5, 5},   // not the transfer function's last starting value
      {40, 1, 0, 0},  // running minimum
      {41, 1, 0, 0},  // running maximum
      {23, 0, 0, 0},  // nothing to tune
      {52, 30, 30, 23},
  };
  for (const Case& c : cases) {
    // Blocks pile up over the cases, so the number returned by addBlock is used, not a fixed one.
    const int b = addBlock(c.type, 100, 40, std::vector<float>(size_t(c.params), 1.0f));
    EXPECT_EQ(offeredParamCount(b), c.offered) << "type " << c.type;
    // Rows follow the offered count up to 23; the block with 30 parameters offers all of them but
    // gets 23 rows.
    EXPECT_EQ(tableRowCount(offeredParamCount(b)), c.rows) << "type " << c.type;
  }
}

TEST(ParamTableText, ZeroFillsTheColumnOtherNumbersAreTheirNumberText) {
  EXPECT_EQ(tableNumberText(0.0f), " 0.000000000");
  // Negative zero must show no sign. The text is 12 characters wide, like that of other numbers.
  EXPECT_EQ(tableNumberText(-0.0f), " 0.000000000");
  EXPECT_EQ(tableNumberText(2.5f), formatNumber(2.5f));
  EXPECT_EQ(tableNumberText(2.5f).size(), 12u);
}

TEST(ParamTableBox, BelowTheBlockOrMovedIntoTheScreen) {
  // This test has no fixture, so it resets the screen state itself.
  resetScreenState();
  struct Case {
    int left, bottom, height, x, y;
  };
  // The box is 360 wide, so the largest left edge is 639 - 360 = 279. Downwards the limit is 199 -
  // height: a box 30 high under a block ending at 180 moves up to 169, and one 198 high to 1.
  const Case cases[] = {
      {100, 40, 30, 100, 40},  // fits
      {400, 40, 30, 279, 40},  // 400 + 360 > 639: against the right edge
      {100, 180, 30, 100, 169},
      {100, 40, 198, 100, 1},  // 23 rows
  };
  for (const Case& c : cases) {
    const BoxOrigin o = tableBoxOrigin(c.left, c.bottom, 360, c.height);
    EXPECT_EQ(o.x, c.x) << c.left << "," << c.bottom;
    EXPECT_EQ(o.y, c.y) << c.left << "," << c.bottom;
  }
}

// The table of one block with K = 2, T = 1, Y0 = 0 (type 3), driven by keys: the block loop,
// Enter for the table, the fields and their ending keys; error boxes take one key each.
TEST_F(ParamTable, TypedLimitsMarkAndUnmarkParameters) {
  struct Case {
    const char* keys;
    int count;
    float minimum, maximum;  // of entry (1, 1) when count is 1
    bool alarm;
  };
  const Case cases[] = {
      {"Enter \"1\" Enter Esc", 1, 1, 2, false},
      {"Enter \"1\" Right \"1\" Enter Esc", 0, 0, 0, false},  // minimum = maximum unmarks
      {"Enter Right \"5\" Enter Esc", 1, 2, 5, false},
      {"Enter \"3\" Enter Esc Right \"5\" Enter Esc", 1, 3, 5, true},  // 3 > 2: error 41 first
      {"Enter \"3\" Down Esc \"1\" Down Esc Esc", 1, 1, 2, true},      // Down checks too
      {"Enter \"x\" Enter Esc Esc", 0, 0, 0, true},                    // not a number
      {"Enter \"1\" Esc Esc", 1, 1, 2, false},                         // ESC applies as well
      {"Left Left Enter \"1\" Enter Esc", 1, 1, 2, false},             // the loop wraps
  };
  for (const Case& c : cases) {
    startOptScreenTest();
    addBlock(3, 100, 40, {2, 1, 0});
    ASSERT_TRUE(withKeys(c.keys, parameterTable)) << c.keys;
    EXPECT_TRUE(headlessScriptUsedUp()) << c.keys << ": keys left";
    ASSERT_EQ(programEngine().optimisationSettings.optParamCount, c.count) << c.keys;
    if (c.count == 1) {
      EXPECT_EQ(entryAt(0).block, 1) << c.keys;
      EXPECT_EQ(entryAt(0).paramIndex, 1) << c.keys;
      EXPECT_EQ(entryAt(0).minimum, c.minimum) << c.keys;
      EXPECT_EQ(entryAt(0).maximum, c.maximum) << c.keys;
    }
    EXPECT_EQ(headlessToneCount() > 0, c.alarm) << c.keys;
    EXPECT_EQ(getBlock(programEngine(), 1).params[0], 2.0f) << c.keys << ": the value itself stays";
  }
}

TEST_F(ParamTable, AFullTableRefusesTheRowAndKeepsItsOldLimit) {
  addBlock(3, 100, 40, {2, 1, 0});
  addBlock(52, 300, 40, std::vector<float>(12, 1.0f));
  for (int m = 1; m <= 10; ++m) setParamLimits(2, m, 0, 1);
  // Error 38 takes a key; the minimum is 2 again, so Down passes the check and the next
  // row is free to edit.
  ASSERT_TRUE(withKeys("Enter \"1\" Down Esc \"5\" Enter Esc Esc", parameterTable));
  EXPECT_EQ(programEngine().optimisationSettings.optParamCount, 10);
  EXPECT_EQ(findOptEntry(1, 1), -1);
  EXPECT_EQ(findOptEntry(1, 2), -1);
  EXPECT_GT(headlessToneCount(), 0);
}

TEST_F(ParamTable, BlocksWithoutParametersReportAndStayInTheBlockLoop) {
  addBlock(40, 100, 40, {1.0e38f});
  addBlock(3, 200, 40, {2, 1, 0});
  // Error 15 takes a key; then Right goes on to block 2.
  ASSERT_TRUE(withKeys("Enter Esc Right Enter \"1\" Enter Esc", parameterTable));
  ASSERT_EQ(programEngine().optimisationSettings.optParamCount, 1);
  EXPECT_EQ(entryAt(0).block, 2);
  EXPECT_EQ(optScreen.tableCursor, 2) << "the cursor is kept for the next call";
}

TEST_F(ParamTable, NothingHappensWithoutBlocks) {
  ASSERT_TRUE(withKeys("", parameterTable));
  EXPECT_EQ(programEngine().optimisationSettings.optParamCount, 0);
}

TEST_F(ParamTable, TheScreenUnderTheTableComesBack) {
  addBlock(3, 100, 40, {2, 1, 0});
  redrawDiagram();
  // Taken after the redraw, so that the block itself is part of the comparison.
  const std::vector<uint8_t> before = screenArea(0, 11, 639, 147);  // the diagram window
  ASSERT_TRUE(withKeys("Enter \"1\" Enter Esc", parameterTable));
  EXPECT_EQ(screenArea(0, 11, 639, 147), before);
}

}  // namespace
}  // namespace trox
