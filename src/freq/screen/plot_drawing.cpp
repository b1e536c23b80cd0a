// Drawing helpers: every helper leaves the view port, colour and text style as the screen
// keeps them (full screen, colour 15, built-in font).
#include "freq/screen/plot_drawing.h"

#include <string>

#include "platform/graphics.h"
#include "ui/saved_image.h"

namespace trox {
namespace {

// The stroked font's size for exponents: digits 7 pixels high, thinner than the 8 x 8
// characters beside them; a smaller size makes 6 and 8 look alike.
constexpr uint8_t exponentSize = 4;

void useBuiltinFont() {
  setTextStyle(defaultFont, horizDir, 1);
  setTextJustify(leftText, topText);
  setColor(15);
}

}  // namespace

void fontText(int x, int y, std::string_view text) {
  useBuiltinFont();
  outTextXY(int16_t(x), int16_t(y), text);
}

void fontTextInBox(int x1, int y1, int x2, int y2, std::string_view text) {
  const ViewPort previous = getViewSettings();
  setViewPort(int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2), true);
  clearViewPort();
  useBuiltinFont();
  outTextXY(0, 0, text);
  setViewPort(previous.x1, previous.y1, previous.x2, previous.y2, previous.clip);
}

void exponentText(int x, int y, int exponent) {
  setTextStyle(smallFont, horizDir, exponentSize);
  setTextJustify(leftText, topText);
  setColor(15);
  outTextXY(int16_t(x), int16_t(y), std::to_string(exponent));
  useBuiltinFont();
}

void dotsAcross(int x1, int x2, int y, int step) {
  for (int x = x1; x <= x2; x += step) putPixel(int16_t(x), int16_t(y), 15);
}

void dotsDown(int x, int y1, int count, int step) {
  for (int i = 0; i < count; ++i) putPixel(int16_t(x), int16_t(y1 + i * step), 15);
}

void moveAreaUp(int x1, int y1, int x2, int y2, int dy) {
  SavedImage area = saveAreaAlways(int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2));
  putSaved(area, int16_t(x1), int16_t(y1 - dy), copyPut);
}

}  // namespace trox
