/*
 * Draws lines, rectangles and circles on a fresh graphics screen and checks the pixels they leave,
 * as rows of # and . or as a count of lit pixels. The counts matter as much as the rows: they show
 * that nothing was drawn elsewhere.
 */
#include <gtest/gtest.h>

#include "platform_test_support.h"

namespace trox {
namespace {

TEST(Draw, HorizontalLinesFollowTheFourStyles) {
  struct Case {
    uint8_t style;
    const char* first16;
  } cases[] = {
      {solidLine, "################"},
      {dottedLine, "##..##..##..##.."},
      {centreLine, "######...####..."},
      {dashedLine, "#####...#####..."},
  };
  for (const Case& c : cases) {
    startHiResForTest();
    setLineStyle(c.style, 0, normalWidth);
    line(0, 10, 31, 10);
    EXPECT_EQ(pixelRow(10, 0, 15), c.first16) << "style " << int(c.style);
    EXPECT_EQ(pixelRow(10, 16, 31), c.first16) << "pattern repeats, style " << int(c.style);
  }
}

TEST(Draw, UserPatternAndThickLines) {
  startHiResForTest();
  // 0xAAAA is 1010... in binary, and its highest bit belongs to the first pixel.
  setLineStyle(4, 0xAAAA, normalWidth);
  line(0, 5, 7, 5);
  EXPECT_EQ(pixelRow(5, 0, 7), "#.#.#.#.");
  setLineStyle(solidLine, 0, thickWidth);
  // The thick line is three pixels wide, centred on its own row: 49 to 51 for y 50.
  line(20, 50, 30, 50);
  EXPECT_EQ(pixelRow(49, 20, 30), "###########");
  EXPECT_EQ(pixelRow(51, 20, 30), "###########");
  EXPECT_EQ(pixelRow(52, 20, 30), "...........");
  line(100, 60, 100, 70);  // a vertical thick line widens sideways
  EXPECT_EQ(pixelRow(65, 98, 102), ".###.");
}

TEST(Draw, BadLineStyleIsRefused) {
  startHiResForTest();
  setLineStyle(dottedLine, 0, 2);
  EXPECT_EQ(graphResult(), grError);
  line(0, 0, 7, 0);
  EXPECT_EQ(pixelRow(0, 0, 7), "########") << "the solid style stays";
}

TEST(Draw, DiagonalLineHitsBothEndsOnce) {
  startHiResForTest();
  line(10, 10, 20, 15);
  EXPECT_EQ(getPixel(10, 10), 1);
  EXPECT_EQ(getPixel(20, 15), 1);
  EXPECT_EQ(countLitPixels(), 11);  // one pixel per column of the longer axis
  // The line is wider than high, so each of its six rows must hold at least one pixel or the line
  // would have a gap.
  for (int y = 10; y <= 15; ++y)
    EXPECT_NE(pixelRow(y, 10, 20).find('#'), std::string::npos) << "row " << y;
}

TEST(Draw, LineIsClippedToViewPort) {
  startHiResForTest();
  setViewPort(10, 10, 19, 19, true);
  // Coordinates are relative to the port: y 5 is screen row 15, and x -5 to 30 is screen 5 to 40,
  // of which only 10 to 19 lie inside.
  line(-5, 5, 30, 5);
  EXPECT_EQ(pixelRow(15, 0, 30),
            std::string(10, '.') + std::string(10, '#') + std::string(11, '.'));
  EXPECT_EQ(countLitPixels(), 10);
}

TEST(Draw, RectangleDrawsItsOutlineOnly) {
  startHiResForTest();
  rectangle(5, 5, 9, 8);
  EXPECT_EQ(pixelRow(5, 4, 10), ".#####.");
  EXPECT_EQ(pixelRow(6, 4, 10), ".#...#.");
  EXPECT_EQ(pixelRow(8, 4, 10), ".#####.");
  // Two full rows of 5 and two rows with 2 side pixels make 14.
  EXPECT_EQ(countLitPixels(), 14);
}

TEST(Draw, CircleIsSymmetricAndHalvedVertically) {
  startHiResForTest();
  circle(100, 100, 10);
  EXPECT_EQ(getPixel(110, 100), 1);
  EXPECT_EQ(getPixel(90, 100), 1);
  EXPECT_EQ(getPixel(100, 95), 1) << "y radius is half: lines are shown doubled";
  EXPECT_EQ(getPixel(100, 105), 1);
  EXPECT_EQ(getPixel(100, 100), 0);
  // Column x mirrors to 200 - x about the centre at 100.
  for (int y = 90; y <= 110; ++y)
    for (int x = 85; x <= 115; ++x)
      EXPECT_EQ(getPixel(int16_t(x), int16_t(y)), getPixel(int16_t(200 - x), int16_t(y)))
          << x << "," << y;
  // In this mode the same radius reaches 10 rows up, to y 90, instead of 5.
  setGraphMode(0);
  circle(100, 100, 10);
  EXPECT_EQ(getPixel(100, 90), 3) << "four-colour pixels are square";
}

TEST(Draw, LineToMovesTheCurrentPosition) {
  startHiResForTest();
  moveTo(0, 0);
  lineTo(5, 0);
  lineTo(5, 3);
  EXPECT_EQ(getX(), 5);
  EXPECT_EQ(getY(), 3);
  // The lines have 6 and 4 pixels and share the corner (5, 0), so 9 are lit.
  EXPECT_EQ(countLitPixels(), 9);
}

}  // namespace
}  // namespace trox
