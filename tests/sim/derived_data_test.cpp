#include "sim/derived_data.h"

#include <gtest/gtest.h>

#include "model/model_store.h"
#include "session/program_engine.h"
#include "sim/prepare.h"
#include "sim/recording.h"
#include "sim/run.h"
#include "sim_test_support.h"

namespace trox {
namespace {

// A model run once, with frequency labels built and the model flags as after a save.
Engine& ranEngine() {
  resetSimulationForTest();
  Engine& engine = programEngine();
  addBlock(3, {1, 1, 0}, addBlock(13, {1}));
  startRun(engine, true, false);
  engine.tfLabels.labels.resize(2);
  engine.modelStore.modelSaved = true;
  engine.modelStore.modelChanged = false;
  return engine;
}

void expectNothingDerived(Engine& engine) {
  EXPECT_FALSE(engine.preparedModel.modelPrepared);
  EXPECT_FALSE(engine.runState.runStarted);
  EXPECT_EQ(engine.runState.recordedCount, 0);
  EXPECT_TRUE(engine.preparedModel.evalOrder.empty());
  EXPECT_TRUE(engine.preparedModel.stateBlockList.empty());
  EXPECT_TRUE(engine.runState.blockOutputs.empty());
  EXPECT_TRUE(engine.runState.workArea.empty());
  EXPECT_TRUE(engine.runState.resultStore.points.empty());
  EXPECT_TRUE(engine.tfLabels.labels.empty());
  int rows = -1;
  EXPECT_EQ(resultColumn(engine, 1, rows), nullptr);
  EXPECT_EQ(rows, 0);
}

TEST(DerivedData, DiscardFreesEverythingAndKeepsTheModelFlags) {
  Engine& engine = ranEngine();
  ASSERT_TRUE(engine.runState.runStarted);
  discardDerivedData(engine);
  expectNothingDerived(engine);
  EXPECT_FALSE(engine.modelStore.modelChanged);
  EXPECT_TRUE(engine.modelStore.modelSaved);
}

TEST(DerivedData, MarkingTheModelChangedAlsoDiscards) {
  Engine& engine = ranEngine();
  markModelChanged(engine);
  expectNothingDerived(engine);
  EXPECT_TRUE(engine.modelStore.modelChanged);
  EXPECT_FALSE(engine.modelStore.modelSaved);
}

TEST(DerivedData, PreparingAndRunningNeverTouchTheModelFlags) {
  Engine& engine = ranEngine();
  addBlock(2, {1, 0}, 1);  // a new block: preparation builds the order anew
  engine.modelStore.modelSaved = true;
  ASSERT_TRUE(prepareModel(engine));
  startRun(engine, true, false);
  EXPECT_TRUE(engine.modelStore.modelSaved);
  EXPECT_FALSE(engine.modelStore.modelChanged);
}

}  // namespace
}  // namespace trox
