/*
 * Tests text drawing in 8 x 8 cells, its recoding, its clipping to a box and the number shown in a
 * corner. Letters in the test font carry their own code as the bits of a row, so cellByte can tell
 * which character stands at a place.
 */
#include "ui/glyph_text.h"

#include <gtest/gtest.h>

#include "ui/cp866_text.h"
#include "ui_test_support.h"

namespace trox {
namespace {

using GlyphText = ToolkitTest;

TEST_F(GlyphText, DrawsOneGlyphPerCharacterEightPixelsApart) {
  drawText(10, 20, "AB");
  for (int row = 0; row < 8; ++row) {
    EXPECT_EQ(cellByte(10, 20 + row), 'A') << "row " << row;
    EXPECT_EQ(cellByte(18, 20 + row), 'B') << "row " << row;
  }
  EXPECT_EQ(litPixels(0, 0, 639, 19), 0);
  EXPECT_EQ(litPixels(0, 28, 639, 199), 0);
  EXPECT_EQ(litPixels(26, 20, 639, 27), 0);
}

TEST_F(GlyphText, RecodesCyrillicToGlyphCodes) {
  struct Case {
    const char* utf8;
    uint8_t glyph;
  };
  // Cyrillic letters shaped like Latin ones share their glyphs, so А gives 'A' and р gives 'p',
  // while Б and я have glyphs of their own.
  const Case cases[] = {
      {"А", 'A'}, {"Б", 128}, {"р", 'p'}, {"я", 174}, {"╔", 201}, {"7", '7'},
  };
  for (const Case& c : cases) {
    drawText(0, 0, cp866(c.utf8));
    EXPECT_EQ(cellByte(0, 0), c.glyph) << c.utf8;
  }
}

TEST_F(GlyphText, ReplacesTheCellInCopyModeAndInvertsInModeFour) {
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) putPixel(int16_t(x), int16_t(y), 1);
  drawText(0, 0, " ");
  EXPECT_EQ(litPixels(0, 0, 7, 7), 0) << "the blank clears its cell";
  drawTextMode(0, 10, notPut, "A");
  EXPECT_EQ(cellByte(0, 10), uint8_t(~'A'));
}

TEST_F(GlyphText, BoxClearsClipsAndPutsThePreviousViewPortBack) {
  // This line crosses the box's right edge at x 119: the part inside must go and the part from 120
  // on must stay.
  for (int x = 100; x <= 140; ++x) putPixel(int16_t(x), 52, 1);
  setViewPort(5, 6, 600, 190, false);
  // Nothing here moves the drawing point to (63, 33), so finding it there afterwards shows that
  // the call sets it from this cursor.
  screenState.cursorX = 63;
  screenState.cursorY = 33;
  drawTextInBox(100, 50, 119, 59, "ABC");
  ViewPort v = getViewSettings();
  EXPECT_EQ(v.x1, 5);
  EXPECT_EQ(v.y1, 6);
  EXPECT_EQ(v.x2, 600);
  EXPECT_FALSE(v.clip);
  EXPECT_EQ(getX(), 63);
  EXPECT_EQ(getY(), 33);
  EXPECT_EQ(cellByte(100, 50), 'A');
  EXPECT_EQ(cellByte(108, 50), 'B');
  // C is 0x43, .#....## in pixels; it starts at 116, so only its first four pixels fit up to 119.
  EXPECT_EQ(pixelRow(50, 116, 123), ".#......") << "C is cut at the box's right edge";
  EXPECT_EQ(pixelRow(52, 116, 140), ".#.." + std::string(21, '#')) << "outside the box stays";
}

TEST_F(GlyphText, NumberInCornerStaysUntilAKeyAndLeavesNoTrace) {
  setViewPort(0, 0, 639, 199, true);
  putPixel(600, 195, 1);
  keys.check([] {
        EXPECT_EQ(cellByte(516, 189), '-');
        EXPECT_EQ(cellByte(524, 189), '7');
        EXPECT_EQ(pixelAt(600, 195), 0);
      })
      .key('x');
  ASSERT_TRUE(runsToEnd([] { showNumberInCorner(-7); }));
  // The single lit pixel is the one set at (600, 195), so the number itself is gone.
  EXPECT_EQ(litPixels(500, 189, 639, 199), 1);
  EXPECT_EQ(pixelAt(600, 195), 1);
  EXPECT_EQ(files.memoryInUse, 0u);
}

}  // namespace
}  // namespace trox
