/*
 * Checks the shared modelStore through its append, delete, clear and lookup functions. Blocks are
 * numbered from 1, and inputs, line sources and window entries refer to them by that number, so a
 * deletion has to rewrite those references. The state is global, hence the reset before each test.
 */
#include "model/model_store.h"

#include <gtest/gtest.h>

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
  void SetUp() override { resetModel(); }
};

TEST_F(ModelStoreTest, DeletingOnlyBlockEmptiesModelAndItsLines) {
  appendBlock(block(13));
  appendLink(lineFrom(1));
  appendLink(lineFrom(1));
  deleteBlock(1);
  EXPECT_EQ(blockCount(), 0);
  EXPECT_EQ(linkCount(), 0);
}

TEST_F(ModelStoreTest, DeletingMiddleBlockRenumbersEveryReference) {
  appendBlock(block(13));
  appendBlock(block(13));
  appendBlock(block(13));
  appendBlock(block(24, 5, 3));  // input1 from 5, input2 from 3
  appendBlock(block(43, 1));
  appendLink(lineFrom(3));
  appendLink(lineFrom(5));
  appendLink(lineFrom(2));
  modelStore.resultBlock[0] = 3;
  modelStore.resultBlock[1] = 4;

  // Blocks 4 and 5 move down to 3 and 4. References above 3 drop by one (input1 5 to 4, line
  // source 5 to 4, window 4 to 3), those below stay, and those equal to 3 become 0, except that a
  // line from block 3 is removed.
  deleteBlock(3);

  ASSERT_EQ(blockCount(), 4);
  EXPECT_EQ(getBlock(3).type, 24);
  EXPECT_EQ(getBlock(3).input1, 4);
  EXPECT_EQ(getBlock(3).input2, 0);
  EXPECT_EQ(getBlock(4).input1, 1);
  EXPECT_EQ(modelStore.resultBlock[0], 0);
  EXPECT_EQ(modelStore.resultBlock[1], 3);
  ASSERT_EQ(linkCount(), 2);
  EXPECT_EQ(modelStore.links[0].sourceBlock, 4);
  EXPECT_EQ(modelStore.links[1].sourceBlock, 2);
}

TEST_F(ModelStoreTest, SwitchedOffWindowKeepsItsNegativeNumber) {
  for (int i = 0; i < 3; ++i) appendBlock(block(13));
  modelStore.resultBlock[0] = -3;
  deleteBlock(1);
  EXPECT_EQ(modelStore.resultBlock[0], -3);
}

TEST_F(ModelStoreTest, ClearModelForgetsBlocksLinesAndWindows) {
  appendBlock(block(13));
  appendLink(lineFrom(1));
  modelStore.resultBlock[0] = 1;
  clearModel();
  EXPECT_EQ(blockCount(), 0);
  EXPECT_EQ(linkCount(), 0);
  EXPECT_EQ(modelStore.resultBlock[0], 0);
}

TEST_F(ModelStoreTest, BadBlockNumberIsAnInternalError) {
  // The store is empty here, so even number 1 is out of range. The empty pattern accepts whatever
  // the dying process prints.
  EXPECT_DEATH(getBlock(1), "");
}

}  // namespace
}  // namespace trox
