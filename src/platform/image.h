// The image format of the graphics interface, shared with the data tools that build trox.pic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace trox {

// An image is a 4-byte header, the width and the height in pixels as 16-bit little-endian
// words, then the rows top to bottom. In the two-colour mode each row holds one bit per pixel,
// bit 7 of the first byte the leftmost pixel, padded to a whole byte: an 8 x 8 glyph is
// 4 + 8 = 12 bytes. In the four-colour mode each row holds two bits per pixel (the colour
// number, bits 7-6 of the first byte the leftmost pixel), padded to a whole byte. A set bit
// in the two-colour mode is colour 1 (white).
constexpr uint32_t imageHeaderBytes = 4;

// Bytes of one row of pixels.
uint32_t imageRowBytes(uint16_t width, uint8_t bitsPerPixel = 1);
// Bytes of a whole image including the header.
uint32_t imageBytes(uint16_t width, uint16_t height, uint8_t bitsPerPixel = 1);
uint16_t imageWidth(const uint8_t* image);
uint16_t imageHeight(const uint8_t* image);
void writeImageHeader(uint8_t* image, uint16_t width, uint16_t height);

// Packs width x height pixels (one byte each, row after row) into the image format.
std::vector<uint8_t> encodeImage(const uint8_t* pixels, uint16_t width, uint16_t height,
                                 uint8_t bitsPerPixel = 1);
// Unpacks an image into one byte per pixel; false when the data is shorter than the header says.
bool decodeImage(const uint8_t* image, uint32_t bytes, std::vector<uint8_t>& pixels,
                 uint16_t& width, uint16_t& height, uint8_t bitsPerPixel = 1);
// The pixel (x, y) of an image, 0 outside it.
uint8_t imagePixel(const uint8_t* image, int x, int y, uint8_t bitsPerPixel = 1);

}  // namespace trox
