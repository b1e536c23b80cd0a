/*
 * Checks the graphics cursor by counting lit pixels and comparing whole screens. Drawing it twice
 * must leave nothing behind, and the blinking wait must end with the cursor drawn as on entry. The
 * steps queued in keys play out while the code under test waits.
 */
#include "ui/cursor.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/keyboard.h"
#include "ui_test_support.h"

namespace trox {
namespace {

using Cursor = ToolkitTest;

std::vector<uint8_t> pixels() { return {graphics.pixels, graphics.pixels + 640 * 200}; }

TEST_F(Cursor, PictureAtItsOffsetAndTheInvertedPointCancelOnTheSecondCall) {
  struct Case {
    uint8_t kind;
    int dx, dy;
  };
  // dx and dy lead from the cursor point to the picture's top-left corner. The picture fills 9 x 5
  // = 45 pixels; kind 0 darkens one of them again, which leaves 44.
  const Case cases[] = {{0, -4, -2}, {1, -3, -3}, {2, 0, -3}, {3, -3, 0}, {4, -3, -3}};
  for (const Case& c : cases) {
    resetGraphics();
    initGraph(cgaDriver, cgaHiMode);
    screenState.cursorKind = c.kind;
    toggleCursor();
    int x = screenState.cursorX + c.dx, y = screenState.cursorY + c.dy;
    EXPECT_EQ(litPixels(x, y, x + 8, y + 4), c.kind == 0 ? 44 : 45) << int(c.kind);
    EXPECT_EQ(litPixels(0, 0, 639, 199), litPixels(x, y, x + 8, y + 4)) << int(c.kind);
    toggleCursor();
    EXPECT_EQ(litPixels(0, 0, 639, 199), 0) << int(c.kind);
  }
}

TEST_F(Cursor, KindZeroAlsoInvertsTheCursorPoint) {
  toggleCursor();
  EXPECT_EQ(pixelAt(screenState.cursorX, screenState.cursorY), 0)
      << "the picture lights the point and its inversion darkens it again";
  EXPECT_EQ(pixelAt(screenState.cursorX - 4, screenState.cursorY - 2), 1);
}

TEST_F(Cursor, BlinkingEndsInTheEntryStateAndLeavesTheKeyUnread) {
  toggleCursor();
  std::vector<uint8_t> shown = pixels();
  keys.idle(210).check([&] { EXPECT_NE(pixels(), shown) << "dark phase"; }).idle(40).key('k');
  ASSERT_TRUE(runsToEnd([] { waitKeyBlinking(); }));
  EXPECT_EQ(pixels(), shown);
  EXPECT_TRUE(keyPressed());
}

}  // namespace
}  // namespace trox
