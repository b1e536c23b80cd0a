/*
 * Checks the bitmap fonts, the reader of PSF font data and the stroke font, mostly by how much a
 * glyph draws and not by its exact shape.
 */
#include "platform/fonts.h"

#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/screen.h"

namespace trox {
namespace {

// Each byte is one row of eight pixels, so the count of set bits is the count of lit pixels.
int litBits(const uint8_t* glyph, int rows) {
  int count = 0;
  for (int i = 0; i < rows; ++i) count += __builtin_popcount(glyph[i]);
  return count;
}

TEST(Fonts, BitmapFontsHoldCp866Glyphs) {
  EXPECT_EQ(litBits(builtinGlyph8x8(' '), 8), 0);
  EXPECT_EQ(litBits(textGlyph8x16(' '), 16), 0);
  for (uint8_t ch : {uint8_t('A'), uint8_t(0x80), uint8_t(0xEF), uint8_t(0xC9)}) {
    EXPECT_GT(litBits(builtinGlyph8x8(ch), 8), 4) << int(ch);
    EXPECT_GT(litBits(textGlyph8x16(ch), 16), 4) << int(ch);
  }
  // The double-line corner 0xC9 reaches the right edge of its cell, so frames join.
  EXPECT_TRUE(textGlyph8x16(0xCD)[7] == 0xFF || textGlyph8x16(0xCD)[8] == 0xFF);
}

TEST(Fonts, PsfReaderChecksMagicAndHeight) {
  // A 4-byte header, two magic bytes and the height 8 in the last one, then 256 glyphs of 8 bytes.
  uint8_t data[4 + 256 * 8] = {0x36, 0x04, 0, 8};
  data[4 + 'x' * 8] = 0x5A;
  EXPECT_EQ(psfGlyph(data, sizeof data, 8, 'x')[0], 0x5A);
  EXPECT_EQ(psfGlyph(data, sizeof data, 16, 'x'), nullptr);
  // 100 bytes cannot hold the 2052 that the header calls for.
  EXPECT_EQ(psfGlyph(data, 100, 8, 'x'), nullptr);
  data[0] = 0;
  EXPECT_EQ(psfGlyph(data, sizeof data, 8, 'x'), nullptr);
}

TEST(Fonts, StrokeFontCoversPrintableAscii) {
  EXPECT_EQ(strokeGlyph(' ').pointCount, 0);
  for (int ch = '!'; ch <= '~'; ++ch) {
    const StrokeGlyph& glyph = strokeGlyph(uint8_t(ch));
    // A stroke needs at least two points.
    EXPECT_GT(glyph.pointCount, 1) << char(ch);
    EXPECT_LT(glyph.left, glyph.right) << char(ch);
  }
  EXPECT_EQ(strokeGlyph(0xC9).pointCount, 0) << "outside ASCII: blank";
}

}  // namespace
}  // namespace trox
