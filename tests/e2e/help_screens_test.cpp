// The help of the real trox: F1 in the main menu, moving in the topic grid, a page, F10 and ESC.
#include <gtest/gtest.h>

#include <string>

#include "e2e_support.h"

namespace trox {
namespace {

constexpr uint32_t blue = 0x0000AA, magenta = 0xAA00AA;

TEST(HelpScreens, F1ShowsTheMainScreenWithTheFirstTopicSelected) {
  Session s = runScript(troxProgram(), "Enter F1 shot");
  ASSERT_FALSE(s.shots.empty());
  const Shot& shot = s.shots[0];
  ASSERT_FALSE(shot.lines.empty()) << shot.pngPath << " is not the text screen";
  EXPECT_EQ(shot.text(15, 10, 7), "Разделы") << shot.pngPath;
  EXPECT_EQ(shot.text(16, 8, 16), "Работа со схемой");
  EXPECT_EQ(shot.cellBackground(8, 16), magenta);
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
  EXPECT_EQ(shot.cellBackground(54, 17), magenta) << shot.pngPath;
  EXPECT_EQ(shot.text(15, 53, 1), "┌");
}

}  // namespace
}  // namespace trox
