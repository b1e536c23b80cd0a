// Block editing: picking with Left and Right, Del inside it, Enter into the parameter entry.
#include "editor/block_edit.h"

#include "editor_test_support.h"
#include "session/program_engine.h"

namespace trox {
namespace {

class BlockEditTest : public ::testing::Test {
 protected:
  void SetUp() override { startEditorForTest(); }
};

TEST_F(BlockEditTest, EmptyModelReportsError28) {
  EXPECT_TRUE(withKeys("Esc", blockEdit));
  EXPECT_FALSE(keyPressed());  // the error box took the key
}

TEST_F(BlockEditTest, DeletingTheOnlyBlockEndsTheEditing) {
  addBlock(3, 100, 50, {1, 1, 0});
  EXPECT_TRUE(withKeys("Del", blockEdit));
  EXPECT_EQ(blockCount(programEngine()), 0);
}

TEST_F(BlockEditTest, LeftAndRightWrapAndEnterEditsTheChosenBlock) {
  addBlock(3, 100, 50, {1, 1, 0});
  addBlock(3, 200, 50, {1, 1, 0});
  editor.selectedBlock = 1;
  // Left from block 1 wraps to block 2; its gain becomes 4.
  EXPECT_TRUE(withKeys("Left Enter \"4\" Enter", blockEdit));
  EXPECT_FLOAT_EQ(getBlock(programEngine(), 2).params[0], 4.0f);
  EXPECT_FLOAT_EQ(getBlock(programEngine(), 1).params[0], 1.0f);
  EXPECT_FALSE(programEngine().modelStore.modelSaved);
  EXPECT_EQ(editor.selectedBlock, 2);
  EXPECT_TRUE(graphics.active);  // back on the graphics screen
}

TEST_F(BlockEditTest, EscInTheEntryKeepsTheValues) {
  addBlock(3, 100, 50, {1, 2, 3});
  programEngine().modelStore.modelSaved = true;
  EXPECT_TRUE(withKeys("Enter \"9\" Esc", blockEdit));
  EXPECT_EQ(getBlock(programEngine(), 1).params, (std::vector<float>{1, 2, 3}));
  EXPECT_TRUE(programEngine().modelStore.modelSaved);
}

}  // namespace
}  // namespace trox
