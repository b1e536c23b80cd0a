/*
 * Checks text drawing in graphics mode by comparing the screen with the built-in 8 x 8 glyphs, or,
 * for the small font, by measuring the area that lights up. Size, direction, justification and the
 * current position are varied one at a time, each on a freshly reset screen.
 */
#include <gtest/gtest.h>

#include "platform_test_support.h"

namespace trox {
namespace {

// True when the 8 x 8 glyph of ch is drawn at (x, y), scaled by n.
bool glyphDrawnAt(uint8_t ch, int x, int y, int n = 1) {
  const uint8_t* glyph = builtinGlyph8x8(ch);
  for (int row = 0; row < 8 * n; ++row)
    for (int col = 0; col < 8 * n; ++col) {
      // Dividing by n maps a screen pixel back to its glyph pixel; the top bit of a glyph row is
      // the leftmost pixel.
      bool lit = glyph[row / n] & (0x80 >> (col / n));
      // Dark glyph pixels must be dark on screen too. The row length of 640 limits this check to
      // the high-resolution mode.
      if ((graphics.pixels[(y + row) * 640 + x + col] != 0) != lit) return false;
    }
  return true;
}

TEST(TextGraphics, DefaultFontDrawsGlyphsSideBySide) {
  startHiResForTest();
  outTextXY(16, 20, "A\x8F");  // Latin A and Cyrillic Я
  EXPECT_TRUE(glyphDrawnAt('A', 16, 20));
  EXPECT_TRUE(glyphDrawnAt(0x8F, 24, 20));
  EXPECT_EQ(textWidth("abc"), 24);
  EXPECT_EQ(textHeight("abc"), 8);
}

TEST(TextGraphics, SizeScalesTheBitmapFont) {
  startHiResForTest();
  setTextStyle(defaultFont, horizDir, 2);
  outTextXY(0, 0, "W");
  EXPECT_TRUE(glyphDrawnAt('W', 0, 0, 2));
  EXPECT_EQ(textWidth("WW"), 32);
}

TEST(TextGraphics, JustificationMovesTheAnchor) {
  struct Case {
    uint8_t h, v;
    // AB is 16 pixels wide and 8 high, so centring moves it left by 8 or up by 4, and right or
    // bottom alignment by the full 16 or 8.
    int left, top;  // where the text "AB" anchored at (100, 50) starts
  } cases[] = {
      {leftText, topText, 100, 50},    {centreText, topText, 92, 50},
      {rightText, topText, 84, 50},    {leftText, centreText, 100, 46},
      {leftText, bottomText, 100, 42},
  };
  for (const Case& c : cases) {
    // Resetting also clears the text left by the previous case.
    startHiResForTest();
    setTextJustify(c.h, c.v);
    outTextXY(100, 50, "AB");
    EXPECT_TRUE(glyphDrawnAt('A', c.left, c.top)) << int(c.h) << "/" << int(c.v);
    EXPECT_TRUE(glyphDrawnAt('B', c.left + 8, c.top)) << int(c.h) << "/" << int(c.v);
  }
}

TEST(TextGraphics, VerticalTextReadsUpwards) {
  startHiResForTest();
  setTextStyle(defaultFont, vertDir, 1);
  outTextXY(50, 100, "I");
  const uint8_t* glyph = builtinGlyph8x8('I');
  // The glyph's pixel (col, row) lands at (50 + row, 100 - col).
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col)
      EXPECT_EQ(getPixel(int16_t(50 + row), int16_t(100 - col)),
                (glyph[row] & (0x80 >> col)) ? 1 : 0)
          << col << "," << row;
}

TEST(TextGraphics, OutTextAdvancesOnlyLeftJustifiedHorizontalText) {
  startHiResForTest();
  moveTo(10, 10);
  outText("abc");
  // Three characters of 8 pixels move x from 10 to 34; the centred text afterwards leaves it
  // there.
  EXPECT_EQ(getX(), 34);
  setTextJustify(centreText, topText);
  outText("abc");
  EXPECT_EQ(getX(), 34);
}

TEST(TextGraphics, SmallFontScalesWithSizeAndTurns) {
  startHiResForTest();
  setTextStyle(smallFont, horizDir, 4);
  // Measured at size 4 as the reference for the box below and for the doubled size later.
  int16_t width4 = textWidth("0.5"), height4 = textHeight("0.5");
  EXPECT_EQ(height4, 7);
  outTextXY(100, 100, "0.5");
  int lit = countLitPixels();
  EXPECT_GT(lit, 10);
  // Everything drawn lies in the text's box.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 640; ++x)
      if (getPixel(int16_t(x), int16_t(y))) {
        // Three extra rows below the nominal height are allowed.
        EXPECT_TRUE(x >= 100 && x <= 100 + width4 && y >= 100 && y <= 100 + height4 + 3)
            << x << "," << y;
      }
  setTextStyle(smallFont, horizDir, 8);
  // Doubling the size doubles the width to within one pixel, which leaves room for rounding.
  EXPECT_NEAR(textWidth("0.5"), 2 * width4, 1);
  EXPECT_EQ(textHeight("0.5"), 14);
  clearDevice();
  setTextStyle(smallFont, vertDir, 4);
  outTextXY(100, 100, "0.5");
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 640; ++x)
      if (getPixel(int16_t(x), int16_t(y))) {
        // Turned text runs upwards from the anchor, so the width now limits y and the height
        // limits x.
        EXPECT_TRUE(y <= 100 && y >= 100 - width4 && x >= 100 && x <= 100 + height4 + 3)
            << x << "," << y;
      }
}

TEST(TextGraphics, UnknownFontIsRefused) {
  startHiResForTest();
  setTextStyle(1, horizDir, 1);
  // The refused style reports an error and leaves the default font selected.
  EXPECT_EQ(graphResult(), grInvalidFont);
  EXPECT_EQ(graphics.font, defaultFont);
}

}  // namespace
}  // namespace trox
