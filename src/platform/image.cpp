// The packed image format: header of width and height, then rows of 1 or 2 bits per pixel.
#include "platform/image.h"

namespace trox {

// Converts between one byte per pixel and the packed image format. The size functions fix the
// layout that encodeImage writes and imagePixel reads, and decodeImage checks the length before
// fetching each pixel through imagePixel, so all of them must agree on bitsPerPixel, which the
// header does not store.
uint32_t imageRowBytes(uint16_t width, uint8_t bitsPerPixel) {
  // Adding 7 rounds up: 10 pixels take 2 bytes at one bit each and 3 bytes at two bits.
  return (uint32_t(width) * bitsPerPixel + 7) / 8;
}

uint32_t imageBytes(uint16_t width, uint16_t height, uint8_t bitsPerPixel) {
  return imageHeaderBytes + imageRowBytes(width, bitsPerPixel) * height;
}

uint16_t imageWidth(const uint8_t* image) { return uint16_t(image[0] | (image[1] << 8)); }
uint16_t imageHeight(const uint8_t* image) { return uint16_t(image[2] | (image[3] << 8)); }

void writeImageHeader(uint8_t* image, uint16_t width, uint16_t height) {
  image[0] = uint8_t(width & 0xFF);
  image[1] = uint8_t(width >> 8);
  image[2] = uint8_t(height & 0xFF);
  image[3] = uint8_t(height >> 8);
}

std::vector<uint8_t> encodeImage(const uint8_t* pixels, uint16_t width, uint16_t height,
                                 uint8_t bitsPerPixel) {
  // Must start zeroed, because the pixels are merged in with OR.
  std::vector<uint8_t> image(imageBytes(width, height, bitsPerPixel), 0);
  writeImageHeader(image.data(), width, height);
  uint32_t rowBytes = imageRowBytes(width, bitsPerPixel);
  uint8_t mask = uint8_t((1u << bitsPerPixel) - 1);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = image.data() + imageHeaderBytes + y * rowBytes;
    for (int x = 0; x < width; ++x) {
      uint32_t bit = uint32_t(x) * bitsPerPixel;
      uint8_t value = pixels[y * width + x] & mask;
      // Pixel 5 at two bits starts at bit 10, which is byte 1, shifted left by 4 into bits 5-4.
      row[bit / 8] |= uint8_t(value << (8 - bitsPerPixel - bit % 8));
    }
  }
  return image;
}

uint8_t imagePixel(const uint8_t* image, int x, int y, uint8_t bitsPerPixel) {
  uint16_t width = imageWidth(image), height = imageHeight(image);
  // Only the coordinates are checked; the caller must make sure the data holds all the rows the
  // header promises.
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const uint8_t* row = image + imageHeaderBytes + y * imageRowBytes(width, bitsPerPixel);
  uint32_t bit = uint32_t(x) * bitsPerPixel;
  return uint8_t((row[bit / 8] >> (8 - bitsPerPixel - bit % 8)) & ((1u << bitsPerPixel) - 1));
}

bool decodeImage(const uint8_t* image, uint32_t bytes, std::vector<uint8_t>& pixels,
                 uint16_t& width, uint16_t& height, uint8_t bitsPerPixel) {
  if (bytes < imageHeaderBytes) return false;
  width = imageWidth(image);
  height = imageHeight(image);
  // width and height are already overwritten when this fails, but pixels is untouched.
  if (bytes < imageBytes(width, height, bitsPerPixel)) return false;
  pixels.assign(size_t(width) * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels[y * width + x] = imagePixel(image, x, y, bitsPerPixel);
  return true;
}

}  // namespace trox
