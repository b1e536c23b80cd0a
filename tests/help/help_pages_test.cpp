#include "help/help_pages.h"

#include <gtest/gtest.h>

#include "help_test_support.h"
#include "session/program_engine.h"

namespace trox {
namespace {

class HelpPages : public ::testing::Test {
 protected:
  void SetUp() override { startHelpTest(); }
};

TEST(HelpTopics, EachGridCellOpensItsTopic) {
  using T = HelpTopic;
  // The table is indexed by grid column first, so each line here is one column from top to bottom.
  // Column 1, row 4 is cells[0][3], noticeD. Page 4 is reached from two cells.
  const T cells[3][4] = {
      {T::menuA, T::menuB, T::menuC, T::noticeD},
      {T::page1, T::page4, T::page4, T::page5},
      {T::noticeE, T::choicesM, T::choicesO, T::noticeF},
  };
  for (int column = 1; column <= 3; ++column)
    for (int row = 1; row <= 4; ++row)
      EXPECT_EQ(helpTopicOf(column, row), cells[column - 1][row - 1]) << column << ", " << row;
  // Column 0 and row 5 lie just outside the 3 by 4 grid.
  EXPECT_EQ(helpTopicOf(0, 1), T::none);
  EXPECT_EQ(helpTopicOf(1, 5), T::none);
}

// Where a record lands on the screen (absolute column and row) and in which colours.
struct Place {
  int record, col, row;
  uint8_t attr;
};

// The name goes with each failure, since several pages share this check in loops.
void expectPlaces(const char* what, std::initializer_list<Place> places) {
  for (const Place& p : places) EXPECT_TRUE(shows(p.record, p.col, p.row, p.attr)) << what;
}

TEST_F(HelpPages, PagesShowTitleLinesAndFoot) {
  struct Case {
    HelpTopic topic;
    const char* name;
    Place title, first, last;
  };
  // Records need not follow one another on a page: on page 4 record 382 stands at row 15, directly
  // above 285 at row 16.
  const Case cases[] = {
      {HelpTopic::page1,
       "page 1",
       {217, 26, 5, titleColours},
       {218, 6, 7, pageColours},
       {228, 6, 17, pageColours}},
      {HelpTopic::page3,
       "page 3",
       {246, 17, 5, titleColours},
       {247, 2, 7, pageColours},
       {259, 2, 19, pageColours}},
      {HelpTopic::page4,
       "page 4",
       {276, 26, 5, titleColours},
       {382, 6, 15, pageColours},
       {285, 6, 16, pageColours}},
      {HelpTopic::page5,
       "page 5",
       {412, 28, 5, titleColours},
       {413, 6, 7, pageColours},
       {422, 6, 16, pageColours}},
      {HelpTopic::page6,
       "page 6",
       {349, 24, 4, titleColours},
       {350, 2, 5, pageColours},
       {365, 2, 20, pageColours}},
      {HelpTopic::page7,
       "page 7",
       {465, 15, 5, titleColours},
       {466, 15, 6, pageColours},
       {479, 15, 19, pageColours}},
  };
  for (const Case& c : cases) {
    // Starts afresh for each page, so that state left by the one before cannot affect the result.
    startHelpTest();
    ASSERT_TRUE(returnsAfter("F10", [&] { openHelp(c.topic); })) << c.name;
    // Records 215 and 216 form the foot that all these pages share at row 21.
    expectPlaces(
        c.name,
        {c.title, c.first, c.last, {215, 9, 21, choiceColours}, {216, 37, 21, choiceColours}});
    EXPECT_FALSE(helpState.helpExit) << c.name;
  }
}

TEST_F(HelpPages, PageTwoHasTheEnterSignBetweenTwoRecords) {
  ASSERT_TRUE(returnsAfter("Enter", [] { openHelp(HelpTopic::page2); }));
  expectPlaces("page 2", {{229, 26, 4, titleColours},
                          {230, 2, 5, pageColours},
                          {233, 2, 8, pageColours},
                          {234, 9, 8, pageColours},
                          {235, 2, 9, pageColours},
                          {245, 2, 19, pageColours}});
  // Record 233 fills columns 2 to 5 with "R233", the sign takes 6 to 8, and record 234 goes on at
  // 9.
  EXPECT_EQ(cellText(6, 8, 3), "\x1B\x2D\xD9");
  EXPECT_EQ(cellAttr(6, 8), choiceColours);
}

// The order matters: helpExit is still clear from the setup during the first call, and the second
// call then sets it.
TEST_F(HelpPages, EscOnAPageSetsTheExitAnyOtherKeyOnlyReturns) {
  ASSERT_TRUE(returnsAfter("\"q\"", [] { openHelp(HelpTopic::page1); }));
  EXPECT_FALSE(helpState.helpExit);
  ASSERT_TRUE(returnsAfter("Esc", [] { openHelp(HelpTopic::page1); }));
  EXPECT_TRUE(helpState.helpExit);
}

TEST_F(HelpPages, TopicMenuShowsItsChoicesAndKeepsTheSelection) {
  ASSERT_TRUE(returnsAfter("F10", [] { openHelp(HelpTopic::menuA); }));
  expectPlaces("menu A", {{197, 29, 4, titleColours},
                          {198, 2, 5, pageColours},
                          {210, 2, 17, pageColours},
                          {211, 32, 18, titleColours},
                          {212, 7, 19, selectedColours},
                          {213, 29, 19, choiceColours},
                          {214, 51, 19, choiceColours}});
  struct Case {
    const char* keys;
    int choice;
  };
  // The rows build on each other, because the choice is kept between calls. From 1, Right gives 2;
  // two more steps pass 3 and wrap to 1; Left wraps back to 3; and "q" changes nothing.
  const Case cases[] = {
      {"Right F10", 2}, {"Right Right F10", 1}, {"Left F10", 3}, {"\"q\" F10", 3}};
  for (const Case& c : cases) {
    ASSERT_TRUE(returnsAfter(c.keys, [] { openHelp(HelpTopic::menuA); })) << c.keys;
    EXPECT_EQ(helpState.menuChoiceA, c.choice) << c.keys;
  }
  EXPECT_TRUE(shows(214, 51, 19, selectedColours));
}

TEST_F(HelpPages, TopicMenuOpensThePageOfItsChoiceAndComesBack) {
  // Menu B, choice 2: page M; Enter returns to the menu, F10 leaves it.
  ASSERT_TRUE(returnsAfter("Right Enter Enter F10", [] { openHelp(HelpTopic::menuB); }));
  EXPECT_TRUE(shows(260, 23, 4, titleColours)) << "menu B drawn again";
  EXPECT_TRUE(shows(274, 22, 19, selectedColours));
  // ESC on the page leaves the menu as well.
  ASSERT_TRUE(returnsAfter("Enter Esc", [] { openHelp(HelpTopic::menuB); }));
  EXPECT_TRUE(helpState.helpExit);
}

TEST_F(HelpPages, MenuCHasTwoChoices) {
  // Two steps to the right go from 1 to 2 and back to 1. Enter then opens that page, F10 returns
  // to the menu, and Esc leaves it.
  ASSERT_TRUE(returnsAfter("Right Right Enter F10 Esc", [] { openHelp(HelpTopic::menuC); }));
  EXPECT_EQ(helpState.menuChoiceC, 1) << "two choices wrap";
  EXPECT_TRUE(helpState.helpExit);
  // Clears the exit flag and the choice left by the first part.
  startHelpTest();
  ASSERT_TRUE(returnsAfter("F10", [] { openHelp(HelpTopic::menuC); }));
  expectPlaces("menu C", {{953, 24, 5, titleColours},
                          {954, 3, 6, pageColours},
                          {965, 33, 18, titleColours},
                          {966, 25, 19, selectedColours},
                          {967, 38, 19, choiceColours}});
}

TEST_F(HelpPages, NoticeDLeadsToPageFiveAndIgnoresOtherKeys) {
  // "q" is passed over, Enter opens page 5, the first F10 comes back from it and the second leaves
  // the notice.
  ASSERT_TRUE(returnsAfter("\"q\" Enter F10 F10", [] { openHelp(HelpTopic::noticeD); }));
  expectPlaces("notice D", {{396, 28, 4, titleColours},
                            {397, 3, 5, pageColours},
                            {411, 3, 19, pageColours},
                            {272, 19, 20, titleColours}});
  // "R272" ends at column 22. A blank at 23, "R273" at 24 to 27, "R189" at 28 to 31 and a blank at
  // 32 share the selected colours, which end there.
  EXPECT_EQ(cellText(23, 20, 11), " R273R189  ") << "then the page colours";
  EXPECT_EQ(cellAttr(32, 20), selectedColours);
  EXPECT_EQ(cellAttr(33, 20), pageColours);
  EXPECT_EQ(cellAttr(23, 20), selectedColours);
  EXPECT_FALSE(helpState.helpExit);
}

TEST_F(HelpPages, NoticesEAndFLeadToMenuAAndReturnOnOtherKeys) {
  ASSERT_TRUE(returnsAfter("F2", [] { openHelp(HelpTopic::noticeE); }));
  expectPlaces("notice E", {{366, 30, 5, titleColours},
                            {367, 2, 7, pageColours},
                            {378, 2, 18, pageColours},
                            {379, 2, 19, pageColours},
                            {380, 6, 19, selectedColours}});
  EXPECT_EQ(cellText(10, 19, 3), " ).");
  // Enter opens menu A (F10 back), then the notice again.
  ASSERT_TRUE(returnsAfter("Enter F10 F10", [] { openHelp(HelpTopic::noticeF); }));
  expectPlaces("notice F", {{973, 31, 5, titleColours},
                            {974, 3, 7, pageColours},
                            {986, 3, 19, pageColours},
                            {987, 7, 19, selectedColours}});
  for (int row = 4; row <= 20; ++row)
    EXPECT_EQ(cellText(2, row, 1), " ") << "column 2 keeps nothing of menu A, row " << row;
}

TEST_F(HelpPages, MethodPageOpensOnTheSimulationMethodAndShowsItsText) {
  programEngine().simSettings.integrationMethod = 3;
  ASSERT_TRUE(returnsAfter("F10", [] { openHelp(HelpTopic::choicesM); }));
  EXPECT_EQ(helpState.methodChoice, 3);
  expectPlaces("page M", {{335, 19, 4, titleColours},
                          {336, 2, 5, pageColours},
                          {344, 32, 13, titleColours},
                          {345, 4, 14, choiceColours},
                          {347, 44, 14, selectedColours},
                          {84, 2, 15, 0x70},
                          {89, 2, 20, 0x70}});
  EXPECT_EQ(cellText(5, 20, 4), " R90");
  // Euler's text is a row shorter: the last row is cleared in the page colours.
  ASSERT_TRUE(returnsAfter("Right Enter", [] { openHelp(HelpTopic::choicesM); }));
  EXPECT_EQ(helpState.methodChoice, 4);
  expectPlaces("page M, Euler",
               {{91, 2, 15, 0x70}, {95, 2, 19, 0x70}, {348, 64, 14, selectedColours}});
  EXPECT_EQ(cellText(2, 20, 4), "    ");
  EXPECT_EQ(cellAttr(2, 20), pageColours);
  programEngine().simSettings.integrationMethod = 1;
  ASSERT_TRUE(returnsAfter("Left Esc", [] { openHelp(HelpTopic::choicesM); }));
  EXPECT_EQ(helpState.methodChoice, 4) << "Left from 1 wraps to 4";
  EXPECT_TRUE(helpState.helpExit);
}

TEST_F(HelpPages, OptimisationMethodPageKeepsItsChoice) {
  ASSERT_TRUE(returnsAfter("Right F10", [] { openHelp(HelpTopic::choicesO); }));
  EXPECT_EQ(helpState.optChoice, 2);
  expectPlaces("page O", {{968, 20, 5, titleColours},
                          {969, 3, 7, pageColours},
                          {970, 15, 9, choiceColours},
                          {971, 41, 9, selectedColours},
                          {972, 59, 9, choiceColours},
                          {447, 16, 11, pageColours},
                          {455, 16, 19, pageColours}});
  // Continues from choice 2 of the first call: one step to 3, the next wraps to 1, whose text
  // starts with record 438.
  ASSERT_TRUE(returnsAfter("Right Right Enter", [] { openHelp(HelpTopic::choicesO); }));
  EXPECT_EQ(helpState.optChoice, 1);
  EXPECT_TRUE(shows(438, 16, 11, pageColours));
}

}  // namespace
}  // namespace trox
