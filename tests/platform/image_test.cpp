/*
 * Checks the packed image format through its public calls: size calculation, encoding, decoding
 * and single-pixel reads. Pixels go in as one byte each, are packed into rows that start on a byte
 * boundary behind a four-byte header, and must come back unchanged.
 */
#include "platform/image.h"

#include <gtest/gtest.h>

namespace trox {
namespace {

TEST(Image, SizesFollowTheHeaderAndPaddedRows) {
  struct Case {
    uint16_t width, height;
    uint8_t bits;
    // Four header bytes plus height times the row length rounded up to whole bytes: 5 pixels of 2
    // bits need 10 bits, so two bytes a row.
    uint32_t bytes;
  } cases[] = {
      {8, 8, 1, 12},         // a glyph
      {9, 2, 1, 4 + 2 * 2},  // a row of 9 pixels takes two bytes
      {640, 200, 1, 4 + 80 * 200},
      {3, 1, 2, 4 + 1},
      {5, 3, 2, 4 + 2 * 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(imageBytes(c.width, c.height, c.bits), c.bytes)
        << c.width << "x" << c.height << "/" << int(c.bits);
}

TEST(Image, EncodeDecodeRoundTrip) {
  for (uint8_t bits : {uint8_t(1), uint8_t(2)}) {
    const uint16_t width = 11, height = 3;
    uint8_t pixels[width * height];
    for (int i = 0; i < width * height; ++i)
      pixels[i] = uint8_t((i * 7 + i / 3) % (bits == 1 ? 2 : 4));
    std::vector<uint8_t> image = encodeImage(pixels, width, height, bits);
    EXPECT_EQ(imageWidth(image.data()), width);
    EXPECT_EQ(imageHeight(image.data()), height);
    std::vector<uint8_t> back;
    uint16_t w = 0, h = 0;
    ASSERT_TRUE(decodeImage(image.data(), uint32_t(image.size()), back, w, h, bits));
    EXPECT_EQ(back, std::vector<uint8_t>(pixels, pixels + width * height)) << "bits " << int(bits);
  }
}

TEST(Image, LayoutIsLittleEndianHeaderThenMsbFirstRows) {
  const uint8_t pixels[10] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  std::vector<uint8_t> image = encodeImage(pixels, 10, 1);
  // Width 10 and height 1 take two bytes each, low byte first. Pixel 0 is the top bit of the first
  // row byte (0x80), and pixel 9 is the second bit of the next (0x40).
  EXPECT_EQ(image, (std::vector<uint8_t>{10, 0, 1, 0, 0x80, 0x40}));
  const uint8_t colours[3] = {3, 1, 2};
  // Colours 3, 1, 2 pack as 11 01 10 and two padding bits: 11011000 is 0xD8.
  EXPECT_EQ(encodeImage(colours, 3, 1, 2), (std::vector<uint8_t>{3, 0, 1, 0, 0xD8}));
}

TEST(Image, DecodeRefusesTruncatedData) {
  const uint8_t pixels[16] = {1};
  std::vector<uint8_t> image = encodeImage(pixels, 4, 4);
  std::vector<uint8_t> back;
  uint16_t w, h;
  EXPECT_FALSE(decodeImage(image.data(), uint32_t(image.size() - 1), back, w, h));
  // Three bytes cannot even hold the header.
  EXPECT_FALSE(decodeImage(image.data(), 3, back, w, h));
  EXPECT_EQ(imagePixel(image.data(), 4, 0), 0) << "outside the image";
}

}  // namespace
}  // namespace trox
