// Image size, getImage and putImage with the copy, xor, or, and, not modes.
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/raster.h"

namespace trox {

namespace {

// Copies rectangles between graphics.pixels, with one byte per pixel, and images packed at 1 or 2
// bits per pixel, leftmost pixel in the highest bits. Both directions add the view port's origin
// to the caller's coordinates. The depth follows the current graphics width and is not taken from
// the image, so an image must be put at the depth it was taken with.
uint8_t bitsPerPixel() { return graphics.width == framebufferWidth ? 1 : 2; }

}  // namespace

// Both corners are included: x1 = 3, x2 = 5 is 3 pixels wide. Reversed corners give 0.
uint32_t imageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  if (x2 < x1 || y2 < y1) return 0;
  return imageBytes(uint16_t(x2 - x1 + 1), uint16_t(y2 - y1 + 1), bitsPerPixel());
}

void getImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* image) {
  if (x2 < x1 || y2 < y1) return;
  uint16_t width = uint16_t(x2 - x1 + 1), height = uint16_t(y2 - y1 + 1);
  uint8_t bits = bitsPerPixel();
  uint32_t rowBytes = imageRowBytes(width, bits);
  writeImageHeader(image, width, height);
  int ox = x1 + graphics.view.x1, oy = y1 + graphics.view.y1;
  for (int y = 0; y < height; ++y) {
    uint8_t* row = image + imageHeaderBytes + y * rowBytes;
    // The pixels are ORed in below, so the row must start at zero; positions off the screen stay
    // 0.
    for (uint32_t i = 0; i < rowBytes; ++i) row[i] = 0;
    int sy = oy + y;
    if (sy < 0 || sy >= graphics.height) continue;
    for (int x = 0; x < width; ++x) {
      int sx = ox + x;
      if (sx < 0 || sx >= graphics.width) continue;
      uint32_t bit = uint32_t(x) * bits;
      // With 2 bits, x = 5 gives bit 10: byte 1, shifted left by 4.
      row[bit / 8] |= uint8_t(graphics.pixels[sy * graphics.width + sx] << (8 - bits - bit % 8));
    }
  }
}

void putImage(int16_t x, int16_t y, const uint8_t* image, uint8_t mode) {
  uint16_t width = imageWidth(image), height = imageHeight(image);
  uint8_t bits = bitsPerPixel();
  uint8_t mask = uint8_t((1u << bits) - 1);
  uint32_t rowBytes = imageRowBytes(width, bits);
  int ox = x + graphics.view.x1, oy = y + graphics.view.y1;
  for (int iy = 0; iy < height; ++iy) {
    const uint8_t* row = image + imageHeaderBytes + iy * rowBytes;
    int sy = oy + iy;
    for (int ix = 0; ix < width; ++ix) {
      int sx = ox + ix;
      if (!insideClip(sx, sy)) continue;
      uint32_t bit = uint32_t(ix) * bits;
      uint8_t source = uint8_t((row[bit / 8] >> (8 - bits - bit % 8)) & mask);
      uint8_t& target = graphics.pixels[sy * graphics.width + sx];
      switch (mode) {
        case xorPut:
          target = uint8_t(target ^ source);
          break;
        case orPut:
          target = uint8_t(target | source);
          break;
        case andPut:
          target = uint8_t(target & source);
          break;
        case notPut:
          // The mask drops the high bits that ~ sets: at 2 bits, source 1 becomes 2.
          target = uint8_t(~source & mask);
          break;
        default:
          target = source;
          break;
      }
    }
  }
}

}  // namespace trox
