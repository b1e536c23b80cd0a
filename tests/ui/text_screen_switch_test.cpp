/*
 * Checks the switch from the graphics screen to the text screen and back. Entering saves the
 * picture in a buffer and leaving puts it back, so the tests call the two in pairs. The fixture
 * starts graphics mode before each test, which the first entry relies on.
 */
#include "ui/text_screen_switch.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/cp866_text.h"
#include "ui_test_support.h"

namespace trox {
namespace {

using TextScreenSwitchTest = ToolkitTest;

TEST_F(TextScreenSwitchTest, EnteringTwiceAllocatesOnceAndLeavingGivesThePictureBack) {
  for (int x = 0; x < 640; x += 3) putPixel(int16_t(x), int16_t(x % 200), 1);
  std::vector<uint8_t> picture(graphics.pixels, graphics.pixels + 640 * 200);
  enterTextScreen();
  // The address is kept so that the second entry can be shown to reuse this buffer, with the
  // memory count unchanged.
  const uint8_t* buffer = textScreenSwitch.savedGraphicsScreen.data();
  EXPECT_EQ(files.memoryInUse, screenState.screenImageSize);
  EXPECT_FALSE(graphics.active);
  leaveTextScreen();
  EXPECT_TRUE(graphics.active);
  EXPECT_EQ(std::vector<uint8_t>(graphics.pixels, graphics.pixels + 640 * 200), picture);
  enterTextScreen();
  EXPECT_EQ(textScreenSwitch.savedGraphicsScreen.data(), buffer);
  EXPECT_EQ(files.memoryInUse, screenState.screenImageSize);
  leaveTextScreen();
  EXPECT_EQ(std::vector<uint8_t>(graphics.pixels, graphics.pixels + 640 * 200), picture);
}

TEST_F(TextScreenSwitchTest, TextScreenShowsTheStandardDialogueWindow) {
  enterTextScreen();
  EXPECT_EQ(textRow(1, 1, 1), cp866("╔"));
  EXPECT_EQ(textRow(24, 80, 80), cp866("╝"));
  EXPECT_EQ(consoleCell(0, 1, 1).attr, 0x1E);
  EXPECT_EQ(textRow(25), std::string(80, ' ')) << "row 25 is outside the window";
  // The frame fills columns 1 to 80 and rows 1 to 24; the window lies two columns and one row
  // inside it.
  EXPECT_EQ(console.windowLeft, 3);
  EXPECT_EQ(console.windowTop, 2);
  EXPECT_EQ(console.windowRight, 78);
  EXPECT_EQ(console.windowBottom, 23);
  // Only the low four bits, the text colour, are compared.
  EXPECT_EQ(console.attr & 0x0F, 15);
  leaveTextScreen();
  EXPECT_EQ(console.windowBottom, 25);
}

}  // namespace
}  // namespace trox
