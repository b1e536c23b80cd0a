#include "ui/colours.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "ui/screen_state.h"

namespace trox {
namespace {

uint8_t foreground() { return console.attr & 0x8F; }
uint8_t background() { return (console.attr >> 4) & 7; }

TEST(Colours, MonochromeDisplayShowsBlueWindowsWhiteOnBlackAndOthersBlackOnWhite) {
  struct Case {
    uint8_t fg, bg;
    uint8_t shownFg, shownBg;  // what the console gets (its background has 3 bits)
  };
  const Case cases[] = {
      {14, 1, 15, 0},  // yellow on blue
      {15, 1, 15, 0},  // white on blue
      {4, 15, 0, 7},   // red on white
      {15, 4, 0, 7},   // white on red
      {143, 0, 0, 7},  // blinking white on black: blinking is lost
  };
  for (const Case& c : cases) {
    resetConsole();
    resetScreenState();
    screenState.colourDisplay = false;
    setColours(c.fg, c.bg);
    EXPECT_EQ(foreground(), c.shownFg) << int(c.fg) << " on " << int(c.bg);
    EXPECT_EQ(background(), c.shownBg) << int(c.fg) << " on " << int(c.bg);
  }
}

TEST(Colours, MonochromeTextColourFollowsTheLastBackground) {
  resetConsole();
  resetScreenState();
  screenState.colourDisplay = false;
  setBackColour(1);
  setTextColour(4);
  EXPECT_EQ(foreground(), 15);
  setBackColour(2);
  EXPECT_EQ(screenState.monoBackground, 15);
  setTextColour(14);
  EXPECT_EQ(foreground(), 0);
}

TEST(Colours, ColourDisplayPassesTheNumbersThrough) {
  resetConsole();
  resetScreenState();
  setColours(143, 4);
  EXPECT_EQ(foreground(), 143);
  EXPECT_EQ(background(), 4);
}

}  // namespace
}  // namespace trox
