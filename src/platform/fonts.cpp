// Reading the embedded PSF bitmap fonts and the Hershey stroke font.
#include "platform/fonts.h"

#include <cstring>
#include <vector>

#include "platform/graphics.h"
#include "platform/screen.h"

namespace trox {

extern const uint8_t psf866_8x8[];
extern const uint32_t psf866_8x8Size;
extern const uint8_t psf866_8x16[];
extern const uint32_t psf866_8x16Size;
extern const uint8_t hersheyFutural[];
extern const uint32_t hersheyFuturalSize;

namespace {

constexpr uint8_t blankGlyph[16] = {};

// A Hershey .jhf file: one glyph per line (a long glyph may continue on the next lines):
// 5 columns of number, 3 of vertex count, then pairs of characters, each minus 'R' a
// coordinate; the first pair is the left and right margin, " R" lifts the pen.
struct StrokeFont {
  std::vector<int8_t> points;
  StrokeGlyph glyphs[95];
  StrokeFont() {
    const char* text = reinterpret_cast<const char*>(hersheyFutural);
    uint32_t at = 0, size = hersheyFuturalSize;
    std::vector<std::pair<int, int>> ranges;  // start, count in points
    std::vector<std::pair<int8_t, int8_t>> margins;
    while (at < size && margins.size() < 95) {
      while (at < size && (text[at] == '\n' || text[at] == '\r')) ++at;
      if (at + 8 > size) break;
      int count = 0;
      for (int i = 5; i < 8; ++i)
        if (text[at + i] >= '0' && text[at + i] <= '9') count = count * 10 + (text[at + i] - '0');
      at += 8;
      std::vector<char> pairs;
      while (at < size && int(pairs.size()) < count * 2) {
        if (text[at] != '\n' && text[at] != '\r') pairs.push_back(text[at]);
        ++at;
      }
      if (int(pairs.size()) < 2) break;
      margins.emplace_back(int8_t(pairs[0] - 'R'), int8_t(pairs[1] - 'R'));
      int start = int(points.size());
      for (size_t i = 2; i + 1 < pairs.size(); i += 2) {
        if (pairs[i] == ' ' && pairs[i + 1] == 'R') {
          points.push_back(strokePenUp);
          points.push_back(0);
        } else {
          points.push_back(int8_t(pairs[i] - 'R'));
          points.push_back(int8_t(pairs[i + 1] - 'R'));
        }
      }
      ranges.emplace_back(start, (int(points.size()) - start) / 2);
    }
    for (size_t i = 0; i < margins.size(); ++i) {
      glyphs[i].left = margins[i].first;
      glyphs[i].right = margins[i].second;
      glyphs[i].points = points.data() + ranges[i].first;
      glyphs[i].pointCount = ranges[i].second;
    }
  }
};

}  // namespace

const uint8_t* psfGlyph(const uint8_t* psf, uint32_t size, int height, uint8_t ch) {
  if (size < 4 || psf[0] != 0x36 || psf[1] != 0x04 || psf[3] != height) return nullptr;
  if (size < 4 + 256u * height) return nullptr;
  return psf + 4 + ch * height;
}

const uint8_t* builtinGlyph8x8(uint8_t ch) {
  const uint8_t* glyph = psfGlyph(psf866_8x8, psf866_8x8Size, 8, ch);
  return glyph ? glyph : blankGlyph;
}

const uint8_t* textGlyph8x16(uint8_t ch) {
  const uint8_t* glyph = psfGlyph(psf866_8x16, psf866_8x16Size, 16, ch);
  return glyph ? glyph : blankGlyph;
}

const StrokeGlyph& strokeGlyph(uint8_t ch) {
  static const StrokeFont font;
  if (ch < 32 || ch > 126) ch = 32;
  return font.glyphs[ch - 32];
}

}  // namespace trox
