#include "help/help.h"

#include <gtest/gtest.h>

#include <vector>

#include "help_test_support.h"
#include "platform/graphics.h"

namespace trox {
namespace {

class Help : public ::testing::Test {
 protected:
  void SetUp() override { startHelpTest(); }
};

// Returns a copy, so the snapshot does not change while the help runs.
std::vector<uint8_t> graphicsPixels() {
  return std::vector<uint8_t>(graphics.pixels, graphics.pixels + sizeof graphics.pixels);
}

TEST_F(Help, MainScreenShowsIntroductionGridAndSelection) {
  ASSERT_TRUE(returnsAfter("Esc", help));
  // "R170" in the middle of the 78 columns of the title bar, which it fills.
  EXPECT_TRUE(shows(170, 2 + 37, 2, titleColours));
  for (int col = 2; col <= 79; ++col) EXPECT_EQ(cellAttr(col, 2), titleColours) << col;
  EXPECT_TRUE(shows(195, 11, 22, titleColours));
  EXPECT_TRUE(shows(196, 8, 23, titleColours));
  EXPECT_TRUE(shows(171, 3, 5, pageColours));
  EXPECT_TRUE(shows(177, 3, 11, pageColours));
  EXPECT_TRUE(shows(178, 3, 12, pageColours));
  EXPECT_EQ(cellText(7, 12, 6), " Enter");
  EXPECT_TRUE(shows(179, 13, 14, titleColours));
  EXPECT_EQ(cellText(17, 14, 4), " ESC");
  EXPECT_EQ(cellAttr(18, 14), 0x75) << "magenta on white";
  // Headings in yellow, topics in white; column 1 framed, its first topic highlighted.
  EXPECT_TRUE(shows(180, 8, 15, pageColours));
  EXPECT_TRUE(shows(185, 31, 15, pageColours));
  EXPECT_TRUE(shows(190, 54, 15, pageColours));
  EXPECT_TRUE(shows(181, 8, 16, selectedColours));
  EXPECT_TRUE(shows(182, 8, 17, choiceColours));
  EXPECT_TRUE(shows(194, 54, 19, choiceColours));
  EXPECT_EQ(consoleCell(0, 7, 15).ch, 0xDA);
  EXPECT_EQ(consoleCell(0, 29, 15).ch, 0xBF);
  EXPECT_EQ(consoleCell(0, 7, 20).ch, 0xC0);
  EXPECT_EQ(consoleCell(0, 29, 18).ch, 0xB3);
}

TEST_F(Help, TheGraphicsScreenComesBackUnchanged) {
  const std::vector<uint8_t> before = graphicsPixels();
  // Goes three screens deep, through menu B to page M, so the restore is checked after leaving
  // from the innermost one.
  ASSERT_TRUE(returnsAfter("Down Enter Right Enter Esc", help));  // ESC on page M
  EXPECT_TRUE(graphics.active);
  EXPECT_EQ(graphicsPixels(), before);
}

TEST_F(Help, ArrowsMoveInTheGridAndWrap) {
  struct Case {
    const char* keys;
    int column, row;
  };
  const Case cases[] = {
      {"Up Esc", 1, 4},
      {"Down Down Down Down Esc", 1, 1},
      {"Left Esc", 3, 1},
      {"Right Right Right Esc", 1, 1},
      {"Right Down Esc", 2, 2},
      {"Right Right Up Esc", 3, 4},
      {"\"q\" F2 Down Esc", 1, 2},  // other keys are ignored
      {"Down F10 Esc", 1, 2},       // F10 draws the screen again with the same selection
  };
  for (const Case& c : cases) {
    // The selection outlives a call, so each row must start again from column 1, row 1.
    startHelpTest();
    ASSERT_TRUE(returnsAfter(c.keys, help));
    EXPECT_EQ(helpState.helpColumn, c.column) << c.keys;
    EXPECT_EQ(helpState.helpRow, c.row) << c.keys;
    // The frames start at columns 7, 30 and 53. Each grid column has five records, a heading and
    // four topics, so column 2, row 2 is record 180 + 5 + 2 = 187 at screen column 31, row 17.
    const int x = 23 * (c.column - 1) + 7;
    EXPECT_TRUE(shows(180 + 5 * (c.column - 1) + c.row, x + 1, 15 + c.row, selectedColours))
        << c.keys;
    EXPECT_EQ(consoleCell(0, x, 15).ch, 0xDA) << c.keys << ": the frame is on the column";
    for (int column = 1; column <= 3; ++column) {
      for (int row = 1; row <= 4; ++row) {
        if (column == c.column && row == c.row) continue;
        EXPECT_EQ(cellAttr(23 * (column - 1) + 8, 15 + row), choiceColours)
            << c.keys << ": cell " << column << ", " << row;
      }
    }
  }
}

TEST_F(Help, MovingTheFrameLeavesTheOldHeadingInWhite) {
  ASSERT_TRUE(returnsAfter("Right Esc", help));
  // The old frame used columns 7 and 29; the new one starts at 30, so both must be blank again.
  EXPECT_EQ(consoleCell(0, 7, 15).ch, ' ');
  EXPECT_EQ(consoleCell(0, 7, 18).ch, ' ');
  EXPECT_EQ(consoleCell(0, 29, 20).ch, ' ');
  EXPECT_TRUE(shows(180, 8, 15, choiceColours));
  EXPECT_TRUE(shows(185, 31, 15, pageColours));
}

TEST_F(Help, ReopeningSelectsTheCellLeftLast) {
  ASSERT_TRUE(returnsAfter("Right Down Esc", help));
  ASSERT_TRUE(returnsAfter("Esc", help));
  EXPECT_TRUE(shows(187, 31, 17, selectedColours));
}

TEST_F(Help, EscOnAPageLeavesTheWholeHelp) {
  ASSERT_TRUE(returnsAfter("Enter Enter Esc", help));  // menu A, page 1, ESC
  EXPECT_TRUE(helpState.helpExit);
  // If the exit flag were still set on entry, the help could return before reading Esc, and
  // returnsAfter would report the unused key.
  ASSERT_TRUE(returnsAfter("Esc", help)) << "the next call starts at the main screen";
  EXPECT_FALSE(helpState.helpExit);
}

TEST_F(Help, F10StepsBackOneScreenAtATime) {
  // Page 1 returns to menu A, menu A to the main screen, which ESC leaves.
  ASSERT_TRUE(returnsAfter("Enter Enter F10 F10 Esc", help));
  EXPECT_TRUE(shows(171, 3, 5, pageColours)) << "the main screen was drawn again";
}

TEST_F(Help, TopicTwoShowsMenuBAtOnceAndThenTheMainScreen) {
  ASSERT_TRUE(returnsAfter("Esc", [] { helpOnTopic(2); }));
  EXPECT_TRUE(shows(260, 23, 4, titleColours));
  EXPECT_FALSE(helpState.helpExit) << "cleared for the caller";
  EXPECT_EQ(helpState.directTopic, 0);
  // F10 closes just the menu, so the main screen appears and needs its own Esc.
  ASSERT_TRUE(returnsAfter("F10 Esc", [] { helpOnTopic(2); }));
  EXPECT_TRUE(shows(171, 3, 5, pageColours));
}

TEST_F(Help, TopicFourShowsTheFrequencyNotice) {
  ASSERT_TRUE(returnsAfter("F10 Esc", [] { helpOnTopic(4); }));
  // Esc on the notice ends the help without the main screen, so the notice is still there to be
  // checked.
  ASSERT_TRUE(returnsAfter("Esc", [] { helpOnTopic(4); }));
  EXPECT_TRUE(shows(396, 28, 4, titleColours));
}

TEST_F(Help, AnUnknownTopicLeavesAtOnceAndIsForgotten) {
  // The empty script proves that no key is read.
  ASSERT_TRUE(returnsAfter("", [] { helpOnTopic(7); }));
  // A topic number kept from the call above would make this one return before Esc as well.
  ASSERT_TRUE(returnsAfter("Esc", help));
  EXPECT_TRUE(shows(171, 3, 5, pageColours));
}

}  // namespace
}  // namespace trox
