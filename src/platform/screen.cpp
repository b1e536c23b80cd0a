// The screen shown now and its rendering into RGB, shared by the window and the screenshots.
#include "platform/screen.h"

#include "platform/console.h"
#include "platform/graphics.h"

namespace trox {

namespace {

// The 16 colours of the PC's colour text mode, 0xRRGGBB.
constexpr uint32_t pcColours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Colours 1..3 of the four-colour mode per palette (mode 0..3), as PC colour numbers.
constexpr uint8_t paletteColours[4][3] = {
    {10, 12, 14},  // palette 0: light green, light red, yellow
    {11, 13, 15},  // palette 1: light cyan, light magenta, white
    {2, 4, 6},     // palette 2: green, red, brown
    {3, 5, 7},     // palette 3: cyan, magenta, light grey
};

void renderGraphics(const GraphicsState& g, bool realPixels, uint32_t* rgb) {
  uint32_t colours[4];
  for (int v = 0; v < 4; ++v) colours[v] = pixelColourRgb(g, uint8_t(v));
  int scaleX = realPixels ? 1 : 640 / g.width;
  int scaleY = realPixels ? 1 : 2;
  int outWidth = g.width * scaleX;
  for (int y = 0; y < g.height; ++y) {
    uint32_t* out = rgb + size_t(y) * scaleY * outWidth;
    const uint8_t* row = g.pixels + y * g.width;
    for (int x = 0; x < g.width; ++x)
      for (int s = 0; s < scaleX; ++s) out[x * scaleX + s] = colours[row[x] & 3];
    for (int s = 1; s < scaleY; ++s)
      for (int x = 0; x < outWidth; ++x) out[s * outWidth + x] = out[x];
  }
}

void renderText(const ConsoleState& c, bool blinkOn, uint32_t* rgb) {
  const TextPage& page = c.pages[0];
  bool cursorOn = blinkOn && !(c.cursorStart & 0x20);
  for (int row = 0; row < consoleRows; ++row)
    for (int col = 0; col < consoleColumns; ++col) {
      const TextCell& cell = page.cells[row][col];
      const uint8_t* glyph = textGlyph8x16(cell.ch);
      uint32_t fore = pcColours[cell.attr & 15];
      uint32_t back = pcColours[(cell.attr >> 4) & 7];
      bool hideGlyph = (cell.attr & 0x80) && !blinkOn;
      bool cursorHere = cursorOn && col + 1 == c.cursorCol[0] && row + 1 == c.cursorRow[0];
      for (int y = 0; y < 16; ++y) {
        uint32_t* out = rgb + size_t(row * 16 + y) * 640 + col * 8;
        // The cursor's scan lines are given for an 8-line cell; the 16-line cell doubles them.
        bool cursorLine = cursorHere && y / 2 >= (c.cursorStart & 7) && y / 2 <= (c.cursorEnd & 7);
        uint8_t bits = hideGlyph ? 0 : glyph[y];
        for (int x = 0; x < 8; ++x) out[x] = (cursorLine || (bits & (0x80 >> x))) ? fore : back;
      }
    }
}

}  // namespace

Screen currentScreen() {
  Screen screen;
  screen.graphicsShown = graphics.active;
  screen.graphics = &graphics;
  screen.console = &console;
  return screen;
}

uint32_t textColourRgb(uint8_t colour) { return pcColours[colour & 15]; }

uint32_t pixelColourRgb(const GraphicsState& g, uint8_t value) {
  if (g.width == framebufferWidth) return value ? pcColours[15] : pcColours[0];
  if (value == 0) return pcColours[g.background & 15];
  int palette = g.mode >= 0 && g.mode <= 3 ? g.mode : 0;
  return pcColours[paletteColours[palette][(value & 3) - 1]];
}

void renderSize(const Screen& screen, bool realPixels, int& width, int& height) {
  if (screen.graphicsShown && realPixels) {
    width = screen.graphics->width;
    height = screen.graphics->height;
  } else {
    width = 640;
    height = 400;
  }
}

void renderScreen(const Screen& screen, bool realPixels, uint32_t* rgb) {
  if (screen.graphicsShown)
    renderGraphics(*screen.graphics, realPixels, rgb);
  else
    renderText(*screen.console, screen.cursorBlinkOn, rgb);
}

}  // namespace trox
