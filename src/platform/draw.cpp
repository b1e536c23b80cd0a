// Lines in the four line styles, rectangles and circles of the graphics interface.
#include <cmath>
#include <cstdlib>

#include "platform/graphics.h"
#include "platform/raster.h"

namespace trox {

namespace {

// Bit 15 first, one bit per pixel along the line's longer axis, restarting at each line.
constexpr uint16_t stylePatterns[] = {
    0xFFFF,  // solid
    0xCCCC,  // dotted: 2 on, 2 off
    0xFC78,  // centre: long dash, short dash
    0xF8F8,  // dashed: 5 on, 3 off
};

void plotThick(int x, int y, bool mostlyHorizontal, uint8_t thickness, uint8_t value) {
  if (thickness < thickWidth) {
    plotScreen(x, y, value);
  } else if (mostlyHorizontal) {
    for (int d = -1; d <= 1; ++d) plotScreen(x, y + d, value);
  } else {
    for (int d = -1; d <= 1; ++d) plotScreen(x + d, y, value);
  }
}

void plotEllipsePoints(int cx, int cy, int dx, int dy, uint8_t value) {
  plotScreen(cx + dx, cy + dy, value);
  plotScreen(cx - dx, cy + dy, value);
  plotScreen(cx + dx, cy - dy, value);
  plotScreen(cx - dx, cy - dy, value);
}

// Both quadrant halves are walked (by x and by y) so that steep parts have no gaps.
void ellipseScreen(int cx, int cy, int rx, int ry, uint8_t value) {
  if (rx <= 0 || ry <= 0) {
    plotScreen(cx, cy, value);
    return;
  }
  for (int dx = 0; dx <= rx; ++dx) {
    double f = 1.0 - double(dx) * dx / (double(rx) * rx);
    plotEllipsePoints(cx, cy, dx, int(std::lround(ry * std::sqrt(f > 0 ? f : 0))), value);
  }
  for (int dy = 0; dy <= ry; ++dy) {
    double f = 1.0 - double(dy) * dy / (double(ry) * ry);
    plotEllipsePoints(cx, cy, int(std::lround(rx * std::sqrt(f > 0 ? f : 0))), dy, value);
  }
}

}  // namespace

void lineScreen(int x1, int y1, int x2, int y2, uint16_t pattern, uint8_t thickness,
                uint8_t value) {
  int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  bool mostlyHorizontal = dx >= dy;
  int steps = mostlyHorizontal ? dx : dy;
  int error = (mostlyHorizontal ? dx : dy) / 2;
  int x = x1, y = y1;
  for (int i = 0; i <= steps; ++i) {
    if (pattern & (0x8000u >> (i & 15))) plotThick(x, y, mostlyHorizontal, thickness, value);
    if (mostlyHorizontal) {
      x += sx;
      error -= dy;
      if (error < 0) {
        y += sy;
        error += dx;
      }
    } else {
      y += sy;
      error -= dx;
      if (error < 0) {
        x += sx;
        error += dy;
      }
    }
  }
}

void setLineStyle(uint8_t style, uint16_t pattern, uint8_t thickness) {
  if (style > userBitLine || (thickness != normalWidth && thickness != thickWidth)) {
    graphics.lastError = grError;
    return;
  }
  graphics.lineStyle = style;
  graphics.linePattern = style < userBitLine ? stylePatterns[style] : pattern;
  graphics.lineThickness = thickness;
}

void moveTo(int16_t x, int16_t y) {
  graphics.curX = x;
  graphics.curY = y;
}

int16_t getX() { return graphics.curX; }
int16_t getY() { return graphics.curY; }

void line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  int ox = graphics.view.x1, oy = graphics.view.y1;
  lineScreen(x1 + ox, y1 + oy, x2 + ox, y2 + oy, graphics.linePattern, graphics.lineThickness,
             pixelValueOf(graphics.colour));
}

void lineTo(int16_t x, int16_t y) {
  line(graphics.curX, graphics.curY, x, y);
  moveTo(x, y);
}

void rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  line(x1, y1, x2, y1);
  line(x2, y1, x2, y2);
  line(x2, y2, x1, y2);
  line(x1, y2, x1, y1);
}

// The y radius follows the pixel shape on the window (lines of the 640 x 200 screen are shown
// doubled), so that circles look round there.
void circle(int16_t x, int16_t y, int16_t radius) {
  int cx = x + graphics.view.x1, cy = y + graphics.view.y1;
  bool wide = graphics.width == framebufferWidth;
  uint8_t value = pixelValueOf(graphics.colour);
  int first = graphics.lineThickness == thickWidth ? radius - 1 : radius;
  int last = graphics.lineThickness == thickWidth ? radius + 1 : radius;
  for (int r = first; r <= last; ++r) {
    if (r < 0) continue;
    ellipseScreen(cx, cy, r, wide ? (r + 1) / 2 : r, value);
  }
}

}  // namespace trox
