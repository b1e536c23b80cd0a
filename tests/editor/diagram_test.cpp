// The diagram editor: redraw with clipping, showBlock, the cursor moves and scrolling,
// the block under the cursor and Del with its question.
#include "editor/diagram.h"

#include "editor_test_support.h"
#include "platform/bios_keys.h"
#include "session/program_engine.h"

namespace trox {
namespace {

class DiagramTest : public ::testing::Test {
 protected:
  void SetUp() override { startEditorForTest(); }

  static bool lit(int x, int y) { return getPixel(int16_t(x), int16_t(y)) != 0; }
};

TEST_F(DiagramTest, RedrawClipsBlocksAndSegmentsAtTheWindowEdges) {
  addBlock(3, -10, 40);   // crosses the left edge
  addBlock(3, 300, 140);  // crosses the bottom edge above the palette
  appendLink(programEngine(), LinkSegment{-50, 100, 100, 100, 1, directionRight});
  appendLink(programEngine(),
             LinkSegment{-80, 120, -20, 120, 1, directionRight});  // wholly outside
  cursorAt(400, 30);
  redrawDiagram();
  EXPECT_FALSE(lit(0, 40));  // left of the frame
  EXPECT_TRUE(lit(2, 40));   // the picture's top edge inside the window
  EXPECT_TRUE(lit(20, 40));
  EXPECT_TRUE(lit(310, 140));
  EXPECT_FALSE(lit(310, 149));  // between the panel line and the palette box
  EXPECT_TRUE(lit(1, 149));     // the frame stays
  EXPECT_FALSE(lit(0, 100));
  EXPECT_TRUE(lit(2, 100));
  EXPECT_TRUE(lit(90, 100));
  for (int x = 2; x < 20; ++x) EXPECT_FALSE(lit(x, 120)) << x;
}

TEST_F(DiagramTest, ShowBlockMovesTheOriginByHalfWindows) {
  struct Case {
    int x, y;
    int16_t originX, originY;
  };
  const Case cases[] = {{700, 200, 636, 136}, {-5, 50, -318, 0}, {100, 20, 0, 0}};
  for (const Case& c : cases) {
    ViewOrigin o = originShowing(c.x, c.y, 318, 68);
    EXPECT_EQ(o.x, c.originX) << c.x << "," << c.y;
    EXPECT_EQ(o.y, c.originY) << c.x << "," << c.y;
  }
  const int n = addBlock(3, 700, 200);
  showBlock(n, 3);
  EXPECT_EQ(programEngine().modelStore.originX, 636);
  EXPECT_EQ(programEngine().modelStore.originY, 136);
  EXPECT_TRUE(lit(64, 64));  // the block's corner on the screen
}

TEST_F(DiagramTest, ShowBlockBlinksUntilAKeyAndLeavesItWaiting) {
  const int n = addBlock(3, 100, 50);
  pressKeys("Enter");
  showBlock(n, 2);
  EXPECT_TRUE(keyPressed());
  EXPECT_EQ(readKey(), biosKey("Enter").ch);
  EXPECT_TRUE(lit(100, 50));  // drawn normally at the end
  EXPECT_FALSE(lit(105, 55));
}

TEST_F(DiagramTest, CursorKeysMoveByStepsAndStayInTheWindow) {
  cursorAt(100, 60);
  runKeys("Right Up");
  EXPECT_EQ(screenState.cursorX, 110);
  EXPECT_EQ(screenState.cursorY, 57);
  runKeys("\"62\"");  // the digit keys move one pixel
  EXPECT_EQ(screenState.cursorX, 111);
  EXPECT_EQ(screenState.cursorY, 58);
  cursorAt(5, 60);
  runKeys("Left");  // empty model: nothing to scroll to, the move is refused
  EXPECT_EQ(screenState.cursorX, 5);
  runKeys("Home End PgUp PgDn");
  EXPECT_EQ(programEngine().modelStore.originX, 0);
  EXPECT_EQ(programEngine().modelStore.originY, 0);
}

TEST_F(DiagramTest, ScrollingRefusesViewsWithoutBlocks) {
  addBlock(3, 100, 50);
  cursorAt(635, 60);
  runKeys("Right");
  EXPECT_EQ(programEngine().modelStore.originX, 0);
  EXPECT_EQ(screenState.cursorX, 635);
  addBlock(3, 700, 50);
  runKeys("Right");
  EXPECT_EQ(programEngine().modelStore.originX, 318);
  EXPECT_EQ(screenState.cursorX, 635 - 318 + 10);  // the cursor keeps its model position
  runKeys("Home");
  EXPECT_EQ(programEngine().modelStore.originX, 0);
}

TEST_F(DiagramTest, BlockUnderCursorIsTheFirstContainingTheCursor) {
  addBlock(3, 100, 50);
  addBlock(3, 120, 50);
  struct Case {
    int x, y, block;
  };
  const Case cases[] = {{100, 50, 1}, {130, 65, 1}, {131, 60, 2},
                        {150, 65, 2}, {151, 60, 0}, {110, 66, 0}};
  for (const Case& c : cases) {
    cursorAt(c.x, c.y);
    EXPECT_EQ(blockUnderCursor(), c.block) << c.x << "," << c.y;
  }
  cursorAt(110, 55);
  pen.penActive = true;
  EXPECT_EQ(blockUnderCursor(), 0);
  pen.penActive = false;
}

TEST_F(DiagramTest, DelAsksAndNKeepsTheBlockAnyOtherKeyDeletes) {
  addBlock(13, 20, 50);
  addBlock(3, 100, 50, {}, 1);
  addBlock(43, 200, 50, {}, 2);
  appendLink(programEngine(), LinkSegment{50, 57, 100, 57, 1, directionRight});
  appendLink(programEngine(), LinkSegment{130, 57, 200, 57, 2, directionRight});
  programEngine().modelStore.resultBlock[0] = 3;
  cursorAt(110, 55);
  const bool soundBefore = screenState.soundOn;
  runKeys("Del \"n\"");
  EXPECT_EQ(blockCount(programEngine()), 3);
  runKeys("Del Enter");
  ASSERT_EQ(blockCount(programEngine()), 2);
  EXPECT_EQ(getBlock(programEngine(), 2).type, 43);
  EXPECT_EQ(getBlock(programEngine(), 2).input1, 0);  // its feeder went away
  ASSERT_EQ(linkCount(programEngine()), 1);
  EXPECT_EQ(programEngine().modelStore.links[0].sourceBlock, 1);
  EXPECT_EQ(programEngine().modelStore.resultBlock[0], 2);
  EXPECT_EQ(screenState.soundOn, soundBefore);  // two Del presses switched it twice
  EXPECT_FALSE(lit(110, 50));                   // redrawn without the block
}

TEST_F(DiagramTest, InsSwitchesTheSound) {
  const bool before = screenState.soundOn;
  runKeys("Ins");
  EXPECT_NE(screenState.soundOn, before);
  runKeys("Ins");
  EXPECT_EQ(screenState.soundOn, before);
}

}  // namespace
}  // namespace trox
