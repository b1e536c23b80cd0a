#include "ui/choice_menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui_test_support.h"

namespace trox {
namespace {

// A menu of five lines at (100, 40): two heading lines and three choices. The widest line has
// 5 characters, so the box is (100, 40)-(172, 100) and the bar of line h spans y 50 + 8 (h - 1).
class ChoiceMenuTest : public ToolkitTest {
 protected:
  static constexpr int16_t x = 100, y = 40;
  ChoiceMenuState menu;

  void SetUp() override {
    ToolkitTest::SetUp();
    installTestMessages({{901, "MENU"}, {902, "PICK"}, {903, "ONE"}, {904, "TWO"}, {905, "THREE"}});
  }
  int16_t run() { return choiceMenu(x, y, menu, 901, 5, 3); }
  // Whether choice k's bar is inverted: the left end of the bar is lit only when inverted.
  static bool highlighted(int k) { return pixelAt(x + 6, y + 10 + 8 * (2 + k - 1)) != 0; }
  static int highlightCount() {
    int n = 0;
    for (int k = 1; k <= 3; ++k) n += highlighted(k);
    return n;
  }
};

TEST_F(ChoiceMenuTest, UpOnTheFirstChoiceWrapsToTheLast) {
  int16_t result = 0;
  keys.press("Up").press("Enter");
  ASSERT_TRUE(runsToEnd([&] { result = run(); }));
  EXPECT_EQ(result, 3);
  EXPECT_EQ(menu.current, 3);
  EXPECT_TRUE(highlighted(3)) << "the highlight stays drawn";
  EXPECT_EQ(highlightCount(), 1);
}

TEST_F(ChoiceMenuTest, DownOnTheLastChoiceWrapsToTheFirst) {
  menu.current = 3;
  int16_t result = 0;
  keys.press("Down").press("Enter");
  ASSERT_TRUE(runsToEnd([&] { result = run(); }));
  EXPECT_EQ(result, 1);
}

TEST_F(ChoiceMenuTest, F1GivesMinusTheHighlightedChoiceAndTheCallAfterTheHelpKeepsIt) {
  int16_t result = 0;
  keys.press("Down").press("F1");
  keys.check([] {
    EXPECT_TRUE(highlighted(2)) << "the bar stays where F1 found it";
    EXPECT_EQ(highlightCount(), 1);
  });
  keys.press("Enter");
  ASSERT_TRUE(runsToEnd([&] {
    result = run();
    EXPECT_EQ(menu.current, 2);
    EXPECT_EQ(run(), 2);
  }));
  EXPECT_EQ(result, -2);
}

TEST_F(ChoiceMenuTest, EscGivesZero) {
  int16_t result = -9;
  keys.press("Down").press("Esc");
  ASSERT_TRUE(runsToEnd([&] { result = run(); }));
  EXPECT_EQ(result, 0);
}

TEST_F(ChoiceMenuTest, BoxIsSizedByTheWidestLineAndLinesAreCentred) {
  keys.check([] {
        EXPECT_EQ(pixelRow(40, 99, 173), "." + std::string(73, '#') + ".");
        EXPECT_EQ(pixelAt(100, 100), 1);
        EXPECT_EQ(pixelAt(100, 101), 0);
        // "MENU" is 32 pixels wide in a 72-pixel box: it starts at x 100 + 20.
        EXPECT_EQ(cellByte(120, 50), 'M');
        EXPECT_EQ(cellByte(116, 82), 'T') << "THREE starts at 100 + (72 - 40) / 2";
      })
      .press("Esc");
  ASSERT_TRUE(runsToEnd([&] { run(); }));
}

TEST_F(ChoiceMenuTest, UnboundKeysLeaveTheHighlightAsItIs) {
  keys.key('q').key('w').key('e').check([] {
    EXPECT_TRUE(highlighted(1));
    EXPECT_EQ(highlightCount(), 1);
  });
  keys.press("Down").check([] {
    EXPECT_TRUE(highlighted(2));
    EXPECT_EQ(highlightCount(), 1);
  });
  keys.press("Enter");
  ASSERT_TRUE(runsToEnd([&] { run(); }));
}

TEST_F(ChoiceMenuTest, ARepeatedCallReusesTheOpenBoxAndCloseRestoresTheScreen) {
  std::vector<uint8_t> before(graphics.pixels, graphics.pixels + 640 * 200);
  keys.press("F1").press("Enter");
  ASSERT_TRUE(runsToEnd([&] {
    EXPECT_EQ(run(), -1);
    uint32_t held = files.memoryInUse;
    EXPECT_EQ(held, imageSize(100, 40, 172, 100));
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(files.memoryInUse, held) << "no second window";
  }));
  closeChoiceMenu(menu, x, y);
  EXPECT_TRUE(menu.fresh);
  EXPECT_EQ(files.memoryInUse, 0u);
  EXPECT_EQ(std::vector<uint8_t>(graphics.pixels, graphics.pixels + 640 * 200), before);
}

TEST_F(ChoiceMenuTest, ARepeatedCallAfterF1ShowsExactlyOneWholeBar) {
  // The caller calls again after the help of choice 2, keeping its current choice or moving it
  // to the choice the help was for; either way one bar is inverted, from end to end.
  struct Case {
    int16_t currentAfterF1;
  };
  for (const Case c : {Case{1}, Case{2}}) {
    menu = ChoiceMenuState();
    keys.press("Down").press("F1");
    keys.check([&] {
      EXPECT_EQ(highlightCount(), 1) << "current " << c.currentAfterF1;
      EXPECT_TRUE(highlighted(c.currentAfterF1)) << "current " << c.currentAfterF1;
      const int barY = y + 10 + 8 * (2 + c.currentAfterF1 - 1);
      EXPECT_NE(pixelAt(172 - 6, barY), 0) << "right end of the bar, current " << c.currentAfterF1;
    });
    keys.press("Esc");
    ASSERT_TRUE(runsToEnd([&] {
      EXPECT_EQ(run(), -2);
      menu.current = c.currentAfterF1;
      EXPECT_EQ(run(), 0);
    }));
    closeChoiceMenu(menu, x, y);
  }
}

}  // namespace
}  // namespace trox
