#include <gtest/gtest.h>

#include "platform/bios_keys.h"
#include "platform_test_support.h"

namespace trox {
namespace {

void typeText(const char* text) {
  for (const char* p = text; *p; ++p) typeKey(uint8_t(*p));
}

TEST(Console, TextModeClearsAndWritesWithAttribute) {
  resetPlatformForTest();
  textMode(co80);
  textColor(14);
  textBackground(1);
  writeText("Hi");
  EXPECT_EQ(textRow(1, 1, 3), "Hi ");
  // Background 1 in the high half and foreground 14 in the low half give 0x1E.
  EXPECT_EQ(consoleCell(0, 1, 1).attr, 0x1E);
  EXPECT_EQ(whereX(), 3);
  EXPECT_EQ(whereY(), 1);
  textColor(4 + 128);
  EXPECT_EQ(textAttr(), 0x94) << "blinking bit with the background kept";
}

TEST(Console, WindowCoordinatesAreRelative) {
  resetPlatformForTest();
  window(11, 6, 20, 8);
  gotoXY(2, 3);
  writeText("x");
  // Column 2 and row 3 of a window at (11, 6) are screen column 11 + 2 - 1 = 12 and row 6 + 3 - 1
  // = 8.
  EXPECT_EQ(consoleCell(0, 12, 8).ch, 'x');
  EXPECT_EQ(whereX(), 3);
  gotoXY(11, 1);  // outside the window: ignored
  EXPECT_EQ(whereX(), 3);
  window(30, 5, 20, 8);  // crossed: ignored
  EXPECT_EQ(console.windowLeft, 11);
}

TEST(Console, WritingWrapsAndScrollsInsideTheWindow) {
  resetPlatformForTest();
  for (int col = 1; col <= 80; ++col) consoleCell(0, col, 3).ch = '#';
  window(5, 1, 8, 2);
  writeText("abcdefghij");
  // Rows: "abcd" scrolled away, then "efgh", "ij" below.
  EXPECT_EQ(textRow(1, 5, 8), "efgh");
  EXPECT_EQ(textRow(2, 5, 8), "ij  ");
  EXPECT_EQ(textRow(1, 1, 4), "    ") << "outside the window nothing moves";
  EXPECT_EQ(textRow(3, 1, 10), "##########");
  EXPECT_EQ(whereX(), 3);
  EXPECT_EQ(whereY(), 2);
}

TEST(Console, ControlCharactersMoveTheCursor) {
  resetPlatformForTest();
  // A carriage return goes to column 1 of the same row, so X replaces a. A line feed keeps the
  // column, so Y lands in column 2, and after the backspace Z replaces it.
  writeText("abc\rX\nY\x08Z");
  EXPECT_EQ(textRow(1, 1, 3), "Xbc");
  EXPECT_EQ(textRow(2, 1, 3), " Z ");
}

TEST(Console, WritingTheLastCellScrollsButCharOnlyWriteDoesNot) {
  resetPlatformForTest();
  consoleCell(0, 1, 1).ch = 'T';
  gotoXY(80, 25);
  writeText("!");
  EXPECT_EQ(consoleCell(0, 1, 1).ch, ' ') << "the console scrolled";
  EXPECT_EQ(consoleCell(0, 80, 24).ch, '!');

  resetPlatformForTest();
  consoleCell(0, 1, 1).ch = 'T';
  consoleCell(0, 80, 25).attr = 0x1E;
  gotoXY(80, 25);
  // This call does not advance the cursor, so the bottom right corner can be filled without a
  // scroll.
  writeCharAtCursor(0, 0xBC);
  EXPECT_EQ(consoleCell(0, 1, 1).ch, 'T');
  EXPECT_EQ(consoleCell(0, 80, 25).ch, 0xBC);
  EXPECT_EQ(consoleCell(0, 80, 25).attr, 0x1E) << "attribute kept";
  EXPECT_EQ(whereX(), 80) << "cursor not moved";
}

TEST(Console, ClrScrAndClrEolUseTheWindow) {
  resetPlatformForTest();
  for (int row = 1; row <= 3; ++row)
    for (int col = 1; col <= 10; ++col) consoleCell(0, col, row).ch = '#';
  window(3, 1, 6, 2);
  textBackground(2);
  clrScr();
  EXPECT_EQ(textRow(1, 1, 10), "##    ####");
  EXPECT_EQ(textRow(3, 1, 10), "##########");
  // Cleared cells take the current attribute: background 2 with foreground 7.
  EXPECT_EQ(consoleCell(0, 3, 1).attr, 0x27);
  window(1, 3, 10, 3);
  gotoXY(5, 1);
  clrEol();
  EXPECT_EQ(textRow(3, 1, 10), "####      ");
}

TEST(Console, PagesAreSeparateAndCopyable) {
  resetPlatformForTest();
  writeText("visible");
  copyPage(0, 2);
  clrScr();
  EXPECT_EQ(textRow(1, 1, 7, 2), "visible");
  EXPECT_EQ(textRow(1, 1, 7), "       ");
  copyPage(2, 0);
  EXPECT_EQ(textRow(1, 1, 7), "visible");
  copyPage(0, 4);  // out of range: ignored
  copyPage(-1, 0);
  EXPECT_EQ(textRow(1, 1, 7), "visible");
  // Each page has its own cursor, so the two characters go to columns 5 and 6 of page 3 and leave
  // page 0 alone.
  console.cursorCol[3] = 5;
  writeCharAtCursor(3, 'q', 2);
  EXPECT_EQ(textRow(1, 4, 7, 3), " qq ");
  EXPECT_EQ(textRow(1, 4, 7), "ible");
}

TEST(Console, ReadLineEchoesAndTakesBackWithBackspace) {
  resetPlatformForTest();
  writeText(">");
  typeText(
      "abx\x08"
      "c");
  typeKey(0, biosKey("Up").scan);  // an arrow key has no place in a line
  typeText("\r");
  EXPECT_EQ(readLine(), "abc");
  EXPECT_EQ(textRow(1, 1, 5), ">abc ");
  EXPECT_EQ(whereY(), 2);
  EXPECT_EQ(whereX(), 1);
}

TEST(Console, ReadLineEscapeCancelsOnlyWhenAsked) {
  struct Case {
    bool escapeCancels;
    const char* line;
  } cases[] = {{true, ""}, {false, "abcd"}};
  for (const Case& c : cases) {
    resetPlatformForTest();
    typeText(
        "ab\x1b"
        "cd\r");
    EXPECT_EQ(readLine(127, c.escapeCancels), c.line) << c.escapeCancels;
    EXPECT_EQ(whereY(), 2) << c.escapeCancels;
  }
}

TEST(Console, ReadLineStopsAtMaximumAndBackspacesAcrossWrap) {
  resetPlatformForTest();
  window(1, 1, 4, 5);
  // With a limit of 5 the f is dropped and e wraps to row 2. The three backspaces take back e, d
  // and c, crossing to row 1, and XY then follows ab.
  typeText(
      "abcdef\x08\x08\x08"
      "XY\r");
  EXPECT_EQ(readLine(5), "abXY");
  EXPECT_EQ(textRow(1, 1, 4), "abXY");
  EXPECT_EQ(textRow(2, 1, 4), "    ");
  resetPlatformForTest();
  typeText("abcdef\r");
  EXPECT_EQ(readLine(3), "abc");
  EXPECT_EQ(textRow(1, 1, 4), "abc ");
}

TEST(Console, CursorShapeHidesAndShows) {
  resetPlatformForTest();
  EXPECT_TRUE(cursorShown());
  setCursorShape(0x20, 0);
  EXPECT_FALSE(cursorShown());
  setCursorShape(6, 7);
  EXPECT_TRUE(cursorShown());
}

}  // namespace
}  // namespace trox
