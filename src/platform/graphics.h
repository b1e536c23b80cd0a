// The graphics interface: a software framebuffer of the 640 x 200 two-colour screen and the
// 320 x 200 four-colour mode, with view ports, line styles, images and text. Plain C++ on memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace trox {

// Drivers and modes as the program asks for them: driver 1 with mode 4 is the 640 x 200
// two-colour screen; modes 0 to 3 are the 320 x 200 four-colour screen with palettes 0 to 3.
constexpr int16_t cgaDriver = 1;
constexpr int16_t detectDriver = 0;
constexpr int16_t cgaPalette0Mode = 0;
constexpr int16_t cgaHiMode = 4;

// Results of graphResult().
enum GraphError : int16_t {
  grOk = 0,
  grNoInitGraph = -1,
  grNotDetected = -2,
  grFileNotFound = -3,
  grInvalidDriver = -4,
  grNoLoadMem = -5,
  grInvalidMode = -10,
  grError = -11,
  grInvalidFont = -13,
};

enum LineStyle : uint8_t {
  solidLine = 0,
  dottedLine = 1,
  centreLine = 2,
  dashedLine = 3,
  userBitLine = 4  // the pattern given to setLineStyle
};
constexpr uint8_t normalWidth = 1;
constexpr uint8_t thickWidth = 3;

// Image drawing modes of putImage (4 draws the image inverted).
enum PutMode : uint8_t { copyPut = 0, xorPut = 1, orPut = 2, andPut = 3, notPut = 4 };

// Fonts: 0 the built-in 8 x 8 font, 2 the small stroked font.
enum FontId : uint8_t { defaultFont = 0, smallFont = 2 };
enum TextDirection : uint8_t { horizDir = 0, vertDir = 1 };
// Justification is taken in the text's own frame: for vertical text (turned a quarter left,
// reading upwards) left means the text starts at y and runs up, top means the glyphs' tops
// lie on x and their bodies to the right of it.
enum TextJustify : uint8_t {
  leftText = 0,
  centreText = 1,
  rightText = 2,
  bottomText = 0,
  topText = 2
};

struct ViewPort {
  int16_t x1 = 0, y1 = 0, x2 = 639, y2 = 199;
  bool clip = true;
};

constexpr int framebufferWidth = 640;
constexpr int framebufferHeight = 200;

// The whole graphics state: one instance, reset by resetGraphics().
struct GraphicsState {
  bool active = false;       // graphics initialised and the graphics screen shown
  bool initialised = false;  // initGraph succeeded and closeGraph was not called since
  int16_t mode = cgaHiMode;
  int16_t width = framebufferWidth, height = framebufferHeight;
  int16_t lastError = grOk;
  // One byte per pixel, row after row of `width` pixels: the colour number (0 or 1 in the
  // two-colour mode, 0 to 3 in the four-colour mode).
  uint8_t pixels[framebufferWidth * framebufferHeight] = {};
  ViewPort view;
  uint8_t colour = 1;
  uint8_t background = 0;  // two-colour mode: 0 black; four-colour mode: a colour 0..15 of the PC
  uint8_t lineStyle = solidLine;
  uint16_t linePattern = 0xFFFF;
  uint8_t lineThickness = normalWidth;
  int16_t curX = 0, curY = 0;  // current position, relative to the view port
  uint8_t font = defaultFont, direction = horizDir, charSize = 1;
  uint8_t justifyH = leftText, justifyV = topText;
};
extern GraphicsState graphics;

// Puts the graphics state back to its start (no graphics, empty framebuffer).
void resetGraphics();

// Starts graphics with a driver and mode; graphResult() tells whether it worked.
void initGraph(int16_t driver, int16_t mode, std::string_view driverPath = {});
// Ends graphics and returns to the console.
void closeGraph();
// Switches to a mode of the current driver; clears the screen and resets the defaults.
void setGraphMode(int16_t mode);
int16_t getGraphMode();
// Returns to the console mode that was active before graphics started (the framebuffer stays).
void restoreCrtMode();
// Puts view port, colours, line style, text style and position back to their defaults.
void graphDefaults();
// The result of the last graphics operation that can fail; reading it resets it to grOk.
int16_t graphResult();
// The text for a graphResult() code.
std::string graphErrorMsg(int16_t code);

int16_t getMaxX();
int16_t getMaxY();
int16_t getMaxColor();

// View port in screen coordinates; all drawing is relative to its corner and clipped to it
// when clip is set. Refuses (grError) a port outside the screen.
void setViewPort(int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool clip);
ViewPort getViewSettings();
// Fills the view port with the background colour and moves to (0, 0).
void clearViewPort();
// Clears the whole screen (whatever the view port) and moves to (0, 0); the view port stays.
void clearDevice();

void putPixel(int16_t x, int16_t y, uint8_t colour);
uint8_t getPixel(int16_t x, int16_t y);
void setColor(uint8_t colour);
uint8_t getColor();
void setBkColor(uint8_t colour);
uint8_t getBkColor();
// The palette of the four-colour mode (0 to 3) or 0 in the two-colour mode.
int16_t currentPalette();

// Line style: solidLine, dottedLine, centreLine, dashedLine; pattern is used for a user style
// (4); thickness normalWidth or thickWidth.
void setLineStyle(uint8_t style, uint16_t pattern, uint8_t thickness);

void moveTo(int16_t x, int16_t y);
int16_t getX();
int16_t getY();
void line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void lineTo(int16_t x, int16_t y);
void rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void circle(int16_t x, int16_t y, int16_t radius);

// Bytes that getImage needs for the rectangle (see platform/image.h for the format).
uint32_t imageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Saves the rectangle (view-port coordinates) into image, imageSize() bytes.
void getImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* image);
// Draws an image with its top-left corner at (x, y), combining with the mode; clipped.
void putImage(int16_t x, int16_t y, const uint8_t* image, uint8_t mode);

// Text with the current font, direction, size and justification.
void setTextStyle(uint8_t font, uint8_t direction, uint8_t charSize);
void setTextJustify(uint8_t horizontal, uint8_t vertical);
void outText(std::string_view text);  // at the current position, which moves on for left-justified
                                      // horizontal text
void outTextXY(int16_t x, int16_t y, std::string_view text);
int16_t textWidth(std::string_view text);
int16_t textHeight(std::string_view text);

// The built-in 8 x 8 font: 8 bytes per character, top row first, bit 7 the left pixel.
const uint8_t* builtinGlyph8x8(uint8_t ch);

}  // namespace trox
