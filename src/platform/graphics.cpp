// Graphics state, modes, view ports, pixels and colours of the graphics interface.
#include "platform/graphics.h"

#include <cstring>

#include "platform/raster.h"

namespace trox {

// Holds the single graphics state and the calls that change it. Setting a mode fixes the size,
// clears the pixels and restores the defaults; drawing then works on one byte per pixel in
// graphics.pixels. Callers of putPixel and getPixel give view-port coordinates, to which the
// port's corner is added, while plotScreen and insideClip take screen coordinates. Calls that
// refuse their arguments return nothing and leave a code in lastError until graphResult fetches
// it.
GraphicsState graphics;

namespace {

bool isColourMode(int16_t mode) { return mode >= 0 && mode <= 3; }

void applyMode(int16_t mode) {
  graphics.mode = mode;
  graphics.width = isColourMode(mode) ? 320 : framebufferWidth;
  graphics.height = framebufferHeight;
  std::memset(graphics.pixels, 0, sizeof graphics.pixels);
  // Must come after the mode and size are set, since the default view port and drawing colour are
  // derived from them.
  graphDefaults();
  graphics.active = true;
}

}  // namespace

void resetGraphics() { graphics = GraphicsState{}; }

void initGraph(int16_t driver, int16_t mode, std::string_view) {
  // Both checks come before any change, so a refused call leaves the running mode and its pixels
  // as they were.
  if (driver != cgaDriver && driver != detectDriver) {
    graphics.lastError = grInvalidDriver;
    return;
  }
  // Detection ignores the mode passed in, so even an invalid one succeeds here.
  if (driver == detectDriver) mode = cgaHiMode;
  if (!isColourMode(mode) && mode != cgaHiMode) {
    graphics.lastError = grInvalidMode;
    return;
  }
  graphics.initialised = true;
  applyMode(mode);
  graphics.lastError = grOk;
}

void closeGraph() {
  graphics.initialised = false;
  graphics.active = false;
}

void setGraphMode(int16_t mode) {
  if (!graphics.initialised) {
    graphics.lastError = grNoInitGraph;
    return;
  }
  if (!isColourMode(mode) && mode != cgaHiMode) {
    graphics.lastError = grInvalidMode;
    return;
  }
  applyMode(mode);
}

int16_t getGraphMode() { return graphics.mode; }

// The initialised flag stays set, so setGraphMode can show graphics again without another
// initGraph.
void restoreCrtMode() { graphics.active = false; }

void graphDefaults() {
  graphics.view = ViewPort{0, 0, static_cast<int16_t>(graphics.width - 1),
                           static_cast<int16_t>(graphics.height - 1), true};
  // 3 in the four-colour modes, 1 in the two-colour mode.
  graphics.colour = static_cast<uint8_t>(getMaxColor());
  graphics.background = 0;
  graphics.lineStyle = solidLine;
  graphics.linePattern = 0xFFFF;
  graphics.lineThickness = normalWidth;
  graphics.curX = graphics.curY = 0;
  graphics.font = defaultFont;
  graphics.direction = horizDir;
  graphics.charSize = 1;
  graphics.justifyH = leftText;
  graphics.justifyV = topText;
}

int16_t graphResult() {
  int16_t result = graphics.lastError;
  graphics.lastError = grOk;
  return result;
}

std::string graphErrorMsg(int16_t code) {
  switch (code) {
    case grOk:
      return "No error";
    case grNoInitGraph:
      return "Graphics not initialized (use InitGraph)";
    case grNotDetected:
      return "Graphics hardware not detected";
    case grFileNotFound:
      return "Device driver file not found";
    case grInvalidDriver:
      return "Invalid device driver file";
    case grNoLoadMem:
      return "Not enough memory to load driver";
    case grInvalidMode:
      return "Invalid graphics mode for selected driver";
    case grError:
      return "Graphics error";
    case grInvalidFont:
      return "Invalid font file";
    default:
      return "Graphics error (" + std::to_string(code) + ")";
  }
}

int16_t getMaxX() { return static_cast<int16_t>(graphics.width - 1); }
int16_t getMaxY() { return static_cast<int16_t>(graphics.height - 1); }
int16_t getMaxColor() { return isColourMode(graphics.mode) ? 3 : 1; }

void setViewPort(int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool clip) {
  // The corners are inclusive, so x2 may be at most 319 on the 320-pixel screen. A refused port
  // leaves the old one and the current position in place.
  if (x1 < 0 || y1 < 0 || x2 > getMaxX() || y2 > getMaxY() || x1 > x2 || y1 > y2) {
    graphics.lastError = grError;
    return;
  }
  graphics.view = ViewPort{x1, y1, x2, y2, clip};
  graphics.curX = graphics.curY = 0;
}

ViewPort getViewSettings() { return graphics.view; }

void clearViewPort() {
  const ViewPort& v = graphics.view;
  // Rows are graphics.width bytes apart, not framebufferWidth: in a 320-pixel mode row 2 starts at
  // byte 640. The fill does no clipping and relies on the port lying inside the screen, as
  // setViewPort ensures.
  for (int y = v.y1; y <= v.y2; ++y)
    std::memset(graphics.pixels + y * graphics.width + v.x1, 0, v.x2 - v.x1 + 1);
  graphics.curX = graphics.curY = 0;
}

void clearDevice() {
  std::memset(graphics.pixels, 0, sizeof graphics.pixels);
  graphics.curX = graphics.curY = 0;
}

void putPixel(int16_t x, int16_t y, uint8_t colour) {
  plotScreen(x + graphics.view.x1, y + graphics.view.y1, pixelValueOf(colour));
}

uint8_t getPixel(int16_t x, int16_t y) {
  int sx = x + graphics.view.x1, sy = y + graphics.view.y1;
  // Only the screen edge limits reading, so pixels outside the view port can be read even when
  // clip is set.
  if (sx < 0 || sy < 0 || sx >= graphics.width || sy >= graphics.height) return 0;
  return graphics.pixels[sy * graphics.width + sx];
}

void setColor(uint8_t colour) { graphics.colour = colour; }
uint8_t getColor() { return graphics.colour; }
void setBkColor(uint8_t colour) { graphics.background = colour & 15; }
uint8_t getBkColor() { return graphics.background; }
int16_t currentPalette() { return isColourMode(graphics.mode) ? graphics.mode : 0; }

uint8_t pixelValueOf(uint8_t colour) {
  // Colour 6 becomes 2 here, but 1 in the two-colour mode, where every value except 0 is lit.
  if (isColourMode(graphics.mode)) return colour & 3;
  return colour != 0 ? 1 : 0;
}

bool insideClip(int x, int y) {
  // Tested even when clip is off, because this is what keeps plotScreen from writing outside the
  // framebuffer.
  if (x < 0 || y < 0 || x >= graphics.width || y >= graphics.height) return false;
  const ViewPort& v = graphics.view;
  return !v.clip || (x >= v.x1 && x <= v.x2 && y >= v.y1 && y <= v.y2);
}

void plotScreen(int x, int y, uint8_t value) {
  if (insideClip(x, y)) graphics.pixels[y * graphics.width + x] = value;
}

}  // namespace trox
