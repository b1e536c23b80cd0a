#include "model/model_store.h"

#include <gtest/gtest.h>

#include "engine/model_edits.h"
#include "session/program_engine.h"

namespace trox {
namespace {

BlockNode block(int type, int input1 = 0, int input2 = 0) {
  BlockNode node;
  node.type = static_cast<int16_t>(type);
  node.input1 = static_cast<int16_t>(input1);
  node.input2 = static_cast<int16_t>(input2);
  return node;
}

LinkSegment lineFrom(int source) {
  LinkSegment s;
  s.sourceBlock = static_cast<int16_t>(source);
  return s;
}

class ModelStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { resetModel(programEngine()); }
};

TEST_F(ModelStoreTest, DeletingOnlyBlockEmptiesModelAndItsLines) {
  appendBlock(programEngine(), block(13));
  appendLink(programEngine(), lineFrom(1));
  appendLink(programEngine(), lineFrom(1));
  deleteBlock(programEngine(), 1);
  EXPECT_EQ(blockCount(programEngine()), 0);
  EXPECT_EQ(linkCount(programEngine()), 0);
}

TEST_F(ModelStoreTest, DeletingMiddleBlockRenumbersEveryReference) {
  appendBlock(programEngine(), block(13));
  appendBlock(programEngine(), block(13));
  appendBlock(programEngine(), block(13));
  appendBlock(programEngine(), block(24, 5, 3));  // input1 from 5, input2 from 3
  appendBlock(programEngine(), block(43, 1));
  appendLink(programEngine(), lineFrom(3));
  appendLink(programEngine(), lineFrom(5));
  appendLink(programEngine(), lineFrom(2));
  programEngine().modelStore.resultBlock[0] = 3;
  programEngine().modelStore.resultBlock[1] = 4;

  deleteBlock(programEngine(), 3);

  ASSERT_EQ(blockCount(programEngine()), 4);
  EXPECT_EQ(getBlock(programEngine(), 3).type, 24);
  EXPECT_EQ(getBlock(programEngine(), 3).input1, 4);
  EXPECT_EQ(getBlock(programEngine(), 3).input2, 0);
  EXPECT_EQ(getBlock(programEngine(), 4).input1, 1);
  EXPECT_EQ(programEngine().modelStore.resultBlock[0], 0);
  EXPECT_EQ(programEngine().modelStore.resultBlock[1], 3);
  ASSERT_EQ(linkCount(programEngine()), 2);
  EXPECT_EQ(programEngine().modelStore.links[0].sourceBlock, 4);
  EXPECT_EQ(programEngine().modelStore.links[1].sourceBlock, 2);
}

TEST_F(ModelStoreTest, SwitchedOffWindowFollowsItsBlock) {
  for (int i = 0; i < 3; ++i) appendBlock(programEngine(), block(13));
  programEngine().modelStore.resultBlock[0] = -3;
  programEngine().modelStore.resultBlock[1] = -2;
  deleteBlock(programEngine(), 2);
  EXPECT_EQ(programEngine().modelStore.resultBlock[0], -2);
  EXPECT_EQ(programEngine().modelStore.resultBlock[1], 0);
}

TEST_F(ModelStoreTest, ClearModelForgetsBlocksLinesAndWindows) {
  appendBlock(programEngine(), block(13));
  appendLink(programEngine(), lineFrom(1));
  programEngine().modelStore.resultBlock[0] = 1;
  clearModel(programEngine());
  EXPECT_EQ(blockCount(programEngine()), 0);
  EXPECT_EQ(linkCount(programEngine()), 0);
  EXPECT_EQ(programEngine().modelStore.resultBlock[0], 0);
}

TEST_F(ModelStoreTest, BadBlockNumberIsAnInternalError) {
  EXPECT_DEATH(getBlock(programEngine(), 1), "");
}

}  // namespace
}  // namespace trox
