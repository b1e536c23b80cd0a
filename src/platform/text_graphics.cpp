// Text on the graphics screen: the built-in 8 x 8 font scaled by whole pixels and the small
// stroked font, horizontal or vertical (reading upwards), with justification.
//
// Text is laid out horizontally with its anchor at (0, 0) and then turned: a layout point
// (dx, dy) lands at (x + dx, y + dy) for horizontal text and at (x + dy, y - dx) for vertical.
#include <cmath>

#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/raster.h"

namespace trox {

namespace {

// Hershey units per pixel at size s are 12 / s, so size 4 gives capitals 7 pixels high.
double strokeScale() { return graphics.charSize / 12.0; }

int strokeTextWidth(std::string_view text) {
  int units = 0;
  for (unsigned char ch : text) {
    const StrokeGlyph& glyph = strokeGlyph(ch);
    units += glyph.right - glyph.left;
  }
  return int(std::lround(units * strokeScale()));
}

struct Placement {
  int x, y;              // anchor in screen coordinates
  int offsetX, offsetY;  // subtracted from layout coordinates (justification)
};

void toScreen(const Placement& p, double dx, double dy, int& sx, int& sy) {
  double lx = dx - p.offsetX, ly = dy - p.offsetY;
  if (graphics.direction == vertDir) {
    sx = p.x + int(std::lround(ly));
    sy = p.y - int(std::lround(lx));
  } else {
    sx = p.x + int(std::lround(lx));
    sy = p.y + int(std::lround(ly));
  }
}

Placement placeText(int16_t x, int16_t y, std::string_view text) {
  int width = textWidth(text), height = textHeight(text);
  Placement p{x + graphics.view.x1, y + graphics.view.y1, 0, 0};
  if (graphics.justifyH == centreText) p.offsetX = width / 2;
  if (graphics.justifyH == rightText) p.offsetX = width;
  if (graphics.justifyV == centreText) p.offsetY = height / 2;
  if (graphics.justifyV == bottomText) p.offsetY = height;
  return p;
}

void drawBitmapText(const Placement& p, std::string_view text, uint8_t value) {
  int n = graphics.charSize;
  int penX = 0;
  for (unsigned char ch : text) {
    const uint8_t* glyph = builtinGlyph8x8(ch);
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col) {
        if (!(glyph[row] & (0x80 >> col))) continue;
        for (int sy = 0; sy < n; ++sy)
          for (int sx = 0; sx < n; ++sx) {
            int px, py;
            toScreen(p, penX + col * n + sx, row * n + sy, px, py);
            plotScreen(px, py, value);
          }
      }
    penX += 8 * n;
  }
}

void drawStrokeText(const Placement& p, std::string_view text, uint8_t value) {
  double scale = strokeScale();
  double penX = 0;
  for (unsigned char ch : text) {
    const StrokeGlyph& glyph = strokeGlyph(ch);
    bool penDown = false;
    int lastX = 0, lastY = 0;
    for (int i = 0; i < glyph.pointCount; ++i) {
      int8_t hx = glyph.points[2 * i], hy = glyph.points[2 * i + 1];
      if (hx == strokePenUp) {
        penDown = false;
        continue;
      }
      int sx, sy;
      toScreen(p, penX + (hx - glyph.left) * scale, (hy - strokeCapTop) * scale, sx, sy);
      if (penDown) lineScreen(lastX, lastY, sx, sy, 0xFFFF, normalWidth, value);
      lastX = sx;
      lastY = sy;
      penDown = true;
    }
    penX += (glyph.right - glyph.left) * scale;
  }
}

}  // namespace

void setTextStyle(uint8_t font, uint8_t direction, uint8_t charSize) {
  if (font != defaultFont && font != smallFont) {
    graphics.lastError = grInvalidFont;
    return;
  }
  graphics.font = font;
  graphics.direction = direction == vertDir ? vertDir : horizDir;
  graphics.charSize = charSize == 0 ? 1 : (charSize > 10 ? 10 : charSize);
}

void setTextJustify(uint8_t horizontal, uint8_t vertical) {
  if (horizontal > rightText || vertical > topText) {
    graphics.lastError = grError;
    return;
  }
  graphics.justifyH = horizontal;
  graphics.justifyV = vertical;
}

int16_t textWidth(std::string_view text) {
  if (graphics.font == smallFont) return int16_t(strokeTextWidth(text));
  return int16_t(text.size() * 8 * graphics.charSize);
}

int16_t textHeight(std::string_view) {
  if (graphics.font == smallFont)
    return int16_t(std::lround((strokeBaseLine - strokeCapTop) * strokeScale()));
  return int16_t(8 * graphics.charSize);
}

void outTextXY(int16_t x, int16_t y, std::string_view text) {
  Placement p = placeText(x, y, text);
  uint8_t value = pixelValueOf(graphics.colour);
  if (graphics.font == smallFont)
    drawStrokeText(p, text, value);
  else
    drawBitmapText(p, text, value);
}

void outText(std::string_view text) {
  outTextXY(graphics.curX, graphics.curY, text);
  if (graphics.direction == horizDir && graphics.justifyH == leftText)
    graphics.curX = int16_t(graphics.curX + textWidth(text));
}

}  // namespace trox
