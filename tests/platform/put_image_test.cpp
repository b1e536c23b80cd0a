/*
 * Exercises getImage and putImage on the emulated graphics screen, comparing pixels after each
 * transfer. The cases cover the five combining modes, saving and restoring an area, image sizes,
 * clipping and the four-colour mode, where inversion works on two-bit colours.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/image.h"
#include "platform_test_support.h"

namespace trox {
namespace {

// Screen row 0 holds 0011 at x 0..3; the image holds 0101.
std::vector<uint8_t> setUpScreenAndImage() {
  // The screen must be reset before drawing, as each mode needs the same starting row.
  startHiResForTest();
  putPixel(2, 0, 1);
  putPixel(3, 0, 1);
  const uint8_t pixels[4] = {0, 1, 0, 1};
  return encodeImage(pixels, 4, 1);
}

TEST(PutImage, ModesCombineScreenAndImage) {
  // Screen 0011 with image 0101 gives 0110 for xor, 0111 for or and 0001 for and. Copy and not
  // ignore the screen: not writes the inverted image, 1010.
  struct Case {
    uint8_t mode;
    const char* result;
  } cases[] = {
      {copyPut, ".#.#"}, {xorPut, ".##."}, {orPut, ".###"}, {andPut, "...#"}, {notPut, "#.#."},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> image = setUpScreenAndImage();
    putImage(0, 0, image.data(), c.mode);
    EXPECT_EQ(pixelRow(0, 0, 3), c.result) << "mode " << int(c.mode);
  }
}

TEST(PutImage, GetThenPutRestoresAndXorTwiceIsIdentity) {
  startHiResForTest();
  rectangle(10, 10, 40, 30);
  circle(25, 20, 8);
  std::vector<uint8_t> before(graphics.pixels, graphics.pixels + 640 * 200);
  // The saved area encloses both shapes, so putting it back on a cleared screen must reproduce the
  // whole earlier picture.
  std::vector<uint8_t> saved(imageSize(5, 5, 45, 35));
  getImage(5, 5, 45, 35, saved.data());
  putImage(100, 100, saved.data(), xorPut);
  putImage(100, 100, saved.data(), xorPut);
  clearDevice();
  putImage(5, 5, saved.data(), copyPut);
  EXPECT_EQ(std::vector<uint8_t>(graphics.pixels, graphics.pixels + 640 * 200), before);
}

TEST(PutImage, WholeScreenImageSize) {
  startHiResForTest();
  EXPECT_EQ(imageSize(0, 0, 639, 199), 4u + 80u * 200u);
  EXPECT_EQ(imageSize(0, 0, 7, 7), 12u);
  EXPECT_EQ(imageSize(5, 5, 4, 5), 0u) << "crossed corners";
  setGraphMode(1);
  // 320 pixels of two bits fill the same 80 bytes a row as 640 pixels of one bit.
  EXPECT_EQ(imageSize(0, 0, 319, 199), 4u + 80u * 200u) << "two bits per pixel";
}

TEST(PutImage, ClippedAtViewPortAndScreenEdge) {
  startHiResForTest();
  const uint8_t ones[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  std::vector<uint8_t> image = encodeImage(ones, 4, 4);
  putImage(637, 198, image.data(), copyPut);
  // Columns 637 to 639 and rows 198 and 199 are all that fit of the 4 x 4 image.
  EXPECT_EQ(countLitPixels(), 3 * 2);
  clearDevice();
  setViewPort(10, 10, 11, 11, true);
  // Coordinates count from the view port's corner, so the image covers 9 to 12 both ways; clipping
  // keeps the 2 x 2 pixels at 10 and 11.
  putImage(-1, -1, image.data(), copyPut);
  EXPECT_EQ(countLitPixels(), 4);
  EXPECT_EQ(pixelRow(10, 9, 12), ".##.");
}

TEST(PutImage, FourColourModeKeepsColours) {
  startHiResForTest();
  setGraphMode(3);
  for (int x = 0; x < 4; ++x) putPixel(int16_t(x), 0, uint8_t(x));
  std::vector<uint8_t> saved(imageSize(0, 0, 3, 0));
  getImage(0, 0, 3, 0, saved.data());
  putImage(0, 1, saved.data(), copyPut);
  putImage(0, 2, saved.data(), notPut);
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(getPixel(int16_t(x), 1), x);
    // Inverting two bits turns colour x into 3 - x, for example 1 into 2.
    EXPECT_EQ(getPixel(int16_t(x), 2), 3 - x);
  }
}

}  // namespace
}  // namespace trox
