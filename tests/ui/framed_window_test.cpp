#include "ui/framed_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui_test_support.h"

namespace trox {
namespace {

using FramedWindow = ToolkitTest;

std::vector<uint8_t> snapshot() { return {graphics.pixels, graphics.pixels + 640 * 200}; }

// Lights every fifth pixel of a row and shifts the pattern from row to row, so a picture put back
// one pixel off would not match.
void paintPattern() {
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 640; ++x) graphics.pixels[y * 640 + x] = uint8_t((x * 7 + y * 3) % 5 == 0);
}

TEST_F(FramedWindow, RefusesARectangleOffTheScreenAndDrawsNothing) {
  paintPattern();
  std::vector<uint8_t> before = snapshot();
  SavedImage saved = openFramedWindow(88, 72, 560, 250);
  EXPECT_FALSE(saved.exists());
  EXPECT_EQ(snapshot(), before);
  closeFramedWindow(saved, 88, 72);
  EXPECT_EQ(snapshot(), before) << "closing a refused window draws nothing";
}

TEST_F(FramedWindow, RefusesCornersLeftOfOrAboveTheScreenAndCrossedCorners) {
  paintPattern();
  std::vector<uint8_t> before = snapshot();
  // Each row breaks one rule: x1 below 0, y1 below 0, x2 left of x1 (50 < 100), y2 above y1 (50 <
  // 60).
  const int16_t bad[][4] = {
      {-1, 10, 100, 50}, {10, -3, 100, 50}, {100, 10, 50, 50}, {10, 60, 100, 50}};
  for (const auto& b : bad) {
    EXPECT_FALSE(openFramedWindow(b[0], b[1], b[2], b[3]).exists()) << b[0] << "," << b[1];
    EXPECT_EQ(snapshot(), before) << b[0] << "," << b[1] << "," << b[2] << "," << b[3];
  }
}

TEST_F(FramedWindow, WithoutMemoryForItsPixelsItOpensOnTheScreenCopyAndLeavesNothingBehind) {
  paintPattern();
  std::vector<uint8_t> before = snapshot();
  reserveTextScreenImage();
  setMemoryBudget(files.memoryInUse + imageSize(88, 72, 560, 106) - 1);
  SavedImage outer = openFramedWindow(88, 72, 560, 106);
  EXPECT_FALSE(outer.exists());
  EXPECT_TRUE(windowOpen(outer));
  EXPECT_EQ(pixelRow(72, 88, 90), "###") << "the frame is drawn";
  EXPECT_EQ(litPixels(94, 75, 554, 103), 0) << "inside is cleared";
  // A second window over the first, also without memory, then both closed in turn.
  SavedImage inner = openFramedWindow(300, 90, 600, 150);
  ASSERT_TRUE(windowOpen(inner));
  closeFramedWindow(inner, 300, 90);
  EXPECT_EQ(pixelAt(600, 150), before[150 * 640 + 600]) << "the inner window's own area is back";
  closeFramedWindow(outer, 88, 72);
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(textScreenSwitch.windowsOnCopy, 0);
  setMemoryBudget(files.memoryInUse + imageSize(88, 72, 560, 106));
  EXPECT_TRUE(openFramedWindow(88, 72, 560, 106).exists());
}

TEST_F(FramedWindow, WithoutMemoryAWindowOpenAcrossATextScreenDialogueIsClearedWhenItCloses) {
  // The dialogue puts the copy to its own use: the window cannot get its pixels back from it,
  // and must not draw itself again from there.
  paintPattern();
  setMemoryBudget(0);
  SavedImage window = openFramedWindow(100, 50, 200, 90);
  ASSERT_TRUE(window.unsavedWindow());
  enterTextScreen();
  leaveTextScreen();
  closeFramedWindow(window, 100, 50);
  EXPECT_EQ(litPixels(100, 50, 200, 90), 0);
}

TEST_F(FramedWindow, ClearsAndDrawsTwoFramesThenCloseRestoresEveryPixel) {
  paintPattern();
  std::vector<uint8_t> before = snapshot();
  SavedImage saved = openFramedWindow(100, 50, 200, 90);
  ASSERT_TRUE(saved.exists());
  EXPECT_EQ(files.memoryInUse, imageSize(100, 50, 200, 90));
  EXPECT_EQ(pixelRow(50, 100, 200), std::string(101, '#')) << "outer top";
  // The inner frame starts 5 pixels right of the outer one and 2 below it, at x 105 and y 52.
  EXPECT_EQ(pixelRow(52, 100, 106), "#....##") << "outer left, inner top from x 105";
  EXPECT_EQ(pixelRow(70, 100, 106), "#....#.") << "outer and inner left edges";
  EXPECT_EQ(litPixels(106, 53, 194, 87), 0) << "inside is cleared";
  EXPECT_EQ(pixelAt(99, 50), before[50 * 640 + 99]) << "outside is untouched";
  closeFramedWindow(saved, 100, 50);
  EXPECT_FALSE(saved.exists());
  EXPECT_EQ(files.memoryInUse, 0u);
  EXPECT_EQ(snapshot(), before);
}

}  // namespace
}  // namespace trox
