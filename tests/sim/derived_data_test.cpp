/*
 * Checks what discarding the derived data leaves behind, once after a started run and once on a
 * model that was never prepared. Model, prepared data, run state and hooks are global, so each
 * test begins with a reset.
 */
#include "sim/derived_data.h"

#include <gtest/gtest.h>

#include "model/model_store.h"
#include "sim/prepare.h"
#include "sim/run.h"
#include "sim_test_support.h"

namespace trox {
namespace {

int frequencyDiscards = 0;

TEST(DerivedData, DiscardFreesEverythingAndMarksModelChanged) {
  resetSimulationForTest();
  addBlock(3, {1, 1, 0}, addBlock(13, {1}));
  startRun(true, false);
  ASSERT_TRUE(runState.runStarted);
  modelStore.modelSaved = true;
  modelStore.modelChanged = false;
  frequencyDiscards = 0;
  // The lambda captures nothing, so its count lives at namespace scope.
  derivedDataHooks.discardFrequencyData = [] { ++frequencyDiscards; };
  discardDerivedData();
  // Unhooked at once, so that discards in later tests do not count here.
  derivedDataHooks.discardFrequencyData = nullptr;
  EXPECT_TRUE(modelStore.modelChanged);
  EXPECT_FALSE(modelStore.modelSaved);
  EXPECT_FALSE(preparedModel.modelPrepared);
  EXPECT_FALSE(runState.runStarted);
  EXPECT_EQ(runState.recordedCount, 0);
  EXPECT_TRUE(preparedModel.evalOrder.empty());
  EXPECT_TRUE(preparedModel.stateBlockList.empty());
  EXPECT_TRUE(runState.blockOutputs.empty());
  EXPECT_TRUE(runState.workArea.empty());
  EXPECT_TRUE(runState.resultStore.points.empty());
  EXPECT_EQ(frequencyDiscards, 1);
  // Starts at -1, so the 0 expected below must have been written by resultColumn.
  int rows = -1;
  EXPECT_EQ(resultColumn(1, rows), nullptr);
  EXPECT_EQ(rows, 0);
}

TEST(DerivedData, DiscardWithNothingAllocatedOnlyChangesFlags) {
  resetSimulationForTest();
  discardDerivedData();
  EXPECT_TRUE(modelStore.modelChanged);
  EXPECT_FALSE(modelStore.modelSaved);
  EXPECT_FALSE(preparedModel.modelPrepared);
}

}  // namespace
}  // namespace trox
