// What a backend shows: the current screen (graphics or text) and its rendering into RGB.
#pragma once

#include <cstdint>

namespace trox {

struct GraphicsState;
struct ConsoleState;

// A view of the screen that is shown now; the backends only read it.
struct Screen {
  bool graphicsShown = false;  // the graphics screen, else the text screen (page 0)
  const GraphicsState* graphics = nullptr;
  const ConsoleState* console = nullptr;
  bool cursorBlinkOn = true;  // blinking phase of the text cursor and blinking characters
};

// The screen shown now, from the global graphics and console state.
Screen currentScreen();

// 0xRRGGBB colours of the 16 text colours, and of a pixel value on the graphics screen.
uint32_t textColourRgb(uint8_t colour);
uint32_t pixelColourRgb(const GraphicsState& graphics, uint8_t value);

// The size of the rendering: graphics in real pixels (640 x 200 or 320 x 200) when realPixels,
// else always 640 x 400 (lines doubled); the text screen 640 x 400 (cells of 8 x 16).
void renderSize(const Screen& screen, bool realPixels, int& width, int& height);
// Renders into rgb (width x height 0xRRGGBB words, sizes from renderSize).
void renderScreen(const Screen& screen, bool realPixels, uint32_t* rgb);

// The CP866 8 x 16 font of the text screen: 16 bytes per character, bit 7 the left pixel.
const uint8_t* textGlyph8x16(uint8_t ch);

}  // namespace trox
