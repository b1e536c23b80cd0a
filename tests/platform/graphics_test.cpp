/*
 * Checks the graphics state behind the drawing calls: starting and switching modes, error results,
 * the view port and clearing. putPixel and getPixel work in view port coordinates, while
 * graphics.pixels is the framebuffer itself, indexed by y * 640 + x in the two-colour mode, so
 * comparing the two shows the offset at work. Errors are held until graphResult reads them.
 */
#include <gtest/gtest.h>

#include "platform_test_support.h"

namespace trox {
namespace {

TEST(Graphics, InitGraphGivesHiResScreenWithDefaults) {
  startHiResForTest();
  EXPECT_EQ(graphResult(), grOk);
  EXPECT_EQ(getMaxX(), 639);
  EXPECT_EQ(getMaxY(), 199);
  EXPECT_EQ(getMaxColor(), 1);
  EXPECT_EQ(getGraphMode(), cgaHiMode);
  EXPECT_TRUE(graphics.active);
  ViewPort v = getViewSettings();
  EXPECT_EQ(v.x2, 639);
  EXPECT_EQ(v.y2, 199);
}

TEST(Graphics, InitGraphRefusesUnknownDriverOrMode) {
  struct Case {
    int16_t driver, mode, expected;
  } cases[] = {{7, cgaHiMode, grInvalidDriver},
               {cgaDriver, 5, grInvalidMode},
               {cgaDriver, -1, grInvalidMode}};
  for (const Case& c : cases) {
    // Each case starts without graphics, so an active screen could only come from the refused
    // call.
    resetPlatformForTest();
    initGraph(c.driver, c.mode);
    EXPECT_EQ(graphResult(), c.expected) << "driver " << c.driver << " mode " << c.mode;
    EXPECT_FALSE(graphics.active);
    EXPECT_EQ(graphResult(), grOk) << "reading the result resets it";
  }
}

TEST(Graphics, FourColourModeHasPaletteAndTwoBitColours) {
  startHiResForTest();
  setGraphMode(2);
  EXPECT_EQ(getMaxX(), 319);
  EXPECT_EQ(getMaxColor(), 3);
  EXPECT_EQ(currentPalette(), 2);
  putPixel(5, 5, 3);
  // 6 is 110 in binary; its low two bits give colour 2.
  putPixel(6, 5, 6);  // only the low two bits count
  EXPECT_EQ(getPixel(5, 5), 3);
  EXPECT_EQ(getPixel(6, 5), 2);
  setGraphMode(cgaHiMode);
  EXPECT_EQ(getPixel(5, 5), 0) << "a mode switch clears the screen";
  putPixel(5, 5, 15);
  EXPECT_EQ(getPixel(5, 5), 1) << "any colour but 0 is white in the two-colour mode";
}

TEST(Graphics, RestoreCrtModeKeepsFramebufferForSetGraphMode) {
  startHiResForTest();
  putPixel(1, 1, 1);
  restoreCrtMode();
  EXPECT_FALSE(graphics.active);
  // Read from the framebuffer directly, because graphics is not active at this point.
  EXPECT_EQ(graphics.pixels[1 * 640 + 1], 1);
  setGraphMode(getGraphMode());
  EXPECT_TRUE(graphics.active);
  EXPECT_EQ(getPixel(1, 1), 0);
}

TEST(Graphics, SetGraphModeWithoutInitGraphFails) {
  resetPlatformForTest();
  setGraphMode(cgaHiMode);
  EXPECT_EQ(graphResult(), grNoInitGraph);
}

TEST(Graphics, ViewPortOffsetsAndClipsPixels) {
  startHiResForTest();
  // The port is 10 pixels wide, so x 0 to 9 lie inside and 0 is screen column 100.
  setViewPort(100, 50, 109, 59, true);
  putPixel(0, 0, 1);
  putPixel(10, 0, 1);  // just outside on the right
  putPixel(-1, 3, 1);  // just outside on the left
  EXPECT_EQ(graphics.pixels[50 * 640 + 100], 1);
  EXPECT_EQ(countLitPixels(), 1);
  EXPECT_EQ(getPixel(0, 0), 1);
  setViewPort(100, 50, 109, 59, false);
  putPixel(10, 0, 1);
  EXPECT_EQ(graphics.pixels[50 * 640 + 110], 1) << "without clipping only the screen edge clips";
  // 100 + 600 is column 700, past the screen edge at 639, so the count stays at 2.
  putPixel(600, 0, 1);
  EXPECT_EQ(countLitPixels(), 2);
}

TEST(Graphics, ViewPortOutsideScreenIsRefused) {
  startHiResForTest();
  setViewPort(10, 10, 700, 20, true);
  EXPECT_EQ(graphResult(), grError);
  // A refused port leaves the previous one, here the whole screen, in force.
  EXPECT_EQ(getViewSettings().x2, 639);
}

TEST(Graphics, ClearViewPortClearsOnlyThePort) {
  startHiResForTest();
  for (int x = 0; x < 640; ++x) putPixel(int16_t(x), 20, 1);
  setViewPort(10, 15, 19, 25, true);
  clearViewPort();
  // pixelRow reads screen columns 8 to 21: two lit on each side of the ten cleared ones.
  EXPECT_EQ(pixelRow(20, 8, 21), "##..........##");
  clearDevice();
  EXPECT_EQ(countLitPixels(), 0) << "the whole screen, not only the port";
  EXPECT_EQ(getViewSettings().x1, 10) << "the view port stays";
}

TEST(Graphics, ErrorTextsAreDistinct) {
  EXPECT_NE(graphErrorMsg(grNotDetected), graphErrorMsg(grInvalidMode));
  EXPECT_FALSE(graphErrorMsg(-99).empty());
}

}  // namespace
}  // namespace trox
