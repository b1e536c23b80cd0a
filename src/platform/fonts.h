// The fonts built into the platform: CP866 bitmap fonts read from PSF data, and the strokes of
// the small font read from Hershey's simplex roman (both embedded at build time).
#pragma once

#include <cstdint>

namespace trox {

// One glyph of the stroked font in Hershey units: x from left to right, y from -12 (top of the
// capitals) through 9 (the base line); a point with x == strokePenUp lifts the pen.
constexpr int8_t strokePenUp = -128;
struct StrokeGlyph {
  int8_t left = 0, right = 0;
  const int8_t* points = nullptr;  // x, y pairs
  int pointCount = 0;
};
constexpr int strokeCapTop = -12;
constexpr int strokeBaseLine = 9;

// The glyph of a printable ASCII character; characters outside 32..126 give the blank.
const StrokeGlyph& strokeGlyph(uint8_t ch);

// A glyph of a PSF font of 256 characters with its height in rows; nullptr when the data is
// not a PSF font of that height.
const uint8_t* psfGlyph(const uint8_t* psf, uint32_t size, int height, uint8_t ch);

}  // namespace trox
