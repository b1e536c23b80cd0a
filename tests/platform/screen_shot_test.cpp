/*
 * Writes screens to PNG and text files and reads them back to compare with what was drawn.
 * Graphics shots keep the mode's own resolution, text shots are rendered from the font, and the
 * text dump turns CP866 cells into UTF-8 lines. Paths that cannot be written must give false.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <fstream>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/screen.h"
#include "platform_test_support.h"

namespace trox {
namespace {

// Uses libpng's simplified interface: the first call reads the header, the second the pixels.
// Returns false if either fails.
bool readPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgb) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // The format must be set before the buffer is sized, since PNG_IMAGE_SIZE depends on it; RGB
  // gives three bytes a pixel.
  image.format = PNG_FORMAT_RGB;
  width = int(image.width);
  height = int(image.height);
  rgb.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
}

TEST(ScreenShot, GraphicsPngHoldsTheRealPixels) {
  startHiResForTest();
  line(0, 0, 639, 199);
  rectangle(100, 50, 200, 120);
  std::string path = tempPath("shot_graphics.png");
  ASSERT_TRUE(writeScreenPng(currentScreen(), path));
  int width, height;
  std::vector<uint8_t> rgb;
  ASSERT_TRUE(readPng(path, width, height, rgb));
  ASSERT_EQ(width, 640);
  ASSERT_EQ(height, 200);
  int mismatches = 0;
  for (int i = 0; i < width * height; ++i) {
    uint8_t expected = graphics.pixels[i] ? 255 : 0;
    // Mismatches are counted rather than expected one by one, so a broken picture gives one
    // failure instead of thousands.
    mismatches +=
        rgb[3 * i] != expected || rgb[3 * i + 1] != expected || rgb[3 * i + 2] != expected;
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(ScreenShot, ColourModePngUsesThePalette) {
  startHiResForTest();
  setGraphMode(0);
  putPixel(1, 1, 2);
  std::string path = tempPath("shot_colour.png");
  ASSERT_TRUE(writeScreenPng(currentScreen(), path));
  int width, height;
  std::vector<uint8_t> rgb;
  ASSERT_TRUE(readPng(path, width, height, rgb));
  ASSERT_EQ(width, 320);
  // Pixel (1, 1) of a 320-wide picture is number 320 + 1, at three bytes each.
  const uint8_t* p = &rgb[3 * (320 + 1)];
  EXPECT_EQ(p[0], 0xFF);
  EXPECT_EQ(p[1], 0x55);
  EXPECT_EQ(p[2], 0x55) << "palette 0 colour 2 is light red";
}

TEST(ScreenShot, TextScreenPngAndUtf8Dump) {
  resetPlatformForTest();
  setTextAttr(0x1F);
  writeText("\x8F\xE0\xA8\xA2\xA5\xE2 \xC9\xCD\xBB");
  Screen screen = currentScreen();
  std::string png = tempPath("shot_text.png"), txt = tempPath("shot_text.txt");
  ASSERT_TRUE(writeScreenPng(screen, png));
  ASSERT_TRUE(writeScreenText(screen, txt));
  int width, height;
  std::vector<uint8_t> rgb;
  ASSERT_TRUE(readPng(png, width, height, rgb));
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 400);
  // Attribute 0x1F is white on blue, and byte 2 is the blue part of the top left pixel.
  EXPECT_EQ(rgb[2], 0xAA) << "blue background of the first cell";
  std::ifstream in(txt);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 25u);
  // The 22 bytes are six Cyrillic letters of two bytes, a space, and three box characters of three
  // bytes.
  EXPECT_EQ(lines[0].substr(0, 22), "Привет ╔═╗");
}

TEST(ScreenShot, UnwritablePathFails) {
  startHiResForTest();
  EXPECT_FALSE(writeScreenPng(currentScreen(), "/nonexistent-dir/x.png"));
  EXPECT_FALSE(writeScreenText(currentScreen(), "/nonexistent-dir/x.txt"));
}

}  // namespace
}  // namespace trox
