/*
 * Tests the command bar at the top of the screen: its look, the label images it saves and the
 * inverted pen label. State lives in the global menuBar: the first drawing stores the images and
 * their places, and later ones reuse them and call penActive to choose how the pen label appears.
 */
#include "ui/menu_bar.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui_test_support.h"

namespace trox {
namespace {

using MenuBar = ToolkitTest;

// The text fills rows 1 to 8, so ten rows take in the bar with the row above it and the blank row
// below.
std::vector<uint8_t> topRows() { return {graphics.pixels, graphics.pixels + 640 * 10}; }

bool penOn() { return true; }
bool penOff() { return false; }

TEST_F(MenuBar, KeyNamesAreInvertedAndTheTextStartsAtY1) {
  drawMenuBar();
  EXPECT_EQ(cellByte(0, 1), uint8_t(~'F')) << "F1 inverted";
  EXPECT_EQ(cellByte(8, 1), uint8_t(~'1'));
  EXPECT_EQ(cellByte(16, 1), '-') << "the command name is normal";
  EXPECT_EQ(pixelRow(0, 0, 17), std::string(16, '#') + "..") << "the row above the text";
  EXPECT_EQ(cellByte(64 * 8, 1), uint8_t(~'F')) << "F9";
  EXPECT_EQ(cellByte(568, 1), uint8_t(~'E')) << "ESC";
  EXPECT_EQ(cellByte(584, 1), uint8_t(~'C'));
  EXPECT_EQ(cellByte(592, 1), '-');
  EXPECT_EQ(pixelRow(9, 0, 639), std::string(640, '.'));
}

TEST_F(MenuBar, FirstDrawingSavesTheLabelImagesAtTheirPlaces) {
  drawMenuBar();
  EXPECT_EQ(menuBar.penLabelX, 150);
  EXPECT_EQ(menuBar.editLabelX, 214);
  EXPECT_EQ(menuBar.editLabelRight, 238);
  // Both edges count, so this label is 35 pixels wide, from 150 to 184, and 9 rows high.
  EXPECT_EQ(menuBar.penLabelImage.bytes.size(), imageSize(150, 0, 184, 8));
  EXPECT_EQ(menuBar.editLabelImage.bytes.size(), imageSize(214, 0, 238, 8));
  const uint8_t* first = menuBar.penLabelImage.data();
  uint32_t held = files.memoryInUse;
  drawMenuBar();
  EXPECT_EQ(menuBar.penLabelImage.data(), first) << "later drawings reuse the images";
  EXPECT_EQ(files.memoryInUse, held);
}

TEST_F(MenuBar, RedrawnBarShowsThePenLabelInvertedOnlyWhileThePenIsOn) {
  // This drawing stores the label images, which the two that follow need in order to count as
  // redrawings.
  drawMenuBar();
  std::vector<uint8_t> normal = topRows();
  menuBar.penActive = penOff;
  drawMenuBar();
  EXPECT_EQ(topRows(), normal);
  menuBar.penActive = penOn;
  drawMenuBar();
  std::vector<uint8_t> withPen = topRows();
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 640; ++x) {
      // The inverted area is the saved image's rectangle, edges included; a pixel outside it must
      // equal the normal bar's.
      bool label = x >= 150 && x <= 184 && y <= 8;
      uint8_t expected = label ? uint8_t(!normal[y * 640 + x]) : normal[y * 640 + x];
      ASSERT_EQ(withPen[y * 640 + x], expected) << "x " << x << " y " << y;
    }
}

}  // namespace
}  // namespace trox
