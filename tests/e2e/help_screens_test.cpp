// The help of the real trox: F1 in the main menu, moving in the topic grid, a page, F10 and ESC.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e_support.h"

namespace trox {
namespace {

// Drives trox with key scripts and checks the captured screens: the topic grid, its selection, the
// pages and the foot bars. A shot whose lines are empty is a graphics screen. In the calls below,
// text takes the row first and cellBackground the column first, both counted from 1. A grid column
// is 23 cells wide and topic row n stands on screen row 15 + n, which gives the positions the
// tests expect.
constexpr uint32_t blue = 0x0000AA, magenta = 0xAA00AA;

TEST(HelpScreens, F1ShowsTheMainScreenWithTheFirstTopicSelected) {
  Session s = runScript(troxProgram(), "Enter F1 shot");
  ASSERT_FALSE(s.shots.empty());
  const Shot& shot = s.shots[0];
  ASSERT_FALSE(shot.lines.empty()) << shot.pngPath << " is not the text screen";
  EXPECT_EQ(shot.text(15, 10, 7), "Разделы") << shot.pngPath;
  EXPECT_EQ(shot.text(16, 8, 16), "Работа со схемой");
  EXPECT_EQ(shot.cellBackground(8, 16), magenta);
  // The topic below the selected one must keep the plain background, so a highlight covering more
  // than one row fails here.
  EXPECT_EQ(shot.cellBackground(8, 17), blue);
  EXPECT_EQ(shot.text(15, 7, 1), "┌");
  EXPECT_EQ(shot.text(20, 29, 1), "┘");
}

TEST(HelpScreens, ArrowsMoveTheSelectionAndEnterOpensThePage) {
  // Right and Down select "моделирования" of the screens, a page; F10 back, Up twice wraps
  // from row 1 to row 4 of that column.
  Session s = runScript(troxProgram(), "Enter F1 Right Down Enter shot F10 Up Up shot");
  ASSERT_GE(s.shots.size(), 2u);
  const Shot& page = s.shots[0];
  EXPECT_NE(toUtf8(page.lines[4]).find("ЭКРАН МОДЕЛИРОВАНИЯ"), std::string::npos) << page.pngPath;
  EXPECT_NE(toUtf8(page.lines[20]).find("F10 - возврат"), std::string::npos) << page.pngPath;
  const Shot& grid = s.shots[1];
  EXPECT_EQ(grid.text(15, 30, 1), "┌") << grid.pngPath << ": the frame moved to column 2";
  EXPECT_EQ(grid.cellBackground(31, 19), magenta) << "row 4 of column 2";
  EXPECT_EQ(grid.cellBackground(31, 17), blue);
}

TEST(HelpScreens, EscOnAPageBringsTheGraphicsScreenBackUnchanged) {
  // The first shot comes before F1 and the second after Esc on the page, so comparing all pixels
  // catches anything the text screens leave behind.
  Session s = runScript(troxProgram(), "Enter F2 Enter Esc F3 shot F1 Enter Enter Esc shot");
  ASSERT_GE(s.shots.size(), 2u);
  const Shot& before = s.shots[0];
  const Shot& after = s.shots[1];
  ASSERT_TRUE(after.lines.empty()) << after.pngPath << " is not the graphics screen";
  EXPECT_EQ(after.rgb, before.rgb) << before.pngPath << " and " << after.pngPath << " differ";
}

TEST(HelpScreens, ReopenedHelpKeepsTheSelectedTopic) {
  Session s = runScript(troxProgram(), "Enter F1 Right Right Down Esc F1 shot");
  ASSERT_FALSE(s.shots.empty());
  const Shot& shot = s.shots[0];
  // Right twice and Down from the first topic give column 3, row 2: text column 8 + 2 * 23 = 54,
  // screen row 15 + 2 = 17.
  EXPECT_EQ(shot.cellBackground(54, 17), magenta) << shot.pngPath;
  EXPECT_EQ(shot.text(15, 53, 1), "┌");
}

TEST(HelpScreens, TitleAndFootBarsFillTheFrame) {
  Session s = runScript(troxProgram(), "Enter F1 shot");
  ASSERT_FALSE(s.shots.empty());
  const Shot& shot = s.shots[0];
  ASSERT_FALSE(shot.lines.empty()) << shot.pngPath << " is not the text screen";
  EXPECT_EQ(shot.text(2, 2 + 34, 9), "Т Р О К С") << "the title in the middle of the bar";
  for (int row : {2, 22, 23}) {
    const uint32_t bar = shot.cellBackground(2, row);
    EXPECT_NE(bar, blue) << "row " << row;
    for (int col = 3; col <= 79; ++col)
      ASSERT_EQ(shot.cellBackground(col, row), bar) << "row " << row << ", column " << col;
  }
}

TEST(HelpScreens, MethodPageJoinsTheOrderAndItsRuleWithOneBlank) {
  // Cell (3, 2) is the page of the methods; Right from Fehlberg shows Runge-Kutta.
  Session s = runScript(troxProgram(), "Enter F1 Right Right Down Enter Right shot Esc");
  ASSERT_FALSE(s.shots.empty());
  std::string line;
  for (const std::u32string& l : s.shots[0].lines)
    if (toUtf8(l).find("Порядок 4:") != std::string::npos) line = toUtf8(l);
  EXPECT_NE(line.find("Порядок 4: шаг вдвое"), std::string::npos) << line;
}

TEST(HelpScreens, NoticePagesNameTheKeyAndCloseTheirBracket) {
  // E (cell 3, 1) and F (cell 3, 4, Up wraps to it) end in a line leading to menu A.
  struct Case {
    const char* keys;
    const char* page;
  };
  const Case cases[] = {{"Enter F1 Right Right Enter shot Esc", "E"},
                        {"Enter F1 Right Right Up Enter shot Esc", "F"}};
  for (const Case& c : cases) {
    Session s = runScript(troxProgram(), c.keys);
    ASSERT_FALSE(s.shots.empty()) << c.page;
    const Shot& shot = s.shots[0];
    std::string line;
    for (const std::u32string& l : shot.lines)
      if (toUtf8(l).find("Подробнее") != std::string::npos) line = toUtf8(l);
    ASSERT_FALSE(line.empty()) << c.page << ": " << shot.pngPath;
    EXPECT_NE(line.find("Enter"), std::string::npos) << c.page << ": " << line;
    EXPECT_NE(line.find("Работа со схемой"), std::string::npos) << c.page << ": " << line;
    // Counting bytes works although the line is UTF-8, as ASCII brackets never occur inside a
    // multibyte character.
    EXPECT_EQ(std::count(line.begin(), line.end(), '('), std::count(line.begin(), line.end(), ')'))
        << c.page << ": " << line;
  }
}

}  // namespace
}  // namespace trox
