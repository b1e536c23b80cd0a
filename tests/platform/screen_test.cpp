/*
 * Checks how a screen snapshot becomes 0xRRGGBB pixels. Each test sets up a mode, draws, and
 * renders either in real pixels or at window size, where the picture is stretched to 640 x 400.
 * Graphics palettes, text attributes, the font and the cursor all show up in the result.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform_test_support.h"

namespace trox {
namespace {

// Takes the snapshot at the moment of the call. The size is asked for first because the buffer
// must hold width times height pixels before rendering fills it.
std::vector<uint32_t> render(bool realPixels, int& width, int& height) {
  Screen screen = currentScreen();
  renderSize(screen, realPixels, width, height);
  std::vector<uint32_t> rgb(size_t(width) * height);
  renderScreen(screen, realPixels, rgb.data());
  return rgb;
}

TEST(Screen, HiResGraphicsInRealPixelsAndDoubledLines) {
  startHiResForTest();
  putPixel(3, 2, 1);
  int width, height;
  std::vector<uint32_t> real = render(true, width, height);
  ASSERT_EQ(width, 640);
  ASSERT_EQ(height, 200);
  EXPECT_EQ(real[2 * 640 + 3], 0xFFFFFFu);
  EXPECT_EQ(real[2 * 640 + 4], 0u);
  std::vector<uint32_t> window = render(false, width, height);
  ASSERT_EQ(height, 400);
  EXPECT_EQ(window[4 * 640 + 3], 0xFFFFFFu);
  EXPECT_EQ(window[5 * 640 + 3], 0xFFFFFFu);
  EXPECT_EQ(window[6 * 640 + 3], 0u);
}

TEST(Screen, FourColourPalettesAndBackground) {
  struct Case {
    int16_t mode;
    uint32_t colour3;
  } cases[] = {{0, 0xFFFF55}, {1, 0xFFFFFF}, {2, 0xAA5500}, {3, 0xAAAAAA}};
  for (const Case& c : cases) {
    startHiResForTest();
    setGraphMode(c.mode);
    // The background colour replaces colour 0 only, so colour 3 still comes from the palette.
    setBkColor(1);
    putPixel(0, 0, 3);
    int width, height;
    std::vector<uint32_t> real = render(true, width, height);
    ASSERT_EQ(width, 320);
    EXPECT_EQ(real[0], c.colour3) << "palette " << c.mode;
    EXPECT_EQ(real[1], 0x0000AAu) << "background blue, palette " << c.mode;
    std::vector<uint32_t> window = render(false, width, height);
    // Index 641 is column 1 of row 1, the far corner of the block that pixel (0, 0) grows into.
    EXPECT_EQ(window[641], c.colour3) << "2 x 2 in the window";
  }
}

TEST(Screen, TextCellsUseTheFontAndAttributeColours) {
  resetPlatformForTest();
  restoreCrtMode();
  setTextAttr(0x1E);
  gotoXY(2, 1);
  writeText("\xDB");  // the full block: every pixel in the foreground
  // Bit 0x20 in the start line is the BIOS way to switch the cursor off, which keeps it out of the
  // picture.
  setCursorShape(0x20, 0);
  int width, height;
  std::vector<uint32_t> rgb = render(true, width, height);
  ASSERT_EQ(width, 640);
  ASSERT_EQ(height, 400);
  // Cell 2 starts at x 8 in 8 x 16 cells; this and the next check look inside it and at its bottom
  // right corner.
  EXPECT_EQ(rgb[8 + 3 * 640], 0xFFFF55u);
  EXPECT_EQ(rgb[8 + 15 * 640 + 7], 0xFFFF55u);
  EXPECT_EQ(rgb[0], 0u) << "cell 1 is blank in light grey on black";
}

TEST(Screen, TextCursorShowsOnItsScanLines) {
  resetPlatformForTest();
  gotoXY(1, 1);
  int width, height;
  std::vector<uint32_t> rgb = render(true, width, height);
  // Row 11 lies just above the cursor and must stay dark.
  EXPECT_EQ(rgb[11 * 640], 0u);
  EXPECT_EQ(rgb[12 * 640], 0xAAAAAAu) << "lines 6-7 of 8 are rows 12-15 of 16";
  EXPECT_EQ(rgb[15 * 640 + 7], 0xAAAAAAu);
}

}  // namespace
}  // namespace trox
