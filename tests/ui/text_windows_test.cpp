/*
 * Checks text windows, frames and pop-ups by reading back the cells, window limits and cursor of
 * the emulated console. Rectangles are given in screen coordinates, while the cursor and written
 * text count from the current window's corner. Console, screen state, recoding and pop-ups are
 * global, so the fixture resets all four before each test.
 */
#include "ui/text_windows.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "ui/cp866_text.h"
#include "ui/popups.h"
#include "ui/recoding.h"
#include "ui/screen_state.h"
#include "ui_test_support.h"

namespace trox {
namespace {

class TextWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    resetConsole();
    resetScreenState();
    resetRecoding();
    resetPopups();
  }
};

TEST_F(TextWindows, UnframedWindowIsOneRowShorterThanTheRectangle) {
  // Colours 15 on 1 pack into the attribute 0x1F, background in the high four bits.
  textFrameWindow(10, 5, 30, 12, 15, 1, false, 0);
  EXPECT_EQ(console.windowLeft, 10);
  EXPECT_EQ(console.windowTop, 5);
  EXPECT_EQ(console.windowRight, 30);
  EXPECT_EQ(console.windowBottom, 11);
  EXPECT_EQ(consoleCell(0, 10, 11).attr, 0x1F) << "last row of the window cleared in the colours";
  EXPECT_EQ(consoleCell(0, 10, 12).attr, 7) << "the rectangle's last row is left alone";
}

TEST_F(TextWindows, WriteAtPlacesTextRelativeToTheWindow) {
  window(10, 5, 30, 12);
  // Column 3, row 2 of a window at 10, 5 is screen column 10 + 3 - 1 = 12 and row 5 + 2 - 1 = 6.
  writeAt(3, 2, "ab");
  EXPECT_EQ(textRow(6, 12, 13), "ab");
  EXPECT_EQ(whereX(), 5) << "the cursor follows the text";
  EXPECT_EQ(whereY(), 2);
  writeAt(1, 1, 14, 1, "c");
  EXPECT_EQ(consoleCell(0, 10, 5).ch, 'c');
  EXPECT_EQ(consoleCell(0, 10, 5).attr, 0x1E) << "yellow on blue";
}

TEST_F(TextWindows, FramedWindowDrawsItsCornersByJoinsAndSetsTheInside) {
  struct Case {
    // A bit set: 1 turns the top corners into joins with a frame above, 2 the bottom ones with a
    // frame below, and 3 does both.
    int joins;
    const char* top;
    const char* bottom;
  };
  const Case cases[] = {
      {0, "╔═══╗", "╚═══╝"},
      {1, "╠═══╣", "╚═══╝"},
      {2, "╔═══╗", "╠═══╣"},
      {3, "╠═══╣", "╠═══╣"},
  };
  for (const Case& c : cases) {
    resetConsole();
    textFrameWindow(2, 3, 6, 7, 14, 1, true, c.joins);
    EXPECT_EQ(textRow(3, 2, 6), cp866(c.top)) << "joins " << c.joins;
    EXPECT_EQ(textRow(7, 2, 6), cp866(c.bottom)) << "joins " << c.joins;
    EXPECT_EQ(textRow(5, 2, 6), cp866("║   ║")) << "joins " << c.joins;
    EXPECT_EQ(consoleCell(0, 2, 7).attr, 0x1E) << "frame in the window's colours";
    // The window leaves out the frame's left column and top row but still covers its right column
    // and bottom row, so text that reaches those overwrites the frame.
    EXPECT_EQ(console.windowLeft, 3);
    EXPECT_EQ(console.windowTop, 4);
    EXPECT_EQ(console.windowRight, 6);
    EXPECT_EQ(console.windowBottom, 7);
    EXPECT_EQ(whereX(), 1);
    EXPECT_EQ(whereY(), 1);
  }
}

// Writing the cell at column 80, row 25 in the usual way scrolls the screen. The top corner would
// then leave row 1 and the bottom one would show up in row 24.
TEST_F(TextWindows, FramedWindowOverTheWholeScreenNeverScrollsIt) {
  textFrameWindow(1, 1, 80, 25, 15, 0, true, 0);
  EXPECT_EQ(textRow(1, 1, 2), cp866("╔═"));
  EXPECT_EQ(textRow(25, 79, 80), cp866("═╝"));
  EXPECT_EQ(textRow(24, 80, 80), cp866("║"));
}

TEST_F(TextWindows, FramedWindowRecodesItsFrameForTheDisplay) {
  recoding.displayCodePage = 3;
  textFrameWindow(2, 3, 6, 7, 14, 1, true, 0);
  EXPECT_EQ(consoleCell(0, 2, 3).ch, recodeByte(201, 3));
  EXPECT_EQ(consoleCell(0, 2, 5).ch, recodeByte(186, 3));
}

TEST_F(TextWindows, FullScreenFrameWritesTheLastCellWithoutScrolling) {
  drawTextFrame(1, 1, 80, 25, singleFrame);
  EXPECT_EQ(textRow(1), cp866("┌") + std::string(78, char(196)) + cp866("┐"));
  EXPECT_EQ(textRow(25), cp866("└") + std::string(78, char(196)) + cp866("┘"));
  EXPECT_EQ(textRow(13, 1, 1), cp866("│"));
  EXPECT_EQ(textRow(13, 80, 80), cp866("│"));
  EXPECT_EQ(textRow(13, 2, 79), std::string(78, ' '));
}

TEST_F(TextWindows, TextFrameKeepsTheCursorAndRefusesBadCorners) {
  gotoXY(7, 9);
  drawTextFrame(2, 2, 10, 5, doubleFrame);
  EXPECT_EQ(whereX(), 7);
  EXPECT_EQ(whereY(), 9);
  // In turn: left column 0, left equal to right, right past 80, top equal to bottom, and bottom
  // past 25.
  const int bad[][4] = {{0, 1, 5, 5}, {5, 1, 5, 5}, {1, 1, 81, 5}, {1, 3, 5, 3}, {1, 1, 5, 26}};
  for (const auto& b : bad) {
    resetConsole();
    drawTextFrame(b[0], b[1], b[2], b[3], doubleFrame);
    // Every row is read, since a frame drawn in part before the refusal would also be wrong.
    for (int row = 1; row <= 25; ++row)
      EXPECT_EQ(textRow(row), std::string(80, ' '))
          << b[0] << "," << b[1] << "," << b[2] << "," << b[3];
  }
}

// Columns 10 to 12 are only three wide, so the left side moves in to 11 and the right stays at 12.
// The rows 10 to 20 have room, and both ends move in.
TEST_F(TextWindows, FrameWindowPullsInOnlySidesWiderThanThree) {
  frameWindow(10, 10, 12, 20, doubleFrame);
  EXPECT_EQ(console.windowLeft, 11);
  EXPECT_EQ(console.windowRight, 12);
  EXPECT_EQ(console.windowTop, 11);
  EXPECT_EQ(console.windowBottom, 19);
}

TEST_F(TextWindows, PopupSavesTheScreenAndCloseRestoresItWithWindowAttributeAndCursor) {
  gotoXY(1, 1);
  writeText("under the pop-up");
  // A smaller window, a moved cursor and an unusual attribute make each restored value differ from
  // the defaults.
  window(5, 3, 60, 20);
  gotoXY(4, 6);
  setTextAttr(0x2A);
  // The corners are screen coordinates even though another window is active, and the last argument
  // is the save slot that closePopup must be given again.
  openPopup(1, 1, 30, 5, 15, 4, doubleFrame, 2);
  EXPECT_EQ(textRow(1, 1, 1), cp866("╔"));
  EXPECT_EQ(consoleCell(0, 1, 1).attr, 0x4F);
  EXPECT_EQ(console.windowLeft, 2);
  EXPECT_EQ(console.windowBottom, 4);
  writeText("inside");
  closePopup(2);
  EXPECT_EQ(textRow(1, 1, 16), "under the pop-up");
  EXPECT_EQ(console.windowLeft, 5);
  EXPECT_EQ(console.windowTop, 3);
  EXPECT_EQ(console.windowRight, 60);
  EXPECT_EQ(console.windowBottom, 20);
  EXPECT_EQ(whereX(), 4);
  EXPECT_EQ(whereY(), 6);
  EXPECT_EQ(textAttr(), 0x2A);
}

// Slot 4, column 81 and slot 0 are each refused; a right limit still at 80 shows that no window
// was set either.
TEST_F(TextWindows, PopupOutOfRangeDoesNothing) {
  writeText("screen");
  openPopup(1, 1, 30, 5, 15, 4, doubleFrame, 4);
  openPopup(1, 1, 81, 5, 15, 4, doubleFrame, 1);
  closePopup(0);
  EXPECT_EQ(textRow(1, 1, 6), "screen");
  EXPECT_EQ(console.windowRight, 80);
}

}  // namespace
}  // namespace trox
